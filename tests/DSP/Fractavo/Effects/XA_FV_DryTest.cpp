#include "DSP/Fractavo/Effects/XA_FV_Dry.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(Dry, AddsTheInputAtTheSweptLevelAndResetsToTheStartLevel)
{
    EffectRig rig;
    XA_FV_Dry dry(rig.parent, rig.progress);
    SetActive(dry, false);
    SetSweep(dry, DryParam::Start, 0, -20);
    dry.Reset();
    rig.progress.perSample = 0.5f;

    Samples out = {5, 5};
    dry.Process(out.data(), Samples{2, 2}.data(), 2, 1);
    EXPECT_NEAR(out[0], 5 + 2 * 0.55, 1e-5);
    EXPECT_NEAR(out[1], 5 + 2 * 0.1, 1e-5);
}

} // namespace
