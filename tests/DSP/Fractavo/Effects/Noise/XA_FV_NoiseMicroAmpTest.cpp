#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"

#include "Support/Effects/EffectRig.h"

#include <algorithm>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

constexpr std::uint32_t kDeclick = 132; // samples at 44100 Hz
constexpr std::uint32_t kSegment = 32;

/// The gains that the gate gives a noise of 1, segment by segment, where the stutter gate gives `gateGains`.
Samples Gate(XA_FV_NoiseMicroAmp& gate, const std::vector<double>& gateGains, std::size_t segment = kSegment)
{
    Samples noise(gateGains.size(), 1.0f);
    for (std::size_t at = 0; at < noise.size(); at += segment)
    {
        const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(segment, noise.size() - at));
        gate.Process(noise.data() + at, frames, 0, gateGains.data() + at);
    }
    return noise;
}

float SteepestStep(const Samples& gains)
{
    float steepest = 0.0f;
    for (std::size_t i = 1; i < gains.size(); ++i)
        steepest = std::max(steepest, std::abs(gains[i] - gains[i - 1]));
    return steepest;
}

TEST(NoiseMicroAmp, FollowsTheStutterGateByTheSweptAmount)
{
    const std::pair<float, Samples> cases[] = {
        {0, {1, 0.25f, 0}}, {0.25f, {1, 0.625f, 0.5f}}, {0.5f, {1, 1, 1}}, {1, {0, 0.75f, 1}}};
    for (const auto& [progress, expected] : cases)
    {
        EffectRig rig;
        XA_FV_NoiseMicroAmp gate(rig.parent, rig.progress);
        SetSweep(gate, NoiseMicroAmpParam::Start, 1, -1);
        rig.progress.value = progress;
        // Each gain is held until the noise has come to it.
        Samples settled;
        for (const double gateGain : {1.0, 0.25, 0.0})
            settled.push_back(Gate(gate, std::vector<double>(4 * kDeclick, gateGain)).back());
        EXPECT_EQ(settled, expected) << "at progress " << progress;
    }
}

// A repeat's gate opens at once, and the gesture stops at once as far as the gate knows; the noise glides there in a
// declick, as the repeats do. Where the gate slopes of itself, as along its tail, the noise follows it exactly.
TEST(NoiseMicroAmp, GlidesOverTheGatesJumpsInADeclick)
{
    EffectRig rig;
    XA_FV_NoiseMicroAmp gate(rig.parent, rig.progress);
    std::vector<double> gateGains(200, 0.0);
    gateGains.resize(600, 1.0);
    for (std::uint32_t i = 0; i < 200; ++i) // a tail of 200 samples
        gateGains.push_back(1.0 - static_cast<double>(i) / 200.0);
    gateGains.resize(1000, 0.0);
    const Samples gains = Gate(gate, gateGains);

    // It comes down from where it stood, 1, as it rises.
    EXPECT_LE(SteepestStep(gains), 1.0f / (kDeclick - 1) + 1e-6f);
    EXPECT_EQ(gains[199], 0.0f);
    EXPECT_LT(gains[200 + kDeclick - 3], 1.0f);
    EXPECT_EQ(gains[200 + kDeclick - 2], 1.0f);
    for (std::uint32_t i = 600; i < 800; ++i)
        EXPECT_EQ(gains[i], static_cast<float>(gateGains[i])) << "along the tail, at " << i;

    // Calls of any length give the same gains, jumps and slopes alike.
    for (const std::size_t segment : {1, 7, 97, 1000})
    {
        XA_FV_NoiseMicroAmp cut(rig.parent, rig.progress);
        EXPECT_EQ(Gate(cut, gateGains, segment), gains) << "in calls of " << segment;
    }

    // Let go of while shut, it opens in a declick.
    Samples noise(kDeclick + 8, 1.0f);
    gate.Release(noise.data(), kSegment, 0);
    gate.Release(noise.data() + kSegment, static_cast<std::uint32_t>(noise.size()) - kSegment, 0);
    EXPECT_EQ(noise.front(), static_cast<float>(1.0 / (kDeclick - 1)));
    EXPECT_LE(SteepestStep(noise), 1.0f / (kDeclick - 1) + 1e-6f);
    EXPECT_EQ(noise[kDeclick - 2], 1.0f);
    EXPECT_EQ(noise.back(), 1.0f);
}

} // namespace
