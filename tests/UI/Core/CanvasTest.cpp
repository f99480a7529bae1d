/*
 * Checks what a canvas manages for its frames: fonts, palette, input blocking and the choice of
 * the main view. The fixture already has an open frame, so the font test builds a desktop of its
 * own to see the table before the first frame.
 */
#include "FrameFixture.h"
#include "UI/Core/Palette.h"

using namespace UI;
using namespace Testing;

using Canvases = FrameFixture;

TEST(Canvas, TheFirstFrameFillsAnEmptyFontTable)
{
    Desktop desktop;
    Canvas& canvas = desktop.canvas;
    EXPECT_EQ(canvas.GetFont(), nullptr);

    const Frame frame(&canvas, {}, nullptr, {}, "frame", {});
    Font* pDefault = canvas.GetFont();
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(canvas.GetFont(2, Canvas::FontMatch::Exact), pDefault);
    EXPECT_EQ(canvas.GetFont(3, Canvas::FontMatch::Exact), nullptr);
    EXPECT_EQ(canvas.GetFont(3), pDefault);

    canvas.SetFont(5, std::make_shared<Font>(FontDescription{}));
    // With slot 5 set by hand, slot 3 no longer falls back to the default font.
    EXPECT_EQ(canvas.GetFont(3), nullptr);
}

TEST_F(Canvases, WindowsReadTheThemeAndFindNothingWithoutAPalette)
{
    auto* pWindow = Make("a");
    canvas.SetPaletteColor("Ink", 0xFF123456);
    EXPECT_EQ(pWindow->GetPaletteColor("Ink"), checked_uint(0xFF123456));

    canvas.SetPalette(nullptr);
    canvas.SetPaletteColor("Ink", 1);
    EXPECT_FALSE(pWindow->GetPaletteColor("Ink").IsValid());
}

TEST_F(Canvases, AnInputBlockRestoresOnlyWhatItBlocked)
{
    const auto pKept = OpenSecondWindow();
    const auto pDisabled = OpenSecondWindow();
    auto pDying = OpenSecondWindow();
    // Disabled before the block begins, so it must still be disabled afterwards.
    pDisabled->GetFrame()->SetInputEnabled(false);
    frame->SetRootWindow(Make("root"));
    {
        const Canvas::InputBlock block(&canvas, pKept->GetFrame());
        EXPECT_FALSE(Press({1, 1}) || KeyDown('A'));
        EXPECT_TRUE(pKept->GetFrame()->IsInputEnabled());
        // This window dies while its frame is blocked, and the end of the block must cope with
        // that.
        pDying.reset();
    }
    EXPECT_TRUE(Press({1, 1}));
    EXPECT_FALSE(pDisabled->GetFrame()->IsInputEnabled());
}

TEST_F(Canvases, TheMainViewIsTheActiveOneOnlyIfThatIsOurs)
{
    const auto pSecond = OpenSecondWindow();
    platform.MakeKeyWindow(pSecond->GetNativeView());
    EXPECT_EQ(canvas.GetMainView(), pSecond->GetNativeView());
    // This view belongs to no frame of the canvas, so the answer falls back to the fixture's own
    // host.
    platform.MakeKeyWindow(FakePlatform::kHostView);
    EXPECT_EQ(canvas.GetMainView(), host->GetNativeView());
}
