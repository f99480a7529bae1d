#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(NoiseMicroAmp, FollowsTheStutterGateByTheSweptAmount)
{
    const double gateGains[] = {1, 0.25, 0};
    const std::pair<float, Samples> cases[] = {
        {0, {1, 0.25f, 0}}, {0.25f, {1, 0.625f, 0.5f}}, {0.5f, {1, 1, 1}}, {1, {0, 0.75f, 1}}};
    for (const auto& [progress, expected] : cases)
    {
        EffectRig rig;
        XA_FV_NoiseMicroAmp gate(rig.parent, rig.progress);
        SetSweep(gate, NoiseMicroAmpParam::Start, 1, -1);
        rig.progress.value = progress;
        Samples noise(3, 1.0f);
        gate.Process(noise.data(), 3, 0, gateGains);
        EXPECT_EQ(noise, expected);
    }
}

} // namespace
