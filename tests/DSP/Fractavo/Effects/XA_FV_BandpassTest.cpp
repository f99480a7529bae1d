#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"

#include "Support/Effects/EffectRig.h"

#include <array>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

/// A band-pass that is on, whose left centre sweeps from 100 to 1600 Hz and whose right one is the test's.
struct BandpassRig
{
    BandpassRig(float rightStart, float rightEnd)
    {
        SetActive(bandpass);
        SetSweep(bandpass, BandpassParam::LeftCutoffStart, 100, 1600);
        SetSweep(bandpass, BandpassParam::RightCutoffStart, rightStart, rightEnd);
    }

    EffectRig rig;
    XA_FV_Bandpass bandpass{rig.parent, rig.progress};
};

TEST(Bandpass, EachSideHasItsOwnCentreAndKeepsItBetweenGestures)
{
    auto [rig, bandpass] = BandpassRig(800, 800);

    rig.progress.value = {};
    EXPECT_EQ(Peak(Through(bandpass, Sine(400))), 0);

    // An octave from its centre, a Q of 0.75 leaves 1 / sqrt(1 + (1.5 Q)^2).
    for (const checked_float progress : {checked_float(0.5f), checked_float()})
    {
        rig.progress.value = progress;
        bandpass.Reset();
        EXPECT_NEAR(SettledAmplitude(Through(bandpass, Sine(400), 0)), 1.0, 0.002);
        EXPECT_NEAR(SettledAmplitude(Through(bandpass, Sine(400), 1)), 0.664, 0.002);
    }
}

// The second channel of a segment mostly takes what the first worked out for the same settings; it keeps them all the
// same for when no gesture runs.
TEST(Bandpass, ChannelsWithTheSameSettingsFilterAlikeAndEachKeepsThem)
{
    auto [rig, bandpass] = BandpassRig(100, 1600);

    rig.progress.value = 0.5f;
    constexpr std::uint32_t kSegment = 32;
    std::array<Samples, 2> outputs{Sine(400), Sine(400)};
    for (std::size_t at = 0; at + kSegment <= outputs[0].size(); at += kSegment)
        for (const std::uint32_t channel : {0u, 1u})
            bandpass.Process(&outputs[channel][at], kSegment, channel);
    EXPECT_EQ(outputs[0], outputs[1]);

    rig.progress.value = {};
    for (const std::uint32_t channel : {0u, 1u})
    {
        bandpass.ResetChannel(channel);
        EXPECT_NEAR(SettledAmplitude(Through(bandpass, Sine(400), channel)), 1.0, 0.002) << "channel " << channel;
    }
}

} // namespace
