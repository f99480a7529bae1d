#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(Bandpass, EachSideHasItsOwnCentreAndKeepsItBetweenGestures)
{
    EffectRig rig;
    XA_FV_Bandpass bandpass(rig.parent, rig.progress);
    SetActive(bandpass);
    SetSweep(bandpass, BandpassParam::LeftCutoffStart, 100, 1600);
    SetSweep(bandpass, BandpassParam::RightCutoffStart, 800, 800);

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

} // namespace
