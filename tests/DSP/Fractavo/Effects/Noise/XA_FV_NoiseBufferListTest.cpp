#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBufferList.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "Support/Common/Sandbox.h"
#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(NoiseBufferList, AnUnknownTableHasNoSound)
{
    XA_FV_NoiseBufferList list(44100);
    float untouched = 5;
    list.Render(&untouched, 1, 0, NoiseTable::Count, {});
    EXPECT_EQ(untouched, 5);
    EXPECT_EQ(NoiseTableName(NoiseTable::Count), "Unknown");
    EXPECT_EQ(NoiseTableName(NoiseTable::HiHatSizzle), "[NOISE] Hi-Hat Sizzle");
}

void ExpectSeamless(const Samples& loop)
{
    float largestStep = 0;
    for (std::size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
}

// The layer fades every start in over 0.12 s; a hit's offset is taken out of what is heard.
void FadeIn(Samples& hit)
{
    constexpr std::size_t kFadeFrames = 0.12 * kNoiseSampleRate;
    for (std::size_t i = 0; i < kFadeFrames; ++i)
        hit[i] *= static_cast<float>(i) / kFadeFrames;
}

TEST(NoiseBufferList, EveryBuiltSoundIsFitToPlay)
{
    Sandbox::InstallSupportFiles();
    XA_FV_NoiseBufferList list(44100);
    for (std::uint32_t table = 0; table < NoiseTable::Count; ++table)
    {
        SCOPED_TRACE(kNoiseTableNames[table]);
        const bool loop = NoiseTableLoops(table);
        const std::uint32_t frames = (loop ? 2 : 3) * kNoiseSampleRate;
        Samples left(frames), right(frames);
        list.Render(left.data(), frames, 0, table, {.loop = loop});
        list.Render(right.data(), frames, 1, table, {.loop = loop});
        // Every sound peaks at its level, also where the fade will open: none is written louder at its start.
        EXPECT_NEAR(Peak(left), 0.7 * 0.5, 0.01);
        if (!loop)
        {
            FadeIn(left);
            FadeIn(right);
        }

        EXPECT_NEAR(std::accumulate(left.begin(), left.end(), 0.0) / frames, 0, 1e-5);
        EXPECT_GT(Rms(std::span(left).subspan(8000, 14000)), 0.01) << "past the fade-in";
        const double sharedPower = std::inner_product(left.begin(), left.end(), right.begin(), 0.0) / frames;
        EXPECT_LT(std::abs(sharedPower), 0.3 * Rms(left) * Rms(right));
        if (loop)
            ExpectSeamless(left);
        else
            EXPECT_LT(Peak(std::span(left).last(200)), 1e-4);
    }
}

// Played lower, a hit is read more slowly while the layer's fade keeps its speed, so whatever lies under the fade
// is heard louder: the hits must not depend on it.
TEST(NoiseBufferList, AHitPlayedLowerIsNoLouderThanAtItsPitch)
{
    Sandbox::InstallSupportFiles();
    XA_FV_NoiseBufferList list(44100);
    constexpr double kHeadroom = 1.41; // 3 dB
    for (std::uint32_t table = 0; table < NoiseTable::Count; ++table)
    {
        if (NoiseTableLoops(table))
            continue;
        SCOPED_TRACE(kNoiseTableNames[table]);
        const auto heardPeak = [&](double cents) {
            Samples hit(3 * kNoiseSampleRate);
            list.ResetPositions(0);
            list.Render(hit.data(), static_cast<std::uint32_t>(hit.size()), 0, table, {.pitchCents = cents});
            FadeIn(hit);
            return Peak(hit);
        };
        const double atItsPitch = heardPeak(0);
        for (const double cents : {-2400.0, -6000.0})
            EXPECT_LE(heardPeak(cents), kHeadroom * atItsPitch) << cents << " cents";
    }
}

} // namespace
