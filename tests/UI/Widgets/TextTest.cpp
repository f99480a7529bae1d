/*
 * Measures and paints a text widget in a block font whose characters are 6 wide and 12 high, so
 * sizes can be worked out by counting characters. Screen pixels are compared with the colors set
 * on the widget, and indices into the text count bytes, not characters.
 */
#include "UI/Widgets/Text.h"

#include "Support/UI/Pixels.h"
#include "Support/UI/UIRig.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

TEST(Text, IsAlwaysAsLargeAsItsText)
{
    UIRig ui;
    auto* pText = new Text(ui.frame, nullptr, "Text", "abc", {.m_position = Point{5, 6}});
    EXPECT_EQ(pText->GetGeometry(), Rect::FromXYWH(5, 6, 18, 12));
    // The new position is taken, but the size asked for gives way to that of the text.
    pText->SetGeometry(7, 8, 99, 99);
    EXPECT_EQ(pText->GetGeometry(), Rect::FromXYWH(7, 8, 18, 12));
    EXPECT_EQ(ui.Pixel({7, 10}), RGBOf(kWhite));

    pText->SetText("abc");
    // Setting the same text again must not cause a repaint.
    EXPECT_TRUE(ui.Paint().empty());
    pText->SetText("");
    EXPECT_EQ(pText->GetSize(), (Size{0, 12}));
    EXPECT_EQ(ui.Pixel({7, 10}), 0u);
}

TEST(Text, AShadowToTheLeftPushesTheTextWhetherPreRenderedOrNot)
{
    UIRig ui({20, 20});
    auto* pText = new Text(ui.frame, nullptr, "Text", "a");
    pText->SetShadow(0x00FF00, {-2, 3});
    EXPECT_EQ(pText->GetSize(), (Size{8, 15}));

    // The shadow reaches 2 to the left, so the text starts at x 2 and the shadow at x 0. The last
    // entry changes the color while pre-rendering is on, which a picture kept from before would
    // not show.
    for (const auto& [bPreRendered, color] : {std::pair{false, 0x112233u}, {true, 0x112233u}, {true, 0x445566u}})
    {
        pText->SetPreRendered(bPreRendered);
        pText->SetColor(color);
        const auto pScreen = MakeImage(20, ui.Pixels());
        EXPECT_EQ(BoundsOf(pScreen->View(), color), ScopedBlockFont::kBlock.Offset({2, 0}));
        EXPECT_EQ(BoundsOf(pScreen->View(), 0x00FF00), ScopedBlockFont::kBlock.Offset({0, 3}));
    }
}

TEST(Text, TheBevelFadesInwardsToTheBackgroundsAlpha)
{
    UIRig ui;
    (new Text(ui.frame, nullptr, "Text", "   "))->SetBackground(0x800000FF, 4);
    // An outline of weight w over black leaves w - 1 of 255.
    EXPECT_EQ(PixelsOf(MakeImage(400, ui.Pixels())->View().Crop({0, 4, 6, 6})), (Pixels{238, 206, 175, 143, 128}));
}

TEST(Text, ElidesAndPlacesTheCaretBetweenWholeCharacters)
{
    UIRig ui;
    auto* pText = new Text(ui.frame, nullptr, "Text", "aéb");
    // The caret goes past a character from its middle on: x 3 of 6 gives 1. The accented letter
    // takes two bytes, so the index after it is 3.
    for (const auto& [x, index] : {std::pair{-5, 0u}, {2, 0u}, {3, 1u}, {8, 1u}, {9, 3u}, {99, 4u}})
        EXPECT_EQ(pText->GetCharIndexAt(x), checked_uint(index)) << x;
    // The result must be narrower than the width given: six characters measure 36, pass at 37 and
    // are cut at 36. The dots remain even when there is no room.
    for (const auto& [width, elided] : {std::pair{37, "éééééé"}, {36, "éé..."}, {25, "é..."}, {0, "..."}})
        EXPECT_EQ(pText->ElideText("éééééé", width), elided);

    pText->SetText({});
    EXPECT_FALSE(pText->GetCharIndexAt(0).IsValid());
}
