/*
 * Checks where a frame sends mouse, wheel and key events, and that it copes when windows involved
 * in this are deleted. Probes log their name with local coordinates, and bHandles decides whether
 * an event stops there or goes on to the next candidate. The parameterized tests delete windows
 * from inside a handler, then send more input to see that nothing still reaches the deleted field.
 */
#include "FrameFixture.h"
#include "UI/Core/AnimationHandler.h"

using namespace UI;
using namespace Testing;

using FrameInput = FrameFixture;

TEST_F(FrameInput, TheMouseGoesToTheTopmostInnermostWindowAndBubblesOutwards)
{
    auto* pParent = Make("parent", nullptr, 10, 10, 50, 50);
    auto* pLower = Make("lower", pParent, 0, 0, 20, 20);
    auto* pUpper = Make("upper", pParent, 5, 5);

    EXPECT_TRUE(Press({24, 24}));
    // Upper covers 15 to 24 in the frame, so x = 25 just misses it and reaches lower at 25 - 10 =
    // 15.
    Press({25, 24});
    EXPECT_EQ(Take(), (Lines{"upper down 9,9", "lower down 15,14"}));

    // With nobody handling it, the event goes from upper to the sibling beneath it and then to
    // their parent.
    pUpper->bHandles = pLower->bHandles = pParent->bHandles = false;
    EXPECT_FALSE(Mouse(MouseEvent::DoubleClick, {15, 15}));
    EXPECT_EQ(Take(), (Lines{"upper down 0,0", "lower down 5,5", "parent down 5,5"}));

    pUpper->Hide();
    pLower->SetEnabled(false);
    Wheel({15, 15}, -1);
    EXPECT_EQ(Take(), Lines{"parent wheel -120"});
}

TEST_F(FrameInput, PointsAreTakenFromTheFramesOriginAndEndAtItsEdge)
{
    Make("wide", nullptr, 0, 0, 500, 10);
    frame->SetOrigin({3, 2});
    // 402 - 3 = 399 is the last column of the frame. 403 gives 400, which is past the edge
    // although the window is 500 wide.
    Press({402, 2});
    Press({403, 2});
    EXPECT_EQ(Take(), Lines{"wide down 399,0"});
}

TEST_F(FrameInput, APlainMoveReachesOnlyWindowsThatWantIt)
{
    auto* pParent = Make("parent");
    Make("child", pParent);
    pParent->SetWantsMouseMoves(true);

    Move({1, 1});
    Move({2, 2}, MouseButton::kRight);
    EXPECT_EQ(Take(), (Lines{"parent move 1,1", "child move 2,2"}));
}

TEST_F(FrameInput, TheCaptureTakesEverythingAndItsLoserIsReleased)
{
    auto* a = Make("a", nullptr, 20, 20);
    auto* b = Make("b");
    frame->SetCapture(a);
    frame->SetCapture(a);
    Move({5, 5});
    frame->SetCapture(b);
    // Giving the capture up sends b no release, unlike losing it to another window.
    frame->ReleaseCapture();
    Release({50, 50});
    EXPECT_EQ(Take(), (Lines{"a move -15,-15", "a up 0,0"}));
}

TEST_F(FrameInput, TheOutermostCursorUnderTheMouseIsShownUnlessADialogCoversIt)
{
    const Cursor hand(CursorType::PointingHand);
    auto* pParent = Make("parent", nullptr, 0, 0, 50, 50);
    Make("child", pParent)->SetCursor(Cursor(CursorType::IBeam));
    pParent->SetCursor(hand);
    EXPECT_EQ(platform.cursor, Cursor());
    Move({5, 5});
    EXPECT_EQ(platform.cursor, hand);

    auto* pDialog = Make<ProbeDialog>("dialog");
    // Not modal, so it is the covering alone that keeps the parent's cursor away.
    pDialog->bModal = false;
    frame->SetActiveDialog(pDialog);
    Move({5, 5});
    EXPECT_EQ(platform.cursor, Cursor());

    Move({20, 20});
    pParent->ResetCursor();
    EXPECT_EQ(platform.cursor, Cursor());
}

TEST_F(FrameInput, WheelFractionsAddUpForOneTarget)
{
    Window *a = Make("a"), *b = Make("b");
    EXPECT_EQ(frame->AccumulateWheel(a, 0.6f), 0);
    EXPECT_EQ(frame->AccumulateWheel(a, 0.6f), 1);
    // The 0.2 left over from a is dropped, or b would reach 1.1 and get a step. Its own 0.9 is
    // kept: 0.9 - 2.0 = -1.1, which gives -1.
    EXPECT_EQ(frame->AccumulateWheel(b, 0.9f), 0);
    EXPECT_EQ(frame->AccumulateWheel(b, -2.0f), -1);
}

TEST_F(FrameInput, KeysGoToRootThenDialogThenUpFromTheFocus)
{
    auto* pRoot = Make("root");
    auto* pDialog = Make<ProbeDialog>("dialog", pRoot);
    auto* pField = Make("field", pDialog);
    pRoot->bHandles = pDialog->bHandles = pField->bHandles = false;
    frame->SetRootWindow(pRoot);
    frame->SetActiveDialog(pDialog);
    pField->SetFocus();
    Take();

    EXPECT_FALSE(KeyDown('A'));
    // The dialog is asked twice, first as the active dialog and then as the parent of the focused
    // field.
    EXPECT_EQ(Take(), (Lines{"root key", "dialog dialog key", "field key", "dialog key"}));

    // While the dialog is hiding, the root still sees keys, but neither the key nor the press
    // reaches the dialog or the field.
    pDialog->state = DialogWindow::ShowState::Hiding;
    KeyDown('A');
    Press({1, 1});
    EXPECT_EQ(Take(), Lines{"root key"});
}

TEST_F(FrameInput, AModalDialogKeepsTheMouseFromOtherWindowsUntilItCloses)
{
    Make("behind", nullptr, 0, 0, 50, 50);
    auto* pFirst = Make<ProbeDialog>("first");
    auto* pDialog = Make<ProbeDialog>("dialog");
    SlotProbe closed;
    Object::Connect(frame, "2sigActiveDialogClosed()", &closed, "1slotCall()");
    frame->SetActiveDialog(pFirst);
    frame->SetActiveDialog(pDialog);
    EXPECT_FALSE(pFirst->IsVisible());

    // Closing a dialog that is no longer the active one changes nothing: the press outside is
    // still swallowed, and no signal is sent.
    frame->DialogClosed(pFirst);
    Press({20, 20});
    Press({5, 5});
    frame->DialogClosed(pDialog);
    Press({21, 21});
    EXPECT_EQ(Take(), (Lines{"dialog down 5,5", "behind down 21,21"}));
    EXPECT_EQ(closed.nCalls, 1);
}

TEST_F(FrameInput, AKeyThatASecondFrameDoesNotWantGoesToTheKeyFrame)
{
    const auto pSecond = OpenSecondWindow();
    frame->SetRootWindow(Make("root"));
    EXPECT_TRUE(WindowDriver(platform, pSecond.get()).KeyDown('A'));
    EXPECT_EQ(Take(), Lines{"root key"});
}

namespace
{

// The order matters, as Pull moves the clock for Timer and whatever follows it.
enum class Trigger
{
    Key,
    Press,
    Focus,
    Timer,
    Animation
};

/// Each part that a window can play in a frame is played by a window that a handler then deletes.
class DeletingInAHandler : public FrameFixture, public testing::WithParamInterface<Trigger>
{
protected:
    // Spreads the frame's roles over the three windows and leaves a timer and an animation pending
    // for each. None of them handles events, so a key passes root and dialog and gets to the
    // field.
    DeletingInAHandler()
    {
        frame->SetRootWindow(pRoot);
        frame->SetActiveDialog(pDialog);
        frame->SetTabOrder({pField, pDialog});
        frame->AccumulateWheel(pField, 0.5f);
        pField->SetFocus();
        for (Window* pWindow : std::initializer_list<Window*>{pField, pDialog, pRoot})
        {
            frame->SetTimer(pWindow, 0, TimerMode::Repeating);
            frame->GetAnimationHandler().AnimateFloat(pWindow, 0, 1, {.uDurationMs = 20});
        }
        pRoot->bHandles = pDialog->bHandles = pField->bHandles = false;
    }

    void DeleteFromInsideAHandler(const std::function<void()>& deleteIt)
    {
        bool bDeleted = false;
        pField->onEvent = [&] {
            pField->onEvent = nullptr;
            bDeleted = true;
            deleteIt();
        };
        Pull(GetParam());
        // Without this, a trigger that never reached the field would let the test pass unnoticed.
        ASSERT_TRUE(bDeleted);

        Take();
        Key('A');
        Key(Key::kTab);
        Drag({1, 1}, {2, 2});
        // Longer than the 20 ms animations, so one left over for a deleted window would run here.
        Wait(50);
        for (const std::string& line : Take())
            EXPECT_FALSE(line.starts_with("field")) << line;
    }

    void Pull(Trigger trigger)
    {
        if (trigger == Trigger::Key)
            KeyDown('A');
        else if (trigger == Trigger::Press)
            Press({1, 1});
        else if (trigger == Trigger::Focus)
            pDialog->SetFocus();
        else if (trigger == Trigger::Timer)
            frame->GetAnimationHandler().CancelWindow(pField);
        // For Timer the field's animation was cancelled above, so the tick reaches the field
        // through its timer. For Animation, 20 ms is the full duration.
        if (trigger >= Trigger::Timer)
            Tick(20);
    }

    ProbeWindow* pRoot = Make("root");
    ProbeDialog* pDialog = Make<ProbeDialog>("dialog", pRoot);
    ProbeWindow* pField = Make("field", pDialog);
};

} // namespace

TEST_P(DeletingInAHandler, TheFocusedAndCapturingWindow)
{
    frame->SetCapture(pField);
    DeleteFromInsideAHandler([&] { delete pField; });
    EXPECT_EQ(frame->GetCapture(), nullptr);
}

TEST_P(DeletingInAHandler, TheDialog)
{
    DeleteFromInsideAHandler([&] { delete pDialog; });
    EXPECT_FALSE(frame->GetActiveDialog() || frame->GetFocus() || pRoot->ContainsFocus());
}

TEST_P(DeletingInAHandler, TheRoot)
{
    DeleteFromInsideAHandler([&] { delete pRoot; });
    EXPECT_EQ(frame->GetRootWindow(), nullptr);
}

TEST_P(DeletingInAHandler, TheHostWindow)
{
    DeleteFromInsideAHandler([&] { host.reset(); });
    // The frame is gone with its host, so the canvas is asked instead.
    EXPECT_FALSE(canvas.GetMainFrame() || canvas.GetKeyFrame());
}

// Each deletion runs once per trigger, which makes 4 x 5 = 20 cases. A new Trigger has to be
// listed here to be tested.
INSTANTIATE_TEST_SUITE_P(On, DeletingInAHandler,
                         testing::Values(Trigger::Key, Trigger::Press, Trigger::Focus, Trigger::Timer,
                                         Trigger::Animation));
