#include "DSP/Fractavo/Effects/XA_FV_Lofi.h"

#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseLofi.h"
#include "Support/Effects/EffectRig.h"

#include <array>
#include <span>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

double MeanStep(Samples staircase)
{
    staircase.erase(std::unique(staircase.begin(), staircase.end()), staircase.end());
    return (staircase.back() - staircase[1]) / static_cast<double>(staircase.size() - 2);
}

TEST(Lofi, HoldsSamplesAtARateThatSweepsGeometrically)
{
    EffectRig rig;
    XA_FV_Lofi lofi(rig.parent, rig.progress);
    EXPECT_NEAR(MeanStep(Through(lofi, Counting(10000))), 44100.0 / 1024, 0.01);

    XA_FV_NoiseLofi noiseLofi(rig.parent, rig.progress);
    rig.progress.value = 0.5f;
    EXPECT_NEAR(MeanStep(Through(noiseLofi, Counting(10000))), 44.1, 0.01);

    SetFloat(noiseLofi, NoiseLofiParam::Start, 0);
    EXPECT_EQ(MeanStep(Through(noiseLofi, Counting(10000), 1)), 1024);
}

TEST(Lofi, SwitchingOnCapturesAtOnceButAResetAloneWaitsAPeriod)
{
    EffectRig rig;
    XA_FV_Lofi lofi(rig.parent, rig.progress);
    SetActive(lofi);
    lofi.Reset();
    EXPECT_EQ(Through(lofi, Counting(40), 0), Samples(40, 1.0f));
    EXPECT_EQ(Through(lofi, Counting(40), 1), Samples(40, 1.0f));

    lofi.Reset();
    const Samples out = Through(lofi, Counting(50));
    EXPECT_EQ(out[43], 0);
    EXPECT_EQ(out[44], 45);
}

// Where its input fades, a hold would turn the fade's slope into steps; there it follows its input, and holds again
// from its last sample, on the rate's own beat.
TEST(Lofi, FollowsAFadeAndKeepsItsBeatAroundIt)
{
    EffectRig rig;
    XA_FV_Lofi lofi(rig.parent, rig.progress);
    const Samples held = Through(lofi, Counting(200));

    lofi.Reset();
    Samples followed = Counting(200);
    constexpr std::size_t kFadeFrom = 70, kFadeTo = 100;
    for (std::size_t at = 0; at < followed.size(); at += 32)
    {
        const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(32, followed.size() - at));
        std::array<bool, 32> fades{};
        for (std::size_t i = 0; i < frames; ++i)
            fades[i] = at + i >= kFadeFrom && at + i < kFadeTo;
        lofi.Process(&followed[at], frames, 0, std::span<const bool>(fades).first(frames));
    }

    ASSERT_NE(held[kFadeTo], held[followed.size() - 1]);
    for (std::size_t i = 0; i < followed.size(); ++i)
    {
        if (i < kFadeFrom)
            ASSERT_EQ(followed[i], held[i]) << i;
        else if (i < kFadeTo)
            ASSERT_EQ(followed[i], static_cast<float>(i + 1)) << i;
        else if (held[i] == held[kFadeTo - 1])
            ASSERT_EQ(followed[i], static_cast<float>(kFadeTo)) << i; // the fade's last, until the next capture
        else
            ASSERT_EQ(followed[i], held[i]) << i;
    }
}

} // namespace
