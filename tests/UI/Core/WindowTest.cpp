/*
 * Checks the window tree: geometry, invalidation, alpha, stacking order, destruction and moves
 * between parents or frames. Most tests change a window and then compare what Paint() reports,
 * what the tree returns or what the event log holds. Several delete or move windows while the
 * frame or a parent is still working with them, which is where references left behind would show.
 */
#include "FrameFixture.h"
#include "UI/Core/AnimationHandler.h"

using namespace UI;
using namespace Testing;

using WindowTree = FrameFixture;

TEST_F(WindowTree, MovingCarriesTheSubtreeAndRepaintsBothPlaces)
{
    auto* pParent = Make("parent", nullptr, 20, 30);
    auto* pChild = Make("child", pParent, 5, 6);
    Paint();

    pParent->SetGeometry(20, 30, 10, 10);
    // The geometry is the same as before, so nothing may become dirty.
    EXPECT_EQ(Paint(), Rects{});
    pParent->SetGeometry(25, 30, 10, 10);
    // Old and new place overlap and merge into one rectangle from 20 to 34; after the jump to 75
    // they stay two.
    EXPECT_EQ(Paint(), Rects{Rect::FromXYWH(20, 30, 15, 10)});
    pParent->SetGeometry(75, 30, 10, 10);
    EXPECT_EQ(Paint(), (Rects{Rect::FromXYWH(25, 30, 10, 10), Rect::FromXYWH(75, 30, 10, 10)}));

    // The child lies at 80,36 and is 10 x 10, but its parent ends at 84,39.
    EXPECT_EQ(pChild->GetVisibleRect(), Rect::FromXYWH(80, 36, 5, 4));
    // Takes frame coordinates, so with the parent at 75,30 the local place becomes 1,2.
    pChild->SetGeometryInFrame(76, 32, 3, 3);
    EXPECT_EQ(pChild->GetGeometry(), Rect::FromXYWH(1, 2, 3, 3));
}

TEST_F(WindowTree, AWindowThatHidesOrDiesAsItShrinksLeavesNoTrace)
{
    struct Reacting : ProbeWindow
    {
        using ProbeWindow::ProbeWindow;
        void OnGeometryChanged() override { Hear("geometry"); }
    };

    for (const bool bDies : {false, true})
    {
        auto* pWindow = Make<Reacting>("a", nullptr, 0, 0, 50, 50);
        pWindow->SetColor(0xFF0000);
        ASSERT_EQ(Pixel({40, 40}), 0xFF0000u);

        // Runs from OnGeometryChanged(), in the middle of SetSize(). The 50 x 50 area must be
        // dirtied all the same, or the red at 40,40 would remain outside the new 5 x 5.
        pWindow->onEvent = [=] { bDies ? delete pWindow : pWindow->Hide(); };
        pWindow->SetSize(5, 5);
        EXPECT_EQ(Pixel({40, 40}), 0u);
    }
}

TEST_F(WindowTree, ASizeSetInCodeIsKeptUntilCodeSetsItAgain)
{
    auto* pWindow = Make("a");
    // SetWidth() pins the width alone, so SetGeometry() still changes the position and the height.
    // SetSize() pins both and replaces the earlier value.
    pWindow->SetWidth(100);
    pWindow->SetGeometry(1, 2, 50, 20);
    EXPECT_EQ(pWindow->GetGeometry(), Rect::FromXYWH(1, 2, 100, 20));

    pWindow->SetSize(7, 8);
    pWindow->SetGeometry(1, 2, 50, 20);
    EXPECT_EQ(pWindow->GetSize(), (Size{7, 8}));
}

TEST_F(WindowTree, InvalidatesWhatIsAskedForWhileShown)
{
    auto* pParent = Make("parent", nullptr, 20, 30, 50, 50);
    auto* pChild = Make("child", pParent, 5, 5);
    const Rects whole{Rect::FromXYWH(25, 35, 10, 10)};
    Paint();

    // An empty rectangle stands for the whole window.
    pChild->Invalidate(kEmptyRect);
    EXPECT_EQ(Paint(), whole);
    // Clipped to the window: 8 of its 10 pixels are skipped, which leaves 2 x 2 at 33,43.
    pChild->Invalidate(Rect::FromXYWH(8, 8, 99, 99));
    EXPECT_EQ(Paint(), Rects{Rect::FromXYWH(33, 43, 2, 2)});
    // With true the rectangle is in frame coordinates and is not clipped to the window.
    pChild->Invalidate(Rect::FromXYWH(1, 1, 2, 2), true);
    EXPECT_EQ(Paint(), Rects{Rect::FromXYWH(1, 1, 2, 2)});

    pParent->Hide();
    EXPECT_EQ(Paint(), Rects{pParent->GetAbsoluteRect()});
    pChild->Invalidate();
    EXPECT_EQ(Paint(), Rects{});
    // The last argument invalidates even though the parent is hidden.
    pChild->Invalidate({}, false, true);
    EXPECT_EQ(Paint(), whole);
}

TEST_F(WindowTree, AlphasCombineBySubtraction)
{
    auto* pParent = Make("parent");
    pParent->SetTreeAlpha(128);
    auto* pChild = Make("child", pParent);
    pChild->SetAlpha(128);
    // 128 + 128 - 255 = 1, and with 100 the sum would be -27, which stops at 0.
    EXPECT_EQ(pChild->GetPaintAlpha(), 1);
    pChild->SetAlpha(100);
    EXPECT_EQ(pChild->GetPaintAlpha(), 0);

    pParent->SetTreeAlpha(255);
    // A window's own alpha does not reach its children; only the tree alpha does.
    pParent->SetAlpha(1);
    EXPECT_EQ(pChild->GetPaintAlpha(), 100);
}

TEST_F(WindowTree, RaisesAndLowersBesideASiblingOrToTheEnds)
{
    auto* pParent = Make("parent");
    Window *a = Make("a", pParent), *b = Make("b", pParent), *c = Make("c", pParent);
    Window* pStranger = Make("stranger");

    a->RaiseAbove(b);
    EXPECT_EQ(pParent->GetChildren(), (std::vector{b, a, c}));
    c->LowerBelow(a);
    EXPECT_EQ(pParent->GetChildren(), (std::vector{b, c, a}));
    // A window that is no sibling counts as none given, so b goes to the top and a to the bottom.
    b->RaiseAbove(pStranger);
    a->LowerBelow(pStranger);
    EXPECT_EQ(pParent->GetChildren(), (std::vector{a, c, b}));
    pStranger->LowerBelow();
    EXPECT_EQ(pParent->GetIndex(), checked_uint(1));
}

TEST_F(WindowTree, ADyingWindowMayDeleteItsSibling)
{
    struct Labelled : Window
    {
        using Window::Window;
        // Deletes a sibling while the parent is destroying its children, so the parent cannot rely
        // on a list fixed beforehand. The guard is null if the label has gone first.
        ~Labelled() override { delete label.Get(); }
        WeakGuard<Window> label;
    };

    auto* pParent = Make("parent");
    auto* pWidget = new Labelled(frame, pParent, "widget");
    const WeakGuard<Window> label = pWidget->label = Make("label", pParent);
    const WeakGuard<Window> last = Make("last", pParent);

    delete pParent;
    EXPECT_FALSE(label || last);
    EXPECT_TRUE(frame->GetTopLevelWindows().empty());
}

TEST_F(WindowTree, TheOldFrameForgetsEveryWindowOfASubtreeThatLeaves)
{
    const auto pSecond = OpenSecondWindow();
    auto* pStaying = Make("staying", nullptr, 0, 0, 50, 50);
    auto* pParent = Make("parent", pStaying);
    auto* pChild = Make("child", pParent);
    // Gives the child every tie to the frame that the move has to cut: tab order, capture, timer,
    // animation and focus.
    frame->SetTabOrder({pChild, pStaying});
    frame->SetCapture(pChild);
    frame->SetTimer(pChild, 0, TimerMode::Repeating);
    frame->GetAnimationHandler().AnimateFloat(pChild, 0, 1, {.uDurationMs = 100});
    pChild->SetFocus();
    // Drops the events logged so far, so the empty log below speaks for the time after the move.
    Take();

    pParent->SetParent(nullptr, pSecond->GetFrame());
    Tick(10);

    EXPECT_EQ(pChild->GetFrame(), pSecond->GetFrame());
    EXPECT_EQ(pSecond->GetFrame()->GetTopLevelWindow(0), pParent);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(frame->GetFocus() || frame->GetCapture() || pChild->HasFocus() || pStaying->ContainsFocus());
    // The window that stays keeps its place in the tab order.
    EXPECT_EQ(frame->GetTabOrder(), std::vector<Window*>{pStaying});
}

TEST_F(WindowTree, AWindowMovedWithinItsFrameKeepsItsTimersAndFollowsItsNewParent)
{
    auto* pWindow = Make("a", nullptr, 1, 2);
    auto* pParent = Make("parent", nullptr, 20, 30);
    pParent->SetTreeAlpha(100);
    frame->SetTimer(pWindow, 0, TimerMode::OneShot);

    pWindow->SetParent(pParent);
    Tick();

    EXPECT_EQ(Take(), Lines{"a timer 1"});
    EXPECT_EQ(frame->GetTopLevelWindows(), std::vector<Window*>{pParent});
    // The local position 1,2 is kept and now counts from the parent at 20,30.
    EXPECT_EQ(pWindow->GetAbsolutePosition(), (Point{21, 32}));
    EXPECT_EQ(pWindow->GetPaintAlpha(), 100);
}

TEST_F(WindowTree, HidingDropsTheFocusInsideButDisablingOnlyItsOwn)
{
    auto* pParent = Make("parent");
    auto* pChild = Make("child", pParent);
    pChild->SetFocus();

    // Disabling the parent leaves the focus in its child, while hiding it takes the focus away.
    pParent->SetEnabled(false);
    EXPECT_TRUE(pChild->HasFocus());
    pParent->Hide();
    EXPECT_FALSE(pChild->HasFocus());

    pChild->SetFocus();
    pChild->SetEnabled(false);
    EXPECT_EQ(frame->GetFocus(), nullptr);
}
