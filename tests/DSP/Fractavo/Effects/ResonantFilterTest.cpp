#include "DSP/Fractavo/Effects/XA_FV_Highpass.h"
#include "DSP/Fractavo/Effects/XA_FV_Lowpass.h"
#include "Support/Effects/EffectRig.h"

#include <array>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

void Tune(ResonantFilter& filter, float cutoff, float q)
{
    SetSweep(filter, FilterParam::CutoffStart, cutoff, cutoff);
    SetSweep(filter, FilterParam::QStart, q, q);
    SetActive(filter);
    filter.Reset();
}

double GainAt(ResonantFilter& filter, double hz)
{
    return SettledAmplitude(Through(filter, Sine(hz)));
}

TEST(ResonantFilter, PassesItsSideAndHasTheGainQAtTheCutoff)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    Tune(lowpass, 1000, 4);
    EXPECT_NEAR(GainAt(lowpass, 1000), 4.0, 0.005);
    EXPECT_NEAR(GainAt(lowpass, 40), 1.0, 0.005);
    EXPECT_LT(GainAt(lowpass, 10000), 0.01);

    XA_FV_Highpass highpass(rig.parent, rig.progress);
    Tune(highpass, 1000, 4);
    EXPECT_NEAR(GainAt(highpass, 1000), 4.0, 0.005);
    EXPECT_NEAR(GainAt(highpass, 16000), 1.0, 0.005);
    EXPECT_LT(GainAt(highpass, 80), 0.01);

    Tune(highpass, 1000, 0);
    EXPECT_NEAR(GainAt(highpass, 1000), 0.1, 0.001);
}

TEST(ResonantFilter, CutoffAndQSweepGeometrically)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    SetActive(lowpass);
    SetSweep(lowpass, FilterParam::CutoffStart, 100, 10000);
    SetSweep(lowpass, FilterParam::QStart, 0, 9);
    rig.progress.value = 0.5f;
    EXPECT_NEAR(GainAt(lowpass, 1000), 0.3, 0.001);
}

TEST(ResonantFilter, CoefficientsGlideFromTheSegmentsStartToItsEnd)
{
    // From silence, an impulse comes out scaled by the first coefficient of that moment. The engine's segments are a
    // chunk long at most; outside the engine a segment may be longer than the stretch that the filter works on at
    // once, and the glide still runs over the whole of it.
    const auto firstOutput = [](std::uint32_t frames, float progress, float perSample, std::size_t at) {
        EffectRig rig;
        rig.progress.value = progress;
        rig.progress.perSample = perSample;
        XA_FV_Lowpass lowpass(rig.parent, rig.progress);
        SetActive(lowpass);
        Samples samples = Impulse(frames, at);
        lowpass.Process(samples.data(), frames, 0);
        return samples[at];
    };
    const std::pair<std::uint32_t, std::vector<std::size_t>> cases[] = {{32, {0, 7, 31}},
                                                                        {1000, {0, 63, 64, 130, 700, 999}}};
    for (const auto& [frames, places] : cases)
    {
        const float atStart = firstOutput(frames, 0, 0, 0);
        const float atEnd = firstOutput(frames, 1, 0, 0);
        for (const std::size_t at : places)
            EXPECT_NEAR(firstOutput(frames, 0, 1.0f / static_cast<float>(frames), at),
                        std::lerp(atStart, atEnd, static_cast<float>(at + 1) / static_cast<float>(frames)), 1e-6)
                << frames << " frames, at " << at;
    }
}

TEST(ResonantFilter, ChannelsThatFollowDifferentProgressesFilterApart)
{
    // Channel by channel, each segment, as the engine runs them; the second channel's progress is its own.
    const auto sweeping = [](EffectRig& rig) {
        auto lowpass = std::make_unique<XA_FV_Lowpass>(rig.parent, rig.progress);
        SetActive(*lowpass);
        SetSweep(*lowpass, FilterParam::CutoffStart, 200, 8000);
        SetSweep(*lowpass, FilterParam::QStart, 1, 6);
        return lowpass;
    };
    constexpr std::uint32_t kSegment = 32;
    const Samples input = WhiteNoise(64 * kSegment);
    const auto progressOf = [](std::uint32_t channel, std::size_t at) {
        const float progress = static_cast<float>(at) / 4096.0f;
        return channel == 0 || at % (4 * kSegment) == 0 ? progress : 1.0f - progress;
    };

    EffectRig rig;
    const auto both = sweeping(rig);
    std::array<Samples, 2> outputs{input, input};
    for (std::size_t at = 0; at < input.size(); at += kSegment)
        for (const std::uint32_t channel : {0u, 1u})
        {
            rig.progress.value = progressOf(channel, at);
            both->Process(&outputs[channel][at], kSegment, channel);
        }

    for (const std::uint32_t channel : {0u, 1u})
    {
        EffectRig alone;
        const auto single = sweeping(alone);
        Samples expected = input;
        for (std::size_t at = 0; at < input.size(); at += kSegment)
        {
            alone.progress.value = progressOf(channel, at);
            single->Process(&expected[at], kSegment, channel);
        }
        EXPECT_EQ(outputs[channel], expected) << "channel " << channel;
    }
}

TEST(ResonantFilter, StaysStableWithACutoffAboveHalfTheSampleRate)
{
    EffectRig rig(32000);
    rig.progress.value = 1.0f;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    SetActive(lowpass);
    EXPECT_NEAR(GainAt(lowpass, 1000), 1.0, 0.01);
}

TEST(ResonantFilter, StaysSilentWithANegativeCutoff)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    Tune(lowpass, -1000, 4);
    EXPECT_EQ(Through(lowpass, Impulse(32)), Samples(32));
}

TEST(ResonantFilter, RecoversFromASampleThatIsNotFinite)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        Tune(lowpass, 1000, 4);
        Through(lowpass, Samples{bad});
        EXPECT_NEAR(GainAt(lowpass, 1000), 4.0, 0.005) << bad;
    }
}

TEST(ResonantFilter, RingsOutToExactSilenceAndForgetsWhenSwitched)
{
    EffectRig rig;
    XA_FV_Lowpass lowpass(rig.parent, rig.progress);
    EXPECT_EQ(Through(lowpass, Impulse(4)), Impulse(4));
    SetActive(lowpass);
    EXPECT_EQ(Through(lowpass, Impulse(4), 2), Impulse(4));

    Through(lowpass, Impulse(32));
    EXPECT_EQ(Peak(Through(lowpass, Samples(32), 1)), 0);
    EXPECT_GT(Peak(Through(lowpass, Samples(32))), 0);
    EXPECT_EQ(Through(lowpass, Samples(44100)).back(), 0);

    Through(lowpass, Impulse(32));
    SetActive(lowpass, false);
    SetActive(lowpass);
    EXPECT_EQ(Peak(Through(lowpass, Samples(32))), 0);
}

} // namespace
