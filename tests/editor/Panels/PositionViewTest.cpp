/*
 * Tests the range view of the stutter position: dragging its two handles, its menu, and what it
 * draws while a gesture plays. The fixture stores a known range before it builds the view and its
 * container, and the tests then act in pixels and compare parameters. The bar spans 193 pixels
 * from x 8, so a position p lies near x = 8 + 193p.
 */
#include "editor/Panels/PositionView.h"

#include "PanelTest.h"
#include "Support/Engine/EngineRig.h"
#include "editor/Panels/PositionViewContainer.h"

#include <limits>

namespace
{

using namespace DSP::Fractavo;

constexpr UI::GestureElement kPosition{ElementType::Stutter, StutterElement::Position};
constexpr GestureParamAddress kStart = kPosition.Float(PositionParam::NormalizedRightStart);
constexpr GestureParamAddress kEnd = kPosition.Float(PositionParam::NormalizedRightEnd);
constexpr GestureParamAddress kLock = kPosition.Bool(PositionParam::NormalizedRightLock);
constexpr GestureParamAddress kGridSize = kPosition.Choice(PositionParam::GridSize);

/// The right side, from a quarter to three quarters on a grid of eighths: its lines lie at x 56 and 152.
class PositionView : public Testing::PanelTest
{
protected:
    // The values are stored before the view is built, so it starts out showing them.
    PositionView()
    {
        ModelRig::host.audioRunning = true;
        Store({{kStart, 0.25f},
               {kEnd, 0.75f},
               {kLock, 0},
               {kGridSize, GridSize::Eighth},
               {kPosition.Bool(PositionParam::LeftRightLock), 0}});
        pView = new UI::PositionView(frame, nullptr, "Position View", &model, UI::PositionView::kRightSide);
        pContainer = new UI::PositionViewContainer(frame, nullptr, "Container", pView, nullptr);
    }

    UI::Point X(int x) const { return At(pView, x, 30); }

    void Choose(const char* item, int x = 100)
    {
        platform.menuAnswers = {item};
        RightClick(X(x));
    }

    UI::PositionView* pView = nullptr;
    UI::Window* pContainer = nullptr;
};

TEST_F(PositionView, HandlesSnapToTheGridUnlessCtrlIsHeld)
{
    // Between the handles and unlocked, a press takes hold of nothing.
    Drag(X(100), X(120));
    EXPECT_TRUE(Changed({}));
    // 20 pixels left of 0.75 is about 0.646, which snaps to 0.625 on the grid of eighths.
    Drag(X(157), X(137));
    EXPECT_TRUE(Changed({{kEnd, 0.625f}}));
    Drag(X(51), X(390));
    EXPECT_TRUE(Changed({{kStart, 1.0f}}));

    // Now the end is the left handle.
    Drag(X(125), X(115), UI::Modifier::kCommand);
    // No snapping here: the end moves by exactly the 10 pixels dragged, wherever in the handle the
    // press fell.
    EXPECT_TRUE(Changed({{kEnd, 0.625f - 10.0f / 193}}));
    EXPECT_EQ(frame->GetCapture(), nullptr);
}

TEST_F(PositionView, LockedHandlesMoveTogetherFromAnywhere)
{
    DoubleClick(X(100));
    EXPECT_TRUE(Changed({{kLock, 1}}));

    Press(X(100));
    Move(X(200));
    // 100 pixels is about 0.518. The start goes to 0.768 and snaps to 0.75, while the end would
    // pass 1 and stops there.
    EXPECT_TRUE(Changed({{kStart, 0.75f}, {kEnd, 1.0f}}));
    Move(X(76));
    Release(X(76));
    // Measured from the press and not from the last move: 24 pixels left of it is about -0.124, so
    // the range gets its full width of 0.5 back.
    EXPECT_TRUE(Changed({{kStart, 0.125f}, {kEnd, 0.625f}}));
}

TEST_F(PositionView, TheMenuEditsTheRange)
{
    Choose("Flip Range");
    EXPECT_TRUE(Changed({{kStart, 0.75f}, {kEnd, 0.25f}}));
    Choose("Full Range");
    // The range was flipped before, and filling the bar keeps that direction.
    EXPECT_TRUE(Changed({{kStart, 1}, {kEnd, 0}}));
    Choose("Lock at Value", 85);
    // x 85 is about 0.399, and the nearest eighth is 0.375. Both ends go there and lock.
    EXPECT_TRUE(Changed({{kStart, 0.375f}, {kEnd, 0.375f}, {kLock, 1}}));
    Choose("Locked");
    EXPECT_TRUE(platform.menus.back().front().bChecked);
    EXPECT_TRUE(Changed({{kLock, 0}}));

    // The container goes away while the menu is still open, and the item chosen then must change
    // nothing.
    platform.whilePromptIsOpen = [this] { delete pContainer; };
    Choose("Full Range");
    EXPECT_TRUE(Changed({}));
}

TEST_F(PositionView, WildStoredValuesAreShownAtTheEdges)
{
    EXPECT_EQ(Pixel(X(56)), 0x00B4FFu);
    EXPECT_EQ(Pixel(X(152)), 0x8DF569u);

    Store({{kStart, 0}, {kEnd, 1}, {kGridSize, GridSize::SixtyFourth}});
    const auto wholeBar = Pixels();
    for (const float start : {-1e30f, std::numeric_limits<float>::quiet_NaN()})
    {
        // Minus 1e30 and NaN must look like 0, 1e30 like 1, and a grid index beyond the list like
        // SixtyFourth.
        Store({{kStart, start}, {kEnd, 1e30f}, {kGridSize, 4e9f}});
        EXPECT_EQ(Pixels(), wholeBar);
    }
}

TEST_F(PositionView, ARepeatFlashesOnceAndAnIdleMeterRepaintsNothing)
{
    Store({{kPosition.Bool(PositionParam::Active), 1},
           {kStart, 0.5f},
           {kEnd, 0.5f},
           {kPosition.Choice(PositionParam::MovementMode), MovementMode::Slider}});
    // The start and end lines share x 104, so at x 120 a change of colour comes from the flash and
    // not from a line.
    const uint32_t dark = Pixel(X(120));
    Testing::EngineRig audio(top);
    audio.NoteOn(0, kSlot);

    // A meter reports on the block before.
    audio.RunTo(1024);
    EXPECT_NE(Pixel(X(120)), dark);
    audio.RunTo(1536);
    EXPECT_EQ(Pixel(X(120)), dark);
    audio.RunTo(2048);
    EXPECT_TRUE(Paint().empty());

    delete pContainer;
    // Running on after the view is gone shows that it left no meter command behind.
    audio.RunTo(4096);
    EXPECT_TRUE(ModelRig::host.liveCommands.empty());
}

TEST_F(PositionView, TheMarkerTravelsAlongTheCurve)
{
    // Both range lines have less red than 200 (0x00 and 0x8D), so neither can pass for the marker.
    const auto markerIsAt = [this](int x) { return UI::RedOf(Pixel(At(pView, x, pView->GetHeight() / 2))) > 200; };
    EXPECT_FALSE(markerIsAt(104));
    model.sigGestureProgressChanged(0.5f);
    EXPECT_TRUE(markerIsAt(104));

    Store({{kPosition.Float(PositionParam::NormalizedRightAlpha), 2.0f}});
    // x 81 is about 0.375, a quarter of the way from start to end, although the progress is still
    // a half.
    EXPECT_TRUE(markerIsAt(81));
    pContainer->SetEnabled(false);
    EXPECT_FALSE(markerIsAt(81));
}

} // namespace
