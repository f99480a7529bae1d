#include "DSP/Fractavo/Effects/XA_FV_MicroAmp.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

Samples GainsOfRepeat(XA_FV_MicroAmp& gate, std::uint32_t length)
{
    Samples gains(length, 1.0f);
    for (std::uint32_t at = 0; at < length; at += 32)
        gate.Process(&gains[at], std::min(32u, length - at), 0, at, length - at);
    return gains;
}

TEST(MicroAmp, StaysOpenThenFadesOverItsTail)
{
    EffectRig rig;
    XA_FV_MicroAmp gate(rig.parent, rig.progress);
    SetActive(gate);

    rig.progress.value = 0.5f;
    Samples gains = GainsOfRepeat(gate, 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(gains[i], std::clamp(1 - (i - 500) / 150.0, 0.0, 1.0), 1e-6) << i;

    SetFloat(gate, MicroAmpParam::Tail, 0);
    gains = GainsOfRepeat(gate, 1000);
    EXPECT_EQ(gains[499], 1);
    EXPECT_EQ(gains[500], 0);

    rig.progress.value = 1.0f;
    EXPECT_EQ(GainsOfRepeat(gate, 1000), Samples(1000, 1.0f));

    SetSweep(gate, MicroAmpParam::Start, -1e30f, -1e30f);
    EXPECT_EQ(GainsOfRepeat(gate, 1000), Samples(1000, 0.0f));
}

TEST(MicroAmp, SwitchedOffItOnlySoftensTheEnd)
{
    const struct
    {
        float sampleRate;
        int length, fade;
    } cases[] = {{44100, 1000, 20}, {44100, 150, 15}, {48000, 1000, 21}, {96000, 1000, 43}, {44100, 9, 1}};
    for (const auto& c : cases)
    {
        EffectRig rig(c.sampleRate);
        XA_FV_MicroAmp gate(rig.parent, rig.progress);
        const Samples gains = GainsOfRepeat(gate, c.length);
        for (int i = 0; i < c.length; ++i)
            ASSERT_NEAR(gains[i], std::min(1.0, 1.0 * (c.length - i) / c.fade), 1e-6) << c.fade << " at " << i;
    }
}

TEST(MicroAmp, ASegmentThatOverrunsItsRepeatStaysFinite)
{
    EffectRig rig;
    XA_FV_MicroAmp gate(rig.parent, rig.progress);
    Samples samples(4, 1.0f);
    gate.Process(samples.data(), 4, 0, 0, 2);
    EXPECT_EQ(samples, Samples(4, 1.0f));
    gate.Process(samples.data(), 4, 0, 998, 2);
    EXPECT_EQ(samples, (Samples{0.1f, 0.05f, 0, 0}));
}

TEST(MicroAmp, PublishesTheGainsOfItsLastGatedCall)
{
    EffectRig rig;
    XA_FV_MicroAmp gate(rig.parent, rig.progress);
    EXPECT_EQ(gate.GetStateField()[1], 1.0);

    Samples samples(2, 1.0f);
    SetActive(gate);
    gate.Process(samples.data(), 2, 0, 149, 851);
    SetActive(gate, false);
    gate.Process(samples.data(), 2, 0, 998, 2);
    EXPECT_EQ(gate.GetStateField()[1], 0.5);
}

} // namespace
