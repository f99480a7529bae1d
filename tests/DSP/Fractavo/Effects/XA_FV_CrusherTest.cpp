#include "DSP/Fractavo/Effects/XA_FV_Crusher.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

TEST(Crusher, RoundsDownToTheSweptBitDepth)
{
    const struct
    {
        float start, end, progress;
        Samples expected;
    } cases[] = {
        {3, 3, 0, {0.25f, -0.5f}},      {16, 2, 0.5f, {76.0f / 256, -77.0f / 256}}, {1.5f, 1.5f, 0, {0, -1}},
        {0.9f, 0.9f, 0, {0.3f, -0.3f}}, {1e30f, 1e30f, 0, {0.3f, -0.3f}},           {NAN, NAN, 0, {0.3f, -0.3f}},
    };
    for (const auto& c : cases)
    {
        EffectRig rig;
        XA_FV_Crusher crusher(rig.parent, rig.progress);
        SetSweep(crusher, CrusherParam::Start, c.start, c.end);
        rig.progress.value = c.progress;
        EXPECT_EQ(Through(crusher, {0.3f, -0.3f}), c.expected) << c.start;
    }
}

} // namespace
