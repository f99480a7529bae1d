/*
 * Checks how a frame gathers dirty areas, repaints them and composes its windows, and how an
 * installed designer takes over input and painting. The tests change windows through the fixture,
 * then compare the rectangles Paint() reports, the resulting pixels or a count of paint calls.
 * Paint() and Pixels() use up what is dirty, so several tests paint once first to start from a
 * settled frame.
 */
#include "FrameFixture.h"
#include "UI/Core/FrameObservers.h"
#include "UI/Graphics/DIBits.h"
#include "Util/Object/ScopeExit.h"

#include <random>

using namespace UI;
using namespace Testing;

using FramePainting = FrameFixture;

namespace
{

// Counts each call before passing it on, so a repaint that leaves the pixels unchanged still shows
// up in a test.
struct CountingProbe : ProbeWindow
{
    using ProbeWindow::ProbeWindow;
    void Paint(DrawContext& dc) override
    {
        ++nPaints;
        ProbeWindow::Paint(dc);
    }
    int nPaints = 0;
};

} // namespace

TEST(DirtyRects, MergesNeighboursUnlessThatDoublesTheArea)
{
    using Rects = std::vector<Rect>;
    const Rect first{0, 9, 0, 9};
    // A Rect lists left, right, top and bottom, with both ends included. Side by side, two areas
    // of 100 unite into 200 and merge; corner to corner they would need 20 x 20 = 400, twice their
    // sum, and stay apart. A gap of one column also keeps them apart. In the last case the final
    // rectangle joins the first, and the result {0, 19, 0, 9} must then join {20, 29, 0, 9} as
    // well.
    const std::pair<Rects, Rects> cases[] = {
        {{first, {10, 19, 0, 9}}, {{0, 19, 0, 9}}},
        {{first, {5, 14, 0, 9}}, {{0, 14, 0, 9}}},
        {{first, {10, 19, 10, 19}}, {first, {10, 19, 10, 19}}},
        {{first, {11, 20, 0, 9}}, {first, {11, 20, 0, 9}}},
        {{first, {0, 9, 50, 59}, {20, 29, 0, 9}, {10, 19, 0, 9}}, {{0, 29, 0, 9}, {0, 9, 50, 59}}},
    };
    for (const auto& [added, expected] : cases)
    {
        DirtyRects dirty;
        for (const Rect& rect : added)
            dirty.Merge(rect);
        EXPECT_EQ(dirty.Get(), expected);
    }
}

TEST_F(FramePainting, DirtyRectanglesGiveThePixelsOfAFullRepaint)
{
    frame->SetClientRect(Rect::FromSize({96, 64}));
    std::mt19937 random(7);
    const auto below = [&](size_t uLimit) { return static_cast<int>(random() % uLimit); };

    std::vector<Window*> windows{Make("root", nullptr, 0, 0, 96, 64)};
    for (int i = 0; i < 16; ++i)
    {
        // Dividing by three picks parents among the oldest windows, so siblings pile up and
        // overlap.
        windows.push_back(Make("", windows[below(windows.size()) / 3], below(30), below(20), 40, 30));
        windows.back()->SetColor(static_cast<uint32_t>(random()));
    }

    int nChanged = 0;
    std::vector<uint32_t> previous = Pixels();
    for (int round = 0; round < 300; ++round)
    {
        for (int nSteps = 1 + below(3); nSteps > 0; --nSteps)
        {
            // Index 0 is left out because the root has no parent whose children could be read.
            Window* pWindow = windows[1 + below(windows.size() - 1)];
            const auto& siblings = pWindow->GetParent()->GetChildren();
            const std::function<void()> steps[] = {
                [&] { pWindow->SetGeometry(below(60) - 15, below(40) - 10, below(70), below(50)); },
                [&] { pWindow->SetVisible(below(3) != 0); },
                [&] { pWindow->SetAlpha(below(4) == 0 ? 0 : 128 + below(128)); },
                [&] { pWindow->SetTreeAlpha(192 + below(64)); },
                [&] { pWindow->RaiseAbove(siblings[below(siblings.size())]); },
                [&] { pWindow->LowerBelow(); },
            };
            steps[below(std::size(steps))]();
        }

        const std::vector<uint32_t> piecewise = Pixels();
        // Pixels() has used up the dirt, so nothing may be left. The whole frame is then dirtied
        // to get the full repaint to compare with.
        ASSERT_EQ(Paint(), Rects{});
        frame->AddDirtyRect(frame->GetBounds());
        ASSERT_TRUE(piecewise == Pixels()) << "in round " << round;
        nChanged += piecewise != std::exchange(previous, piecewise);
    }
    // Guards against a run in which the steps hardly change the picture, which would pass without
    // testing much.
    EXPECT_GT(nChanged, 100);
}

TEST_F(FramePainting, LaterChildrenCoverEarlierOnesAndAllAreClippedToTheirParent)
{
    auto* pParent = Make("parent", nullptr, 10, 10, 20, 20);
    pParent->SetColor(0x0000FF);
    Make("lower", pParent, 5, 5, 50, 50)->SetColor(0x00FF00);
    auto* pUpper = Make("upper", pParent, 10, 10, 5, 5);
    pUpper->SetColor(0xFF0000);
    Make("inner", pUpper, 0, 0, 2, 2)->SetColor(0xFFFFFF);

    // The parent spans 10 to 29, lower starts at 15 and upper spans 20 to 24. The probes sit on
    // those borders, and 30 is the first column clipped away.
    EXPECT_EQ(Pixel({14, 14}), 0x0000FFu);
    EXPECT_EQ(Pixel({24, 24}), 0xFF0000u);
    EXPECT_EQ(Pixel({29, 29}), 0x00FF00u);
    EXPECT_EQ(Pixel({30, 29}), 0u);

    // Alpha 0 takes the white inner window at 20,20 away along with upper.
    pUpper->SetAlpha(0);
    EXPECT_EQ(Pixel({20, 20}), 0x00FF00u);
}

TEST_F(FramePainting, TheBackgroundImageLiesAtTheTopLeftOverTheColour)
{
    frame->SetBackgroundColor(0xFF112233);
    frame->SetBackgroundImage(DIBits::Create({20, 20}, 0xFF445566));
    EXPECT_EQ(Pixel({19, 19}), 0x445566u);
    EXPECT_EQ(Pixel({20, 19}), 0x112233u);
}

TEST_F(FramePainting, WhatWasDirtyWhilePaintingWasOffIsShownAfterwards)
{
    auto* pWindow = Make("a", nullptr, 395, 0);
    // The window is 10 wide and starts at 395 in a frame 400 wide, so 5 columns remain.
    const Rects clipped{Rect::FromXYWH(395, 0, 5, 10)};
    Paint();

    frame->SetPaintingEnabled(false);
    pWindow->Invalidate();
    EXPECT_EQ(Paint(), Rects{});

    auto& invalidated = platform.GetWindows().front()->invalidatedRects;
    invalidated.clear();
    frame->SetPaintingEnabled(true);
    EXPECT_EQ(invalidated, clipped);
    EXPECT_EQ(Paint(), clipped);
}

TEST_F(FramePainting, OnlyTheHostsImmediateRepaintLeavesItsAreaDirty)
{
    auto* pWindow = Make("a", nullptr, 5, 5);
    const Rects area{pWindow->GetAbsoluteRect()};
    Paint();

    platform.presentedRects.clear();
    pWindow->UpdateNow();
    EXPECT_EQ(platform.presentedRects, area);
    EXPECT_EQ(Paint(), Rects{});

    // Unlike UpdateNow(), this presents the area at once and still leaves it for the next Paint()
    // to report.
    frame->InvalidateRectNow(area.front());
    EXPECT_EQ(platform.presentedRects, area);
    EXPECT_EQ(Paint(), area);
}

TEST_F(FramePainting, TheAreaLeftDirtyByTheHostsRepaintIsRepaintedOnlyAfterAChange)
{
    auto* pWindow = Make<CountingProbe>("a", nullptr, 5, 5);
    const Rects area{pWindow->GetAbsoluteRect()};
    Paint();

    // One call came from Paint() and one comes from here. The next Paint() reports the area
    // without painting, as nothing has changed; after SetColor() it has to paint again, which
    // makes four.
    frame->InvalidateRectNow(area.front());
    EXPECT_EQ(pWindow->nPaints, 2);
    EXPECT_EQ(Paint(), area);
    EXPECT_EQ(pWindow->nPaints, 2);

    frame->InvalidateRectNow(area.front());
    pWindow->SetColor(0x00FF00);
    EXPECT_EQ(Paint(), area);
    EXPECT_EQ(pWindow->nPaints, 4);
    EXPECT_EQ(Pixel({6, 6}), 0x00FF00u);
}

TEST_F(FramePainting, AnAreaThatAnEarlierOneCoversIsPaintedOnceOverAnOpaqueBackground)
{
    auto* pWindow = Make<CountingProbe>("a", nullptr, 5, 5);
    pWindow->SetAlpha(128);
    Paint();
    const std::vector<uint32_t> once = Pixels();
    const int nBefore = pWindow->nPaints;

    frame->AddDirtyRect(frame->GetBounds());
    frame->InvalidateRectNow(pWindow->GetAbsoluteRect());
    EXPECT_EQ(pWindow->nPaints, nBefore + 1);
    EXPECT_EQ(Pixels(), once);

    // Over what was there before, painting twice would blend twice.
    frame->SetBackgroundColor({});
    frame->AddDirtyRect(frame->GetBounds());
    frame->InvalidateRectNow(pWindow->GetAbsoluteRect());
    // Two more than the nBefore + 1 reached above, where the same pair of requests cost a single
    // paint.
    EXPECT_EQ(pWindow->nPaints, nBefore + 3);
}

TEST_F(FramePainting, TheFirstRootWindowFollowsTheFramesSize)
{
    auto* pRoot = Make("root");
    frame->SetRootWindow(pRoot);
    // A second root does not replace the first, which keeps following the frame and never shrinks
    // below 1 x 1 here.
    frame->SetRootWindow(Make("other"));
    EXPECT_EQ(pRoot->GetSize(), (Size{400, 300}));
    frame->SetClientRect(kEmptyRect);
    EXPECT_EQ(pRoot->GetSize(), (Size{1, 1}));
}

TEST(FrameDesigner, AnActiveDesignerTakesTheInputAndPaintsOverTheWindows)
{
    struct Designer : FrameDesigner
    {
        bool IsActive() const override { return bActive; }
        void UpdateReadout() override { bActive = IsCapsLockOn(); }
        bool OnMouse(MouseEvent, const Point&, uint32_t, int) override { return bActive; }
        bool OnKey(KeyEvent, uint32_t, int, uint32_t, bool) override { return bActive; }
        void Paint(DrawContext& dc) override { dc.SetPixel({1, 1}, 0xABCDEF, kOpaque); }
        void OnWindowRemoved(Window*) override { ++nRemoved; }

        bool bActive = false;
        int nRemoved = 0;
    };
    // Set before the rig exists, because a frame gets its designer as it is made. The restorer is
    // declared before ui and so runs after the rig is gone.
    const auto previous =
        FrameDesigner::SetFactory([](Frame*) -> scoped_ptr<FrameDesigner> { return std::make_unique<Designer>(); });
    const Util::ScopeExit restore([&] { FrameDesigner::SetFactory(previous); });

    EventLog log;
    UIRig ui;
    auto* pRoot = new ProbeWindow(log, ui.frame, nullptr, "root", {});
    ui.frame->SetRootWindow(pRoot);
    ui.Press({1, 1});

    ui.platform.bCapsLock = true;
    // The tick calls UpdateReadout(), which switches the designer on. The press at 1,1 came before
    // that, so it is the one event the root logs.
    ui.Tick();
    EXPECT_TRUE(ui.Press({2, 2}) && ui.KeyDown('A'));
    EXPECT_EQ(log.Take(), EventLog::Lines{"root down 1,1"});
    EXPECT_FALSE(ui.frame->IsFocusIndicatorShowing());
    EXPECT_EQ(ui.Pixel({1, 1}), 0xABCDEFu);

    delete pRoot;
    EXPECT_EQ(static_cast<Designer*>(ui.frame->GetDesigner())->nRemoved, 1);
}
