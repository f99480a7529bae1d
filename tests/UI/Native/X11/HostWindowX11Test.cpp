/*
 * Exercises host windows on a real X server, both embedded in a foreign parent and as windows of
 * their own. Input is sent through the server, and the probes in the views write down what they
 * hear, in coordinates of their own view. Output is read back from the screen. Since the server
 * answers later, results are mostly awaited with Shows, Heard or WaitFor, and these also keep the
 * run loop turning. The editor lies at (100, 50) on the screen, which most expected positions are
 * derived from.
 */
#include "UI/Core/CanvasUICodeToken.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Native/Keys.h"
#include "UI/Native/X11/X11Fixture.h"
#include "Util/System/CriticalSection.h"

#include <future>

using namespace Testing;
using UI::Rect;
using UI::Native::PlatformSupportFactory;

namespace
{

class EmbeddedView : public X11Fixture
{
    void SetUp() override { OpenEditor(); }
};

using OwnWindow = AnyDesktopFixture;
// Runs each of these tests twice, with the parameter false and true.
INSTANTIATE_TEST_SUITE_P(X11, OwnWindow, testing::Bool(), AnyDesktopFixture::NameOf);

// Entering UI code locks the same section that is handed out to others, so a thread that holds it
// keeps UI code from running.
class LockingToken : public UI::CanvasUICodeToken
{
public:
    Util::CriticalSection* GetCriticalSection() override { return &m_section; }

private:
    void OnEnter() override { m_section.Lock(); }
    void OnLeave() override { m_section.Unlock(); }

    Util::CriticalSection m_section{"UI"};
};

} // namespace

TEST_F(EmbeddedView, ShowsItsBackBufferAfterChangesAndAfterBeingCovered)
{
    // Compares the view on the screen with the back buffer, pixel by pixel. Index i is column i %
    // width in row i / width.
    const auto matchesBuffer = [&] {
        const auto pBuffer = editor.pHost->GetDrawContext()->GetBuffer();
        const std::vector<uint32_t> screen = x11.Pixels(kParent);
        for (int i = 0; i < std::ssize(screen); ++i)
        {
            if (screen[i] != UI::RGBOf(pBuffer->GetPixel(i % kParent.width, i / kParent.width)))
                return false;
        }
        return true;
    };

    // At (33, 21) in the editor, the patch has its first pixel at (133, 71) on the screen.
    auto* pPatch = new ProbeWindow(log, editor.Frame(), editor.pProbe, "patch", Rect::FromXYWH(33, 21, 57, 40));
    pPatch->SetColor(kPlum);
    EXPECT_TRUE(Shows(133, 71, kPlum));
    EXPECT_TRUE(matchesBuffer());

    // Covers part of the view and goes at once. The uncovered area is redrawn when the server
    // reports it, hence the wait.
    x11.Destroy(x11.CreateParent({120, 60, 100, 100}));
    EXPECT_TRUE(x11.WaitFor(matchesBuffer));

    // Painted and presented outside the pump.
    pPatch->SetColor(0xFFBA00);
    editor.Frame()->PaintDirty();
    EXPECT_TRUE(Shows(133, 71, 0xFFBA00));
}

TEST_F(EmbeddedView, EverySecondClickOfARunIsDouble)
{
    // Three clicks in one place give down, double, down. The fourth would be double again, but it
    // is 5 pixels away and starts a new run.
    for (int i = 0; i < 3; ++i)
        x11.Click(110, 70);
    x11.Click(115, 70);
    EXPECT_EQ(Heard(8), (Lines{"editor down 10,20", "editor up 10,20", "editor double 10,20", "editor up 10,20",
                               "editor down 10,20", "editor up 10,20", "editor down 15,20", "editor up 15,20"}));
}

TEST_F(EmbeddedView, DragsLeaveTheViewAndOnlyTheRightButtonSetsAFlag)
{
    x11.Move(110, 70);
    x11.Press();
    // Outside the view, but the held button keeps the moves coming: 90 - 100 and 40 - 50 are both
    // -10.
    x11.Move(90, 40);
    x11.Release();
    EXPECT_EQ(Heard(3), (Lines{"editor down 10,20", "editor move -10,-10", "editor up -10,-10"}));

    x11.Move(110, 70);
    x11.Press(Button::Right);
    x11.Move(120, 70);
    x11.Release(Button::Right);
    x11.Click(120, 70, Button::Middle);
    x11.Click(120, 70, Button::WheelUp);
    x11.Click(120, 70, Button::WheelDown);
    // The release of the right button and the click of the middle one leave no line. The move
    // carries +4 here, while the drag with the left button above had no flag.
    EXPECT_EQ(Heard(4), (Lines{"editor right 10,20", "editor move+4 20,20", "editor wheel 120", "editor wheel -120"}));
}

TEST_F(EmbeddedView, TakesTheKeyboardOnAPressAndLeavesUnhandledKeysToTheHost)
{
    // Held during the click, so that the view learns of Alt from the press, before it has the
    // keyboard.
    x11.KeyDown("Alt_L");
    x11.Click(110, 70);
    EXPECT_EQ(Heard(2), (Lines{"editor down 10,20", "editor up 10,20"}));
    EXPECT_TRUE(UI::IsAltDown());
    EXPECT_EQ(x11.GetFocus(), editor.View());
    x11.KeyUp("Alt_L");

    // Away from the view, to show that keys follow the focus and not the pointer.
    x11.Move(0, 0);
    for (const char* pszChord : {"a", "Control_L+Shift_L+1", "Super_L+Left", "KP_Enter", "F2", "eacute"})
        x11.Key(pszChord);
    EXPECT_EQ(Heard(6), (Lines{"editor key 65", "editor key 49+48", "editor key 37+8", "editor key 4096",
                               "editor key 113", "editor key 0"}));
    // The probe handles the keys themselves, but modifiers pressed on their own go on to the
    // parent.
    EXPECT_EQ(x11.TakeParentKeys(), (Lines{"Control_L", "Shift_L", "Super_L"}));

    editor.pProbe->bHandles = false;
    x11.Key("space");
    // Waits for the probe to be asked before looking at what the parent got.
    Heard(1);
    EXPECT_EQ(x11.TakeParentKeys(), Lines{"space"});
}

TEST_F(EmbeddedView, CapsLockGoesOffWithItsOwnKey)
{
    // Gives the view the keyboard; the two lines of the click are then dropped.
    x11.Click(110, 70);
    Heard(2);
    x11.Key("Caps_Lock");
    EXPECT_TRUE(x11.WaitFor([] { return UI::IsCapsLockOn(); }));
    // Its release still reports the lock that it ends.
    x11.Key("Caps_Lock");
    EXPECT_TRUE(x11.WaitFor([] { return !UI::IsCapsLockOn(); }));
}

TEST_F(EmbeddedView, KnowsWhereItIsAndIgnoresSetWindowRect)
{
    // An embedded view stays where its parent has it, so the rectangle below is still the old one.
    editor.pHost->SetWindowRect(0, 0, 10, 10);
    x11.Move(130, 90);
    EXPECT_EQ(PlatformSupportFactory::GetViewRectInScreen(editor.View()), Rect::FromXYWH(100, 50, 400, 300));
    EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{30, 40}));
    EXPECT_EQ(UI::Native::GetScreenBoundsForRect({}), Rect::FromSize({1280, 1024}));

    EXPECT_EQ(PlatformSupportFactory::GetViewUnderPoint({130, 90}), editor.View());
    // A window that is not ours now covers the point, so the editor beneath it no longer counts.
    x11.CreateParent({120, 80, 20, 20});
    EXPECT_EQ(PlatformSupportFactory::GetViewUnderPoint({130, 90}), UI::NativeView{});
}

// Each hovering button asks where the mouse is on every tick, so a pass asks the server once; yet no answer may
// outlive the pass, nor a move of one of our own views.
TEST_F(EmbeddedView, APassAnswersWhereThePointerAndItsViewsAreNow)
{
    Surface popup = OpenPopup();
    // Runs the questions inside a pass of the run loop, from a timer that is due at once. The wait
    // keeps the captured variables alive until they have been asked.
    const auto inNextPass = [&](const std::function<void()>& ask) {
        bool bAsked = false;
        const Util::RunLoop::Timer timer({}, [&] {
            ask();
            bAsked = true;
        });
        return x11.WaitFor([&] { return bAsked; });
    };
    x11.Move(130, 90);
    ASSERT_TRUE(inNextPass([&] {
        EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{30, 40}));
        EXPECT_EQ(PlatformSupportFactory::GetViewRectInScreen(popup.View()), Rect::FromXYWH(200, 100, 80, 60));
        // Moves the popup in the middle of a pass; its new place must be known at once, while the
        // pointer's position stays correct.
        popup.pHost->SetWindowRect(300, 200, 90, 70);
        EXPECT_EQ(PlatformSupportFactory::GetViewRectInScreen(popup.View()), Rect::FromXYWH(300, 200, 90, 70));
        EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{30, 40}));
    }));

    x11.Move(150, 100);
    ASSERT_TRUE(inNextPass([&] { EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{50, 50})); }));
    // Outside all of our views, the move brings us no event.
    x11.Move(20, 20);
    // 20 - 100 = -80 and 20 - 50 = -30.
    ASSERT_TRUE(inNextPass([&] { EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{-80, -30})); }));
    // Between passes, too.
    x11.Move(160, 110);
    EXPECT_EQ(editor.Frame()->GetMousePosition(), (UI::Point{60, 60}));
}

TEST_F(EmbeddedView, SurvivesItsParentAndLeavesAnotherInstanceAlone)
{
    const Surface other = MakeSurface("other", kPlum);
    other.pHost->Create({.parentView = x11.CreateParent({600, 50, 400, 300}), .rect = other.Frame()->GetBounds()});

    // It paints into the dead window before it hears of the death.
    x11.Destroy(parent);
    editor.pProbe->Invalidate();
    PlatformSupportFactory::MakeKeyWindow(editor.View());
    EXPECT_TRUE(x11.WaitFor([&] { return !editor.pHost->HasNativeView(); }));

    // The parent is dead, so nothing opens, but the host can still be used with a new parent.
    editor.pHost->Create({.parentView = parent, .rect = editor.Frame()->GetBounds()});
    EXPECT_FALSE(editor.pHost->HasNativeView());
    editor.pHost->Create({.parentView = x11.CreateParent(kParent), .rect = editor.Frame()->GetBounds()});
    EXPECT_TRUE(Shows(110, 70, kTeal));
    EXPECT_TRUE(Shows(610, 70, kPlum));
    // The other instance has its own parent at (600, 50) and must still hear its clicks.
    x11.Click(610, 70);
    EXPECT_EQ(Heard(2), (Lines{"other down 10,20", "other up 10,20"}));
}

TEST_F(EmbeddedView, SurvivesTheLossOfItsConnection)
{
    // The server drops the connection that owns the view. The parent belongs to the test's own
    // connection and lives on, so the host can open in it again.
    x11.KillClient(editor.View());
    EXPECT_TRUE(x11.WaitFor([&] { return !editor.pHost->HasNativeView(); }));
    editor.pHost->Create({.parentView = parent, .rect = editor.Frame()->GetBounds()});
    EXPECT_TRUE(Shows(110, 70, kTeal));
}

TEST_F(EmbeddedView, WithoutADisplayNothingOpens)
{
    editor.pHost->Close();
    // The three attempts that follow, embedded, free and modal, must all return without a window;
    // the question counts as not answered with yes.
    unsetenv("DISPLAY");
    editor.pHost->Create({.parentView = parent, .rect = editor.Frame()->GetBounds()});
    EXPECT_FALSE(editor.pHost->HasNativeView());
    editor.pHost->Create({.bShow = true, .bFitToScreens = true});
    EXPECT_FALSE(editor.pHost->HasNativeView());
    EXPECT_FALSE(UI::Native::MessageBoxYesNo({}, "Title", "Message", UI::Native::AlertStyle::Question));
}

using EmbeddedViewThreads = EmbeddedView;

TEST_F(EmbeddedViewThreads, AnotherThreadMayInvalidateAndHandOverWork)
{
    const auto pToken = std::make_shared<LockingToken>();
    canvas.SetUICodeToken(pToken);
    std::vector<uint64_t> codes;
    editor.pHost->SetCustomEventHandler(
        [](void* pCodes, uint64_t uCode, uint64_t uParameter) {
            static_cast<std::vector<uint64_t>*>(pCodes)->push_back(uCode);
            return uParameter + 1;
        },
        &codes, {});

    // The view is read here on the main thread and copied into the task.
    std::future<uint64_t> result = std::async(std::launch::async, [&, view = editor.View()] {
        for (uint32_t color = kPlum - 200; color <= kPlum; ++color)
        {
            // Taken anew for each of the 201 colours, so the main thread can paint in between. The
            // last colour is plum, which the screen must end with.
            const Util::ScopedLock lock(pToken->GetCriticalSection());
            editor.pProbe->SetColor(color);
            editor.Frame()->InvalidateRectNow(Rect::FromSize({10, 10}));
        }
        PlatformSupportFactory::PostCustomEvent(view, editor.pHost.get(), 0, 7);
        // Waits for the handler's answer, 41 + 1 = 42, while the post before it does not wait.
        return PlatformSupportFactory::SendCustomEvent(view, editor.pHost.get(), 0, 8, 41);
    });
    // Must come before get(), because the events are delivered while this loop runs; waiting for
    // the result first would block both threads.
    ASSERT_TRUE(x11.WaitFor([&] { return codes.size() == 2; }));
    EXPECT_EQ(result.get(), 42u);
    EXPECT_EQ(codes, (std::vector<uint64_t>{7, 8}));
    EXPECT_TRUE(Shows(300, 200, kPlum));
}

TEST_P(OwnWindow, ComesBackWhereItWasClosed)
{
    const Surface tool = MakeSurface("tool", kPlum);
    const UI::Native::HostWindowParams params{.ownerView = editor.View(),
                                              .strTitle = "Tool",
                                              .rect = Rect::FromXYWH(600, 200, 300, 200),
                                              .bShow = true,
                                              .style = {.m_bToolWindow = true, .m_bResizable = false}};
    Area expected{600, 200, 300, 200};
    // The first round opens at the given rectangle and the next two at the saved one. A third
    // round would show a position that drifts a little each time.
    for (int round = 0; round < 3; ++round)
    {
        tool.pHost->CreateWithSavedGeometry(params);
        ASSERT_TRUE(x11.WaitFor([&] { return x11.GetArea(tool.View()) == expected; })) << round;
        EXPECT_EQ(x11.FindWindow("Tool"), tool.View());
        EXPECT_TRUE(x11.WaitFor([&] { return x11.GetFocus() == tool.View(); }));

        expected = {650, 250, 320, 240};
        tool.pHost->SetWindowRect(650, 250, 320, 240);
        // The last pixel of the new size, at offset (319, 239).
        EXPECT_TRUE(Shows(650 + 319, 250 + 239, kPlum));
        x11.Settle();
        x11.RequestClose(tool.View());
        ASSERT_TRUE(x11.WaitFor([&] { return !tool.pHost->HasNativeView(); }));
    }
}

TEST_P(OwnWindow, PopupClosesOnAClickOutsideAndLeavesNoGrab)
{
    // The first point lies over no view of ours, the second over the editor.
    for (const UI::Point outside : {UI::Point{900, 900}, UI::Point{110, 70}})
    {
        const Surface popup = OpenPopup();
        ASSERT_TRUE(Shows(210, 110, kPlum));
        EXPECT_TRUE(x11.IsGrabbed());
        x11.Click(210, 110);
        x11.Key("a");
        EXPECT_EQ(Heard(3), (Lines{"popup down 10,10", "popup up 10,10", "popup key 65"}));

        x11.Click(outside.m_x, outside.m_y);
        EXPECT_TRUE(x11.WaitFor([&] { return !popup.pHost->HasNativeView() && !x11.IsGrabbed(); }));
        EXPECT_EQ(x11.GetFocus(), editor.View());
    }
    // Two lines for two rounds: the press over the editor closes the popup and still reaches the
    // editor.
    EXPECT_EQ(Heard(2), (Lines{"editor down 10,20", "editor up 10,20"}));
}

TEST_P(OwnWindow, ThePressThatOpensAPopupStaysWithItsOpener)
{
    x11.Move(110, 70);
    x11.Press();
    Heard(1);
    // Opened while the button is down, as a menu is. The pointer then moves onto the popup, but
    // the editor gets the move at (210 - 100, 110 - 50) and the release, which must not close the
    // popup.
    const Surface popup = OpenPopup();
    ASSERT_TRUE(Shows(210, 110, kPlum));
    x11.Move(210, 110);
    x11.Release();
    EXPECT_EQ(Heard(2), (Lines{"editor move 110,60", "editor up 110,60"}));
    EXPECT_TRUE(popup.pHost->HasNativeView());

    // Losing the focus to another window closes a popup as well as a click does, and frees the
    // pointer.
    x11.Focus(parent);
    EXPECT_TRUE(x11.WaitFor([&] { return !popup.pHost->HasNativeView() && !x11.IsGrabbed(); }));
}

TEST_P(OwnWindow, AToolTipTakesNeitherKeyboardNorPointer)
{
    // The editor needs the keyboard first, or the check below would not show that the tip left it
    // alone.
    PlatformSupportFactory::MakeKeyWindow(editor.View());
    const Surface tip = MakeSurface("tip", kPlum);
    tip.pHost->Create({.rect = Rect::FromXYWH(200, 100, 80, 20), .bShow = true, .style = UI::kPopupWindowStyle});
    EXPECT_TRUE(Shows(210, 110, kPlum));
    EXPECT_FALSE(x11.IsGrabbed());
    EXPECT_TRUE(PlatformSupportFactory::IsKeyWindow(editor.View()));
    tip.pHost->Hide();
    EXPECT_TRUE(Shows(210, 110, kTeal));
}
