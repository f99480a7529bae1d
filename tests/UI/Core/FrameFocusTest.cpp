/*
 * Checks how a frame moves the keyboard focus and shows where it is. Probes log what they gain and
 * lose, and Take returns and empties that log, so each comparison covers what happened since the
 * last one. A simple focus indicator comes in through the product hooks, which must be set before
 * the frame is built.
 */
#include "FrameFixture.h"
#include "UI/Core/FrameObservers.h"
#include "UI/Core/ProductHooks.h"
#include "Util/Object/ScopeExit.h"

using namespace UI;
using namespace Testing;

namespace
{

// Jumps to its target without any motion. It would handle a mouse press if it got one, and the
// window beneath would then miss its line in the log.
struct Indicator : FocusIndicatorWindow
{
    using FocusIndicatorWindow::FocusIndicatorWindow;
    void AdjustRect(Rect& rect) override { rect = rect.Inset(-1); }
    void SetStyle(uint32_t) override {}
    void MoveTo(const Rect& rect, uint32_t, Motion) override { SetGeometry(rect); }
    void StopAnimation() override {}
    bool OnMouseDown(const Point&, uint32_t) override { return true; }
};

struct WithIndicator
{
    ~WithIndicator() { SetProductHooks(previous); }

    ProductHooks previous =
        SetProductHooks({.createFrameOverlay = [](Frame* pFrame, Window* pParent) -> FocusIndicatorWindow* {
            return new Indicator(pFrame, pParent, "indicator");
        }});
};

// WithIndicator comes first among the bases so that the hooks are in place before the frame is
// created and are restored only after it is gone.
class FrameFocus : WithIndicator, public FrameFixture
{
protected:
    ProbeWindow* a = Make("a", nullptr, 10, 10);
    ProbeWindow* b = Make("b", nullptr, 30, 10);
    ProbeWindow* c = Make("c", nullptr, 50, 10);
};

} // namespace

TEST_F(FrameFocus, AProxyTakesTheFocusAndALoserMayRedirectIt)
{
    c->pFocusProxy = a;
    c->SetFocus();
    a->SetFocus();
    EXPECT_EQ(Take(), Lines{"a gained"});

    c->pFocusProxy = nullptr;
    // Runs when a loses the focus to b. The redirect wins: c gains the focus and b never hears of
    // it.
    a->onEvent = [&] { c->SetFocus(); };
    b->SetFocus();
    EXPECT_EQ(Take(), (Lines{"a lost", "c gained"}));
    EXPECT_FALSE(b->HasFocus());
}

TEST_F(FrameFocus, WaitsWhileTheWindowDoesNotHaveTheKeyboard)
{
    a->SetFocus();
    frame->SuspendFocus();
    frame->RestoreFocus();
    EXPECT_EQ(Take(), (Lines{"a gained", "a lost", "a gained"}));

    platform.MakeKeyWindow(FakePlatform::kHostView);
    b->SetFocus();
    EXPECT_EQ(Take(), Lines{"a lost"});

    // Lies outside a, b and c, so no mouse line gets into the log.
    Press({200, 200});
    frame->RestoreFocus();
    EXPECT_EQ(Take(), Lines{"b gained"});
}

TEST_F(FrameFocus, TheFirstTabRevealsTheFocusAndTheNextOnesSkipWhatIsDisabled)
{
    frame->SetTabOrder({a, b, c});
    b->SetEnabled(false);
    a->SetFocus();
    const auto tab = [&](uint32_t uModifiers) {
        EXPECT_TRUE(Key(Key::kTab, uModifiers));
        return frame->GetFocus();
    };

    // The first Tab only reveals the focus, which stays on a. The next one skips b, and the third
    // wraps from c to a.
    EXPECT_EQ(tab(0), a);
    EXPECT_EQ(tab(0), c);
    EXPECT_EQ(tab(0), a);
    b->SetEnabled(true);
    EXPECT_EQ(tab(Modifier::kShift), c);
    EXPECT_EQ(tab(Modifier::kShift), b);
    frame->SetFocus(nullptr);
    // Without a focus, Shift+Tab starts from the end of the order.
    EXPECT_EQ(tab(Modifier::kShift), c);
}

TEST_F(FrameFocus, TheIndicatorFollowsTheFocusOnTopAndHidesAfterAPause)
{
    Window* pIndicator = frame->GetFocusIndicator();
    WrapClockIn(1000);
    a->SetFocus();
    a->RaiseAbove();
    EXPECT_EQ(frame->GetTopLevelWindows().back(), pIndicator);
    EXPECT_FALSE(pIndicator->IsVisible());

    KeyDown('A');
    a->SetGeometry(5, 5, 10, 10);
    EXPECT_EQ(pIndicator->GetGeometry(), Rect::FromXYWH(4, 4, 12, 12));
    Take();
    Press({5, 5});
    EXPECT_EQ(Take(), Lines{"a down 0,0"});

    // The pause lasts 3000 ms, and the clock wraps within it, 1000 ms in.
    Wait(2999, 500);
    EXPECT_TRUE(pIndicator->IsVisible());
    Tick(1);
    EXPECT_FALSE(pIndicator->IsVisible());

    // An empty pause switches the hiding off and brings the hidden indicator back.
    frame->SetFocusIndicatorAutoHide({});
    Tick(10000);
    EXPECT_TRUE(pIndicator->IsVisible());

    delete pIndicator;
    b->SetFocus();
    EXPECT_EQ(frame->GetFocusIndicator(), nullptr);
}

TEST_F(FrameFocus, AnAssistiveToolHearsOfTheFocusAndKeepsTheIndicator)
{
    using Native::AccessibilityServerRoot;
    struct Root : AccessibilityServerRoot
    {
        void OnWindowCreated(Window*) override { ++nChanges; }
        void OnWindowRemoved(Window*) override { ++nChanges; }
        void OnFocusChanged(Window* pWindow) override { pFocus = pWindow; }
        void Invalidate() override {}
        void OnFrameClosing() override {}

        int nChanges = 0;
        Window* pFocus = nullptr;
    };
    const auto previousFactory = AccessibilityServerRoot::SetFactory(
        [](Frame*) -> scoped_ptr<AccessibilityServerRoot> { return std::make_unique<Root>(); });
    const Util::ScopeExit restore([&] { AccessibilityServerRoot::SetFactory(previousFactory); });

    const auto* pRoot = static_cast<Root*>(frame->GetAccessibilityRoot());
    delete Make("passing");
    b->SetFocus();
    frame->ShowFocusIndicator();
    // Far beyond the 3000 ms after which the indicator hides when no tool is listening.
    Tick(10000);

    // One creation and one removal, both of the passing window.
    EXPECT_EQ(pRoot->nChanges, 2);
    EXPECT_EQ(pRoot->pFocus, b);
    EXPECT_TRUE(frame->GetFocusIndicator()->IsVisible());
}
