#include "DSP/Fractavo/Effects/XA_FV_Crusher.h"

#include "Support/Effects/EffectRig.h"

#include <bit>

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

TEST(Crusher, AtOneBitRoundsEverySampleDownAsFloorDoes)
{
    // One bit is a single level on either side, so the crusher rounds down to whole numbers; the samples reach where
    // floats hold no fraction any more, and below zero, where truncation would round up.
    const Samples samples = {-0.0f,  0.25f,   -0.25f, -1.0f,   -2.5f,    8388607.5f, -8388607.5f, -8388608.0f,
                             3.0e9f, -3.0e9f, 1e-40f, -1e-40f, INFINITY, -INFINITY,  -0.999999f,  16777215.0f};
    EffectRig rig;
    XA_FV_Crusher crusher(rig.parent, rig.progress);
    SetSweep(crusher, CrusherParam::Start, 1, 1);
    const Samples crushed = Through(crusher, samples);
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(crushed[i]), std::bit_cast<std::uint32_t>(std::floor(samples[i])))
            << samples[i];
}

} // namespace
