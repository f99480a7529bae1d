#include "DSP/Fractavo/Effects/XA_FV_JumpPan.h"

#include "Support/Effects/EffectRig.h"

namespace
{

using namespace DSP::Fractavo;
using namespace Testing;

Samples Gains(XA_FV_JumpPan& pan)
{
    return {Through(pan, {1}, 0)[0], Through(pan, {1}, 1)[0]};
}

TEST(JumpPan, RepeatsAlternateAroundTheCentreByTheSweptWidth)
{
    const struct
    {
        float progress, centre;
        Samples first, second;
    } cases[] = {
        {0, 0.5f, {1, 0}, {0, 1}}, {0.5f, 0.5f, {1, 0.5f}, {0.5f, 1}},    {1, 0.5f, {1, 1}, {1, 1}},
        {1, 0, {1, 0}, {1, 0}},    {0.5f, 0.75f, {1, 0.75f}, {0.25f, 1}},
    };
    for (const auto& c : cases)
    {
        EffectRig rig;
        XA_FV_JumpPan pan(rig.parent, rig.progress);
        SetFloat(pan, JumpPanParam::Pan, c.centre);
        rig.progress.value = c.progress;
        EXPECT_EQ(Gains(pan), c.first);
        pan.NextRepeat(0);
        pan.NextRepeat(1);
        EXPECT_EQ(Gains(pan), c.second);
    }
}

// The right channel may reach the boundary a segment after the left: had it changed sides with the left, its repeat
// would have jumped before it had faded out.
TEST(JumpPan, EachChannelChangesSidesAtItsOwnRepeatAndRestartsOnTheLeft)
{
    EffectRig rig;
    XA_FV_JumpPan pan(rig.parent, rig.progress);
    pan.NextRepeat(0);
    EXPECT_EQ(Gains(pan), (Samples{0, 0}));
    pan.NextRepeat(1);
    EXPECT_EQ(Gains(pan), (Samples{0, 1}));
    pan.Restart(0);
    EXPECT_EQ(Gains(pan), (Samples{1, 1}));
    pan.Restart(1);
    EXPECT_EQ(Gains(pan), (Samples{1, 0}));

    pan.NextRepeat(0);
    pan.NextRepeat(1);
    SetActive(pan);
    EXPECT_EQ(Gains(pan), (Samples{1, 0}));
}

} // namespace
