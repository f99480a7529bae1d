#include "DSP/Fractavo/Effects/XA_FV_Lofi.h"

#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseLofi.h"
#include "Support/Effects/EffectRig.h"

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

} // namespace
