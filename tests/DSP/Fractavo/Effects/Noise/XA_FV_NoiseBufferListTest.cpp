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

        EXPECT_NEAR(Peak(left), 0.7 * 0.5, 0.01);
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

} // namespace
