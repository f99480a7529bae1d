/*
 * Drives a host window on a fake platform through opening, closing and reopening, and reads the
 * results from its frame, its settings and the signals it sends. The fixture gives each test a
 * fresh window with its own preferences, where the geometry is kept as text. Two further groups
 * stand apart from the fixture: one sends keys through filters placed before and after the frame,
 * the other fits rectangles to a pair of screens.
 */
#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"
#include "UI/Native/KeyboardMessageHandler.h"
#include "UI/Native/PlatformSupportFactory.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace UI::Native;
using namespace Testing;

namespace
{

class HostWindows : public testing::Test, public Desktop
{
protected:
    static constexpr const char* kGeometryKey = "HostWindowGeometry/Panel.Geometry";
    static constexpr Rect kDefaultRect = Rect::FromXYWH(10, 20, 600, 500);

    // A leading 2 marks a signal and a leading 1 a slot. A failed assertion ends this helper, not
    // the test that called it.
    void Listen(const char* pszSignal, SlotProbe& probe)
    {
        ASSERT_TRUE(Object::Connect(pHost.get(), pszSignal, &probe, "1slotCall()"));
    }

    // Declared before the window, which holds a pointer to it, and so destroyed after it.
    Util::Preferences settings{"com.example.test"};
    scoped_ptr<HostWindow> pHost = PlatformSupportFactory::CreateHostWindow(&canvas, "Panel", nullptr, &settings);
};

} // namespace

TEST_F(HostWindows, ReopenWhereTheyWereClosed)
{
    platform.titleBarHeight = 20;
    pHost->CreateWithSavedGeometry({.rect = kDefaultRect, .bShow = true});
    // The window rectangle includes the title bar, so the frame gets 500 - 20 = 480 in height.
    EXPECT_EQ(pHost->GetFrame()->GetSize(), (Size{600, 480}));
    pHost->SetWindowRect(300, 200, 800, 700);
    pHost->Close();
    EXPECT_FALSE(pHost->GetFrame()->HasNativeView() || pHost->IsShown());
    // The corners are inclusive: 300 + 800 - 1 = 1099 and 200 + 700 - 1 = 899.
    EXPECT_EQ(settings.GetString(kGeometryKey), "[(300,200)-(1099,899) 800x700]");

    pHost->CreateWithSavedGeometry({.rect = kDefaultRect});
    EXPECT_EQ(pHost->GetWindowRect(), Rect::FromXYWH(300, 200, 800, 700));
    pHost->Close();
    // Keeping the size takes the saved position but the 600x500 of the default rectangle.
    pHost->CreateWithSavedGeometry({.rect = kDefaultRect, .bKeepSize = true});
    EXPECT_EQ(pHost->GetWindowRect(), Rect::FromXYWH(300, 200, 600, 500));
}

TEST_F(HostWindows, SavedGeometryIsCheckedFittedAndLimited)
{
    pHost->m_nMinWidth = 600;
    pHost->m_nMinHeight = 500;
    // The first text contradicts itself, as 0 to 99 is 100 wide and not 101, and the second is
    // empty, so both give the default. The third grows to the minimum size. The fourth moves left
    // until its right edge is at 1220 + 700 = 1920.
    const std::pair<const char*, Rect> cases[] = {
        {"[(0,0)-(99,99) 101x100]", kDefaultRect},
        {"[(0,0)-(-1,-1) 0x0]", kDefaultRect},
        {"[(5,5)-(104,104) 100x100]", Rect::FromXYWH(5, 5, 600, 500)},
        {"[(5000,5)-(5699,604) 700x600]", Rect::FromXYWH(1220, 5, 700, 600)},
    };
    for (const auto& [pszSaved, expected] : cases)
    {
        settings.SetString(kGeometryKey, pszSaved);
        pHost->CreateWithSavedGeometry({.rect = kDefaultRect, .bFitToScreens = true});
        EXPECT_EQ(pHost->GetWindowRect(), expected) << pszSaved;
        pHost->Close();
    }

    pHost->Create({.rect = kDefaultRect});
    // The minimum width is still 600, so this also shows that the maximum wins where the two
    // conflict.
    pHost->m_nMaxWidth = 400;
    pHost->ApplySizeLimits();
    EXPECT_EQ(pHost->GetFrame()->GetSize(), (Size{400, 500}));
}

TEST_F(HostWindows, AUsersCloseCanBeVetoedAndIsToldToOneReceiver)
{
    SlotProbe confirm, first, second, withInstance, destroyed;
    Listen("2sigConfirmClose()", confirm);
    Listen("2sigUserClosed(Native::HostWindow*)", withInstance);
    Listen("2sigUserClosed()", first);
    Listen("2sigUserClosed()", second);
    Listen("2sigPreDestroy()", destroyed);
    pHost->Create({.rect = kDefaultRect});

    // The veto counts for the request being delivered; the next request closes the window.
    confirm.onCall = [&] { pHost->VetoClose(); };
    pHost->DeliverCloseRequest();
    EXPECT_TRUE(pHost->HasNativeView());

    confirm.onCall = nullptr;
    pHost->DeliverCloseRequest();
    EXPECT_FALSE(pHost->HasNativeView());
    // The receiver with the window argument was connected first and still hears nothing, so the
    // plain signal goes before it. Of the two plain receivers the one connected earlier is told.
    EXPECT_EQ((std::vector{first.nCalls, second.nCalls, withInstance.nCalls, destroyed.nCalls}),
              (std::vector{1, 0, 0, 1}));
    EXPECT_TRUE(settings.GetString(kGeometryKey).IsEmpty());

    Object::Disconnect(pHost.get(), "2sigUserClosed()");
    // With the plain receivers gone, the one with the argument is told. It deletes the window
    // inside the window's own call, so DeliverCloseRequest must not touch the object once the
    // signal returns.
    withInstance.onCall = [&] { pHost.reset(); };
    pHost->Create({.rect = kDefaultRect});
    pHost->DeliverCloseRequest();
    EXPECT_EQ(pHost, nullptr);
}

TEST_F(HostWindows, AReceiverOfTheEndMayCloseAgain)
{
    SlotProbe destroyed;
    Listen("2sigPreDestroy()", destroyed);
    // Closing from within the signal must not send it again, or the two would call each other
    // without end.
    destroyed.onCall = [&] { pHost->Close(); };
    pHost->Create({.rect = kDefaultRect});
    pHost->Close();
    EXPECT_EQ(destroyed.nCalls, 1);
}

TEST_F(HostWindows, WithoutADisplayNothingOpens)
{
    platform.bHasDisplay = false;
    pHost->Create({.rect = kDefaultRect, .bShow = true});
    EXPECT_FALSE(pHost->HasNativeView() || pHost->IsShown() || pHost->GetFrame()->GetDrawContext());
}

TEST(HostWindow, KeyFiltersAreAskedAroundTheFrame)
{
    struct Filter : KeyboardMessageHandler, EventLog
    {
        // The return value says that the key was handled. Setting bStop ends the search with the
        // key unhandled, so neither the frame nor the later filter sees it.
        bool HandleKeyMessage(Phase phase, KeyEvent, uint32_t uKey, int, uint32_t, bool, bool& bStop) override
        {
            Add(phase == Phase::BeforeFrame ? "before" : "after");
            bStop = uKey == 'S';
            return uKey == 'H';
        }
    } filter;
    // Made after the filter and thus destroyed before it, as the host keeps pointers to the
    // filter.
    UIRig ui;
    auto* pRoot = new ProbeWindow(filter, ui.frame, nullptr, "root", {});
    pRoot->bHandles = false;
    ui.frame->SetRootWindow(pRoot);
    ui.host->SetKeyHandlers(&filter, &filter);

    EXPECT_TRUE(ui.KeyDown('H'));
    EXPECT_FALSE(ui.KeyDown('S'));
    EXPECT_FALSE(ui.KeyDown('A'));
    // H and S each end at the first filter. A passes it, the root window declines it, and the last
    // filter is asked.
    EXPECT_EQ(filter.Take(), (EventLog::Lines{"before", "before", "before", "root key", "after"}));
}

TEST(Screens, ARectangleIsFittedToTheScreenThatShowsMostOfIt)
{
    FakePlatform platform;
    platform.screens = {Rect::FromXYWH(0, 0, 1000, 800), Rect::FromXYWH(1000, 0, 500, 400)};
    // At x = 950 each screen shows 50 columns and the tie goes to the first; at 951 it is 49 to 51
    // and the second wins. A rectangle larger than its screen shrinks to it, and one that touches
    // no screen goes to the first.
    const std::pair<Rect, Rect> cases[] = {
        {Rect::FromXYWH(10, 10, 100, 100), Rect::FromXYWH(10, 10, 100, 100)},
        {Rect::FromXYWH(10, 720, 100, 100), Rect::FromXYWH(10, 700, 100, 100)},
        {Rect::FromXYWH(950, 10, 100, 100), Rect::FromXYWH(900, 10, 100, 100)},
        {Rect::FromXYWH(951, 10, 100, 100), Rect::FromXYWH(1000, 10, 100, 100)},
        {Rect::FromXYWH(1100, -50, 900, 900), platform.screens[1]},
        {Rect::FromXYWH(9000, 9000, 10, 10), Rect::FromXYWH(990, 790, 10, 10)},
    };
    for (const auto& [rect, expected] : cases)
        EXPECT_EQ(FitRectToScreens(rect), expected) << rect.ToString();
}
