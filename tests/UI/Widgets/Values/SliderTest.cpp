/*
 * Plays mouse, keyboard and prompt input against a slider and checks the signals it sends and the
 * position it ends at. TestSlider fixes the areas for track, step button and readout, so an x
 * coordinate decides which part is hit. Dragging changes the position in the slider itself, while
 * paging, stepping and keys merely send requests and leave the position to the receiver. Heard
 * empties the record, so each check covers the time since the last one.
 */
#include "UI/Widgets/Values/Slider.h"

#include "Support/UI/WidgetFixture.h"
#include "UI/Widgets/Text.h"

using namespace UI;
using namespace Testing;

namespace
{

/// A track of 100 pixels, then a step-up button and a readout of 20 each.
class TestSlider : public Unpainted<Slider>
{
public:
    using Slider::m_allowedPositions;
    using Slider::m_bPageOnTrack;
    using Unpainted::Unpainted;

    // Follows the width, which lets a resize change the maximum: 140 gives 100 pixels and a
    // maximum of 98, two less than the pixels.
    Rect GetTrackRect() const override { return {0, GetWidth() - 41, 0, 19}; }
    Rect GetStepUpRect() const override { return {100, 119, 0, 19}; }
    Rect GetHorizontalReadoutRect() const override { return {120, 139, 0, 19}; }
    // The handle reaches 3 pixels to either side, so at position 50 a press at 52 grips it and
    // does not jump.
    void GetHandleExtent(int& before, int& after) const override { before = after = 3; }
};

class Sliders : public WidgetFixture
{
protected:
    Sliders()
    {
        slider->SetGeometry(0, 0, 140, 20);
        Listen(slider, {"PositionChanged(uint)", "UserPositionChanged(uint)", "PrecisionMouseMove(uint,int)",
                        "PostUndoEvent()", "MouseGrabbed()", "MouseReleased()", "UserStepped(bool,int,bool)",
                        "UserPaged(bool,int,bool)", "KeyAdjust(bool,const checked_uint&,bool)", "Edited(const String&)",
                        "SliderDoubleClicked()", "AltClicked()"});
    }

    TestSlider* slider = new TestSlider(frame, nullptr, "Slider", Orientation::Horizontal);
};

} // namespace

TEST_F(Sliders, PressJumpsAndDragStopsAtTheMaximum)
{
    Drag({10, 5}, {150, 5});
    EXPECT_EQ(Heard(), (Lines{"MouseGrabbed", "PositionChanged 10", "UserPositionChanged 10", "PositionChanged 98",
                              "UserPositionChanged 98", "PostUndoEvent", "MouseReleased"}));
    Click({10, 5}, Modifier::kOption);
    Mouse(MouseEvent::DoubleClick, {10, 5});
    EXPECT_EQ(Heard(), (Lines{"AltClicked", "SliderDoubleClicked"}));
}

TEST_F(Sliders, HandleKeepsItsGripAndPrecisionDragLeavesItWhereItIs)
{
    slider->SetPosition(50);
    Press({52, 5});
    // The press was 2 to the right of the position and that distance is kept: 62 - 2 = 60.
    Move({62, 5});
    // Drops the signals of the plain drag so that the next check sees the precision move alone.
    Heard();
    Move({70, 5}, Modifier::kCommand);
    EXPECT_EQ(Heard(), Lines{"PrecisionMouseMove 60 9"});
    EXPECT_EQ(slider->GetPosition(), 60u);
}

TEST_F(Sliders, SnapsToTheNearestAllowedPositionAndOnATieToTheLater)
{
    slider->m_allowedPositions = {0, 10, 20};
    slider->JumpToPoint({15, 0});
    EXPECT_EQ(slider->GetPosition(), 20u);
    slider->JumpToPoint({14, 0});
    EXPECT_EQ(slider->GetPosition(), 10u);
}

TEST_F(Sliders, PagingRepeatsTowardsThePointerUntilReleased)
{
    slider->SetPosition(50);
    slider->m_bPageOnTrack = true;
    Heard();
    Press({80, 5});
    // The first repeat comes at 500, so 490 shows the single immediate request. The last argument
    // tells a repeat from the first press.
    Wait(490);
    EXPECT_EQ(Heard(), (Lines{"MouseGrabbed", "UserPaged 1 80 0"}));
    Wait(10);
    // Each repeat compares the pointer with the position afresh. The position is still 50, so from
    // x 20 the request turns downwards.
    Move({20, 5});
    Wait(100);
    Release({20, 5});
    Wait(500);
    EXPECT_EQ(Heard(), (Lines{"UserPaged 1 80 1", "UserPaged 0 20 1", "PostUndoEvent", "MouseReleased"}));
}

TEST_F(Sliders, SteppingRepeatsUntilItIsTurnedIntoADrag)
{
    Press({110, 5});
    Wait(600);
    // Ends the repeats but not the press: the repeats at 500 and 600 stay the last, and the move
    // below goes on as a drag.
    slider->StopAutoRepeat();
    Wait(300);
    EXPECT_EQ(Heard(), (Lines{"UserStepped 1 98 0", "MouseGrabbed", "UserStepped 1 110 1", "UserStepped 1 110 1"}));
    Move({30, 5});
    EXPECT_EQ(slider->GetPosition(), 30u);
}

TEST_F(Sliders, KeysAskForStepsOfAnOrder)
{
    slider->SetFocus();
    Key(Key::kUp, Modifier::kShift | Modifier::kCommand);
    Key(Key::kPageDown, Modifier::kCommand);
    // Arguments are direction, step order and key repeat. This one is sent as a held key, hence
    // the final 1, while Home carries no order at all.
    KeyDown(Key::kLeft, Modifier::kShift, true);
    Key(Key::kHome);
    EXPECT_FALSE(Key(Key::kF2, Modifier::kShift));
    EXPECT_EQ(Heard(), (Lines{"KeyAdjust 1 1 0", "KeyAdjust 0 1 0", "KeyAdjust 0 2 1", "KeyAdjust 0 none 0"}));
}

TEST_F(Sliders, InlineEditorTakesOnlyANumberAndMayOutliveTheSlider)
{
    // The number ends at the blank, so the unit and the letter after it are dropped, and the comma
    // is kept as typed.
    platform.inlineAnswers = {"-1,5 dB\u00FF", "2"};
    DoubleClick({130, 5});
    EXPECT_EQ(Heard(), Lines{"Edited -1,5"});

    // The slider dies while its prompt is open, and the answer must go nowhere. The fixture's
    // pointer is stale from then on, so the checks below use the platform and the record.
    platform.whilePromptIsOpen = [&] { delete slider; };
    Key(Key::kF2);
    EXPECT_EQ(platform.inlineEdits.size(), 2u);
    EXPECT_EQ(Heard(), Lines{});
}

TEST_F(Sliders, ResizingKeepsThePositionsShareAndStopsAtZero)
{
    slider->SetPosition(49);
    slider->SetGeometry(0, 0, 240, 20);
    // This width leaves a track of negative length, and the earlier maximum and position survive
    // it. Before that, 49 of 98 became 99 of 198.
    slider->SetGeometry(0, 0, 2, 20);
    EXPECT_EQ(slider->GetMaximum(), 198u);
    EXPECT_EQ(slider->GetPosition(), 99u);
    slider->SetGeometry(0, 0, 41, 20);
    EXPECT_EQ(slider->GetMaximum(), 0u);
}

TEST_F(Sliders, VerticalGrowsUpwards)
{
    auto* pVertical = new Unpainted<Slider>(frame, nullptr, "Vertical", Orientation::Vertical);
    pVertical->SetGeometry(200, 0, 20, 100);
    Drag({205, 90}, {205, 69});
    // Counted from the bottom pixel: 99 - 69 = 30.
    EXPECT_EQ(pVertical->GetPosition(), 30u);
}

TEST_F(Sliders, AVerticalReadoutIsCentredInItsAreaAndNudgedToItsSide)
{
    /// A readout area 40 wide and 20 high, from x = 2.
    class ReadoutSlider : public Unpainted<Slider>
    {
    public:
        using Unpainted::Unpainted;
        Rect GetVerticalReadoutRect() const override { return {2, 41, 100, 119}; }
    };

    using enum Slider::ReadoutSide;
    const struct
    {
        Slider::ReadoutSide side;
        Size readout;
        Point expected;
    } cases[] = {{Left, {10, 12}, {15, 104}},
                 {Right, {10, 13}, {18, 103}},
                 {Right, {40, 12}, {2, 104}},
                 {Left, {45, 12}, {0, 104}}};
    // Centring 10 in 40 from x 2 gives 17, which Left moves to 15 and Right to 18. A readout of 40
    // fills the area and stays at 2. Vertically, 12 in 20 from 100 gives 104.
    for (const auto& [side, readout, expected] : cases)
    {
        auto* pSlider = new ReadoutSlider(frame, nullptr, "Vertical", Orientation::Vertical);
        pSlider->GetReadout()->SetSize(readout.m_xWidth, readout.m_yHeight);
        pSlider->SetReadoutSide(side);
        pSlider->SetPosition(0);
        EXPECT_EQ(pSlider->GetReadout()->GetGeometry().TopLeft(), expected);
        delete pSlider;
    }
}
