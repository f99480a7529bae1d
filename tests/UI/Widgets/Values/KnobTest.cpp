/*
 * Checks how a knob turns mouse travel into positions and how it converts between positions and
 * angles. Signals are recorded in order, with PositionChanged ahead of UserPositionChanged for a
 * user's move.
 */
#include "UI/Widgets/Values/Knob.h"

#include "Support/UI/WidgetFixture.h"

#include <cmath>

using namespace UI;
using namespace Testing;

using Knobs = WidgetFixture;

TEST_F(Knobs, TurnByDraggingUpOrRight)
{
    auto* pKnob = new Unpainted<Knob>(frame, nullptr, "Knob");
    pKnob->SetGeometry(0, 0, 50, 50);
    Listen(pKnob, {"UserPositionChanged(int)", "PositionChanged(int)", "AltClicked()"});

    Press({30, 30});
    Move({30, 20});
    // Five up and five to the left cancel out, so no signal follows. Before that, ten up gave
    // 2000.
    Move({25, 15});
    Move({300, 15});
    Release({300, 15});
    Click({30, 30}, Modifier::kOption);
    EXPECT_EQ(Heard(), (Lines{"PositionChanged 2000", "UserPositionChanged 2000", "PositionChanged 10000",
                              "UserPositionChanged 10000", "AltClicked"}));
    pKnob->SetRange({0, 10});
    // Narrowing the range pulls the position from 10000 to 10, reported without the user signal.
    EXPECT_EQ(Heard(), Lines{"PositionChanged 10"});
}

TEST_F(Knobs, ConvertBetweenPositionsAndAngles)
{
    auto* pKnob = new Unpainted<Knob>(frame, nullptr, "Knob");
    EXPECT_NEAR(pKnob->PositionToAngle(0), std::numbers::pi / 2, 1e-5);
    pKnob->SetRange({0, 10});
    pKnob->SetAngleRange({0, 10});
    // The fraction is cut off, not rounded. A huge angle ends at the last position and NAN at the
    // first.
    EXPECT_EQ(pKnob->AngleToPosition(4.9f), 4);
    EXPECT_EQ(pKnob->AngleToPosition(1e30f), 10);
    EXPECT_EQ(pKnob->AngleToPosition(NAN), 0);
}
