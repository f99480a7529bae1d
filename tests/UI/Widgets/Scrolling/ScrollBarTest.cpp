/*
 * Plays mouse input against a horizontal scroll bar and checks which positions it announces. The
 * fixture builds one bar with position 45 in 0 to 99 and a page of 10, and records its signals.
 * Reading the record with Heard empties it, so every check covers what happened since the one
 * before.
 */
#include "Support/UI/WidgetFixture.h"
#include "UI/Widgets/Scrolling/PlainScrollBar.h"

using namespace UI;
using namespace Testing;

namespace
{

/// The track runs from x 10 to 209, and the thumb is 18 long.
class ScrollBars : public WidgetFixture
{
protected:
    ScrollBars()
    {
        bar->SetGeometry(0, 0, 220, 10);
        bar->SetRange({0, 99}, 45, 10);
        Listen(bar, {"UserScrolled(int)", "UserExtraArrowClicked(bool)"});
    }

    ScrollBar* bar = new PlainScrollBar(frame, nullptr, "Bar", Orientation::Horizontal);
};

} // namespace

TEST_F(ScrollBars, ThumbShowsThePagesShare)
{
    // The thumb gets the page's share of range plus page: 200 * 10 / 110 = 18. Its offset is the
    // position's share of the free track: 182 * 45 / 99 = 83 after rounding.
    EXPECT_EQ(bar->GetThumbLength(), 18);
    EXPECT_EQ(bar->GetThumbOffset(), 83);
    bar->SetRange({0, 99999}, 0, 10);
    EXPECT_EQ(bar->GetThumbLength(), PlainScrollBar::kThickness);
    bar->Reset();
    EXPECT_EQ(bar->GetThumbLength(), 0);
    EXPECT_EQ(Heard(), Lines{});
}

TEST_F(ScrollBars, ArrowRepeatsOnlyUnderThePointerAndTellsOfTheEnd)
{
    Press({5, 5});
    Wait(400);
    // The pointer now rests on the opposite arrow, yet neither arrow repeats, because the press
    // began on the first one.
    Move({215, 5});
    Wait(300);
    Release({215, 5});
    EXPECT_EQ(Heard(), (Lines{"UserScrolled 44", "UserScrolled 43", "UserScrolled 42"}));

    bar->SetRange({0, 99}, 99, 10);
    Click({215, 5});
    EXPECT_EQ(Heard(), Lines{"UserExtraArrowClicked 1"});
}

TEST_F(ScrollBars, TrackPagesUntilTheThumbReachesThePointer)
{
    Press({155, 5});
    Wait(1000);
    // At 65 the thumb still ends short of x 155. At 75 it covers 148 to 165, so paging stops
    // although the button is held.
    EXPECT_EQ(Heard(), (Lines{"UserScrolled 55", "UserScrolled 65", "UserScrolled 75"}));
}

TEST_F(ScrollBars, ThumbFollowsDragAndWheel)
{
    Drag({100, 5}, {399, 100});
    EXPECT_EQ(Heard(), Lines{"UserScrolled 99"});
    Wheel({100, 5}, 1);
    Wheel({100, 5}, 1, Modifier::kShift);
    // A wheel notch takes 2 positions off 99, and one with Shift takes 16 off 97.
    EXPECT_EQ(Heard(), (Lines{"UserScrolled 97", "UserScrolled 81"}));
}

TEST_F(ScrollBars, ReleaseFreesTheMouseAfterTheRangeCollapsed)
{
    Press({5, 5});
    // The bar empties while its arrow is held. The repeat must stop, but the later release still
    // has to give up the capture.
    bar->Reset();
    Wait(400);
    Release({5, 5});
    EXPECT_EQ(frame->GetCapture(), nullptr);
    EXPECT_EQ(Heard(), Lines{"UserScrolled 44"});
}
