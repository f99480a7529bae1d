/*
 * Compares cursors with one another, reads the pixels of their images and shows cursors on a fake
 * platform. A cursor is made from a type and a variant, or from a name, a size and two bit planes.
 * Where no image can be had, the result must equal a default cursor or the plain form of its type.
 */
#include "Support/UI/FakePlatform.h"
#include "UI/Native/CursorImage.h"

#include <gtest/gtest.h>

using namespace UI;

TEST(Cursor, WhatHasNoImageFallsBack)
{
    const auto unknown = static_cast<Cursor::Variant>(5);
    EXPECT_EQ(Cursor(CursorType::Named), Cursor());
    EXPECT_EQ(Cursor(CursorType::Wand, unknown).GetType(), CursorType::Arrow);
    EXPECT_EQ(Cursor(CursorType::SelectRows, unknown).GetImage(), Cursor(CursorType::Hand).GetImage());
    EXPECT_NE(Cursor(CursorType::IBeam), Cursor(CursorType::IBeam, Cursor::Variant::Minus));
    EXPECT_EQ(Cursor("Short planes", {8, 8}, {}, {}, {}), Cursor());
}

TEST(Cursor, MarksAreWhiteWithABlackShadow)
{
    const auto pixel = [](Cursor::Variant variant, int x, int y) {
        const CursorImage* pImage = Cursor(CursorType::SelectRows, variant).GetImage();
        // Pixels lie row by row, so (12, 10) is at 10 * width + 12; at() throws for an index past
        // the end.
        return pImage->pixels.at(y * pImage->size.m_xWidth + x);
    };
    EXPECT_EQ(pixel(Cursor::Variant::Plus, 12, 10), kWhite);
    EXPECT_EQ(pixel(Cursor::Variant::Plus, 13, 15), kBlack);
    EXPECT_EQ(pixel(Cursor::Variant::Minus, 12, 10), 0u);
    EXPECT_EQ(pixel(Cursor::Variant::Minus, 10, 12), kWhite);
    EXPECT_EQ(pixel(Cursor::Variant::Plain, 10, 12), 0u);
}

TEST(Cursor, ANameKeepsItsFirstImage)
{
    const uint8_t mask[] = {0b00111111};
    const uint8_t image[] = {0b10100000};
    const Cursor first("Pair", {8, 1}, {}, mask, image);
    // The highest bit is the leftmost pixel. Where the mask bit is 0, image bit 1 gives white and
    // 0 gives black; a set mask bit leaves 0, even over the third image bit.
    EXPECT_EQ(first.GetImage()->pixels, (std::vector<uint32_t>{kWhite, kBlack, 0, 0, 0, 0, 0, 0}));
    // Swapped planes change nothing, because the name is already taken.
    EXPECT_EQ(Cursor("Pair", {8, 1}, {}, image, mask).GetImage()->pixels, first.GetImage()->pixels);
    EXPECT_NE(Cursor("Other", {8, 1}, {}, mask, image), first);
}

TEST(ScopedCursor, ShowsAndRestoresAnyCursorButTheBusyOne)
{
    Testing::FakePlatform platform;
    const Cursor hand(CursorType::OpenHand);
    {
        const ScopedCursor outer(hand);
        {
            const ScopedCursor busy{Cursor(CursorType::Busy)};
        }
        EXPECT_EQ(platform.cursor, hand);
    }
    EXPECT_EQ(platform.cursor, Cursor());
}
