/*
 * Checks when a tooltip appears, which window supplies its text and what makes it go. RestAt()
 * moves the mouse, advances the clock and returns the text on show or "none", so each line of a
 * test is one step in a single timeline.
 */
#include "FrameFixture.h"

using namespace UI;
using namespace Testing;

namespace
{

struct Bubble : ToolTipWindow
{
    using ToolTipWindow::ToolTipWindow;
    // The fixed size makes the place of the tooltip predictable without measuring text.
    void SetText(const String& strText) override
    {
        text = strText;
        SetGeometry(0, 0, 60, 15);
    }

    String text;
};

class ToolTips : public FrameFixture
{
protected:
    ToolTips()
    {
        canvas.SetToolTipWindow(pBubble);
        a->SetToolTipText("A");
        b->SetToolTipText("B");
    }

    String Shown() const { return canvas.GetToolTipHostWindow()->IsShown() ? pBubble->text : "none"; }

    String RestAt(const Point& pos, unsigned uMs = 750)
    {
        Move(pos);
        Tick(uMs);
        return Shown();
    }

    Bubble* pBubble = new Bubble(canvas.GetToolTipHostFrame(), nullptr, "bubble");
    ProbeWindow* a = Make("a");
    ProbeWindow* b = Make("b", nullptr, 20, 0);
};

} // namespace

TEST_F(ToolTips, AppearBelowARestingMouseAndThenFollowQuickly)
{
    WrapClockIn(100);
    // 10 + 739 = 749 ms is still too short and the next millisecond completes the 750, across the
    // wrap of the clock. Moving to the same place does not restart the wait.
    EXPECT_EQ(RestAt({5, 5}, 10), "none");
    EXPECT_EQ(RestAt({5, 5}, 739), "none");
    EXPECT_EQ(RestAt({5, 5}, 1), "A");
    EXPECT_EQ(canvas.GetToolTipHostWindow()->GetWindowRect(), Rect::FromXYWH(105, 75, 60, 15));

    EXPECT_EQ(RestAt({6, 6}, 0), "A");
    // While a tooltip shows, the next window's follows without delay. After 1001 ms over nothing
    // that ends, and the full wait applies again.
    EXPECT_EQ(RestAt({25, 5}, 0), "B");
    EXPECT_EQ(RestAt({50, 50}, 1001), "none");
    EXPECT_EQ(RestAt({5, 5}, 0), "none");
}

TEST_F(ToolTips, StayAwayAfterAClickUntilTheMouseHasLeft)
{
    RestAt({5, 5});
    Click({5, 5});
    EXPECT_EQ(RestAt({6, 6}), "none");
    // Ten milliseconds over b are enough to lift the block that the click put on a.
    EXPECT_EQ(RestAt({25, 5}, 10), "none");
    EXPECT_EQ(RestAt({5, 5}), "A");
}

TEST_F(ToolTips, GoWhenTheMouseLeavesUnseenOrTheOwnerDies)
{
    RestAt({5, 5});
    // Changes the position without sending a move, so only the tick can notice that the mouse has
    // gone.
    platform.mousePos = {1000, 1000};
    Tick(1000);
    EXPECT_EQ(Shown(), "none");

    EXPECT_EQ(RestAt({25, 5}), "B");
    delete b;
    EXPECT_EQ(Shown(), "none");

    EXPECT_EQ(RestAt({5, 5}), "A");
    delete pBubble;
    EXPECT_EQ(RestAt({6, 6}), "none");
}

TEST_F(ToolTips, ComeFromTheInnermostWindowThatNoDialogCovers)
{
    // Has no text of its own, so its parent's is shown.
    Make("plain", a, 0, 0, 3, 3);
    Make("borrower", a, 5, 5, 3, 3)->SetToolTipSource(b);
    Make<ProbeDialog>("dialog", nullptr, 25, 0);

    EXPECT_EQ(RestAt({1, 1}), "A");
    EXPECT_EQ(RestAt({26, 1}), "none");
    EXPECT_EQ(RestAt({6, 6}), "B");
}

TEST_F(ToolTips, AReceiverMayChangeTheTextOrPreventIt)
{
    SlotProbe receiver;
    Object::Connect(a, "2sigToolTipShowing(Window*)", &receiver, "1slotCall()");
    // The signal comes before the tooltip shows and before its text is read, so a receiver can
    // still affect both.
    receiver.onCall = [&] { canvas.HideToolTip(); };
    EXPECT_EQ(RestAt({5, 5}), "none");
    receiver.onCall = [&] { a->SetToolTipText("changed"); };
    EXPECT_EQ(RestAt({6, 6}), "changed");
}
