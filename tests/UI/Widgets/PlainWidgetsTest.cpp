/*
 * Paints plain widgets on a small canvas and checks the resulting pixels, geometry and click
 * handling. Rectangles are written as left, right, top, bottom with both ends included, so {0, 2,
 * 0, 2} is three pixels square. The canvas starts out black, which makes a pixel of 0 mean that
 * nothing was painted there.
 */
#include "Support/UI/Pixels.h"
#include "Support/UI/UIRig.h"
#include "UI/Widgets/Bitmap.h"
#include "UI/Widgets/Box.h"
#include "UI/Widgets/Line.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

TEST(Box, PaintsAnOutlineOrAFillAndALineRunsCornerToCorner)
{
    UIRig ui({7, 3});
    auto* pBox = new Box(ui.frame, nullptr, "Box",
                         {.m_style = FillMode::Outline, .m_color = kWhite, .m_rect = Rect{0, 2, 0, 2}});
    new Line(ui.frame, nullptr, "Line", {.m_rect = Rect{4, 6, 0, 2}, .m_color = kWhite});
    EXPECT_EQ(PictureOf(MakeImage(7, ui.Pixels())->View()), (Picture{"###.#..", "#.#..#.", "###...#"}));

    pBox->SetFilled(true);
    // Switching the style does not repaint by itself; the old picture stands until Invalidate is
    // called.
    EXPECT_EQ(ui.Pixel({1, 1}), 0u);
    pBox->Invalidate();
    EXPECT_EQ(ui.Pixel({1, 1}), RGBOf(kWhite));
}

TEST(Box, APaletteNameOverridesTheColorAndAnUnknownOneHides)
{
    UIRig ui;
    auto* pBox = new Box(ui.frame, nullptr, "Box", {.m_color = kWhite, .m_paletteColor = String("BoxColor")});
    EXPECT_EQ(pBox->GetSize(), (Size{100, 100}));
    // The name is not in the palette yet, and the box stays unpainted instead of falling back to
    // its white m_color.
    EXPECT_EQ(ui.Pixel({5, 5}), 0u);

    ui.canvas.SetPaletteColor("BoxColor", 0x80FF0000);
    pBox->NotifyPaletteChanged(false);
    // Alpha 0x80 over black leaves about half of the red, hence 0x80 in that channel.
    EXPECT_EQ(ui.Pixel({5, 5}), 0x800000u);
}

TEST(BitmapWidget, TakesTheSizeOfItsImageAndReportsClicksOnlyWhenEnabled)
{
    UIRig ui;
    auto* pBitmap = new Bitmap(ui.frame, nullptr, "Bitmap", "UI/png/Nothing.png", {10, 20});
    // Without a picture the bitmap shrinks to a single pixel at its position.
    EXPECT_EQ(pBitmap->GetGeometry(), (Rect{10, 10, 20, 20}));
    EXPECT_EQ(ui.Pixel({10, 20}), 0u);

    pBitmap->SetBitmap(MakeImage(1, {7}));
    pBitmap->SetBitmap(MakeImage(2, {1, 2, 3, 4}));
    // The second image is two pixels wide, so 4 is its lower right corner, one step from the
    // origin at 10,20 both ways.
    EXPECT_EQ(ui.Pixel({11, 21}), 4u);

    auto* pReceiver = new Window(ui.frame, nullptr, "Receiver");
    Object::Connect(pBitmap, "2sigClicked()", pReceiver, "1slotSetFocus()");
    EXPECT_FALSE(ui.Click({11, 21}));
    pBitmap->SetEnabled(true);
    EXPECT_TRUE(ui.Click({11, 21}));
    EXPECT_TRUE(pReceiver->HasFocus());
}
