/*
 * Checks plain scaling and the nine-slice scaling that keeps borders intact. StretchBits is tried
 * with the same samples as a row and as a column. The StretchableBits tests put a small image into
 * the resource cache under a name and build the object from that name, so caching has to come
 * first.
 */
#include "UI/Graphics/StretchBits.h"

#include "Support/UI/Pixels.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Graphics/StretchableBits.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

TEST(StretchBits, AveragesTheSameBlocksAlongEitherAxis)
{
    const std::pair<Pixels, Pixels> cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{10, 20, 30, 99}, {10, 25}},
        {{1, 2}, {1, 1, 2, 2}},
        {{0, 10, 20, 30, 40, 50, 60, 70, 99, 99}, {5, 30, 60}},
        {{0, 0x01010300, 0x80020400, 0}, {0, 0x40020400}},
    };
    for (const auto& [source, expected] : cases)
    {
        for (const bool bRow : {true, false})
        {
            const auto pSource = MakeImage(bRow ? static_cast<int>(source.size()) : 1, source, true);
            const auto pTarget = MakeImage(bRow ? static_cast<int>(expected.size()) : 1, Pixels(expected.size()));
            // Both rectangles overhang their images and are cut to them. The target starts without
            // alpha and takes it over from the source.
            StretchBits(pSource, {-50, 50, -50, 50}, pTarget, {-9, 9, -9, 9});
            EXPECT_EQ(PixelsOf(pTarget->View()), expected);
            EXPECT_TRUE(pTarget->HasAlpha());
        }
    }
}

TEST(StretchableBits, KeepsCornersAndStretchesTheRest)
{
    const auto pSource = MakeImage(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    PNG::CacheBitmap("Test/NineSlice", pSource);
    // Columns 1 and 2 on the left and one on the right stay as they are, as do the top and bottom
    // rows; column 3 and the middle row stretch.
    StretchableBits bits("Test/NineSlice", 2, 1, 1, 1);
    EXPECT_NE(bits.GetBits(), pSource);
    EXPECT_EQ(PixelsOf(bits.GetBits()->View()), PixelsOf(pSource->View()));

    bits.SetSize(3, 4);
    bits.SetWidth(5);
    const auto pStretched = bits.GetBits();
    EXPECT_EQ(PixelsOf(pStretched->View()), (Pixels{1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12}));

    bits.SetSize(5, 4);
    // Width 2 is less than the 2 + 1 border columns, so the request changes nothing and the same
    // image comes back.
    bits.SetSize(2, 4);
    EXPECT_EQ(bits.GetBits(), pStretched);
    EXPECT_EQ(bits.GetSourceSize(), (Size{4, 3}));
}

TEST(StretchableBits, WhatNoSliceCoversIsTransparent)
{
    PNG::CacheBitmap("Test/AllBorder", MakeImage(2, {kWhite, kBlack}));
    // The borders use up both columns, so the third has no source pixel and stays clear.
    StretchableBits bits("Test/AllBorder", 1, 1, 0, 0);
    bits.SetWidth(3);
    EXPECT_EQ(PixelsOf(bits.GetBits()->View()), (Pixels{kWhite, 0, kBlack}));
    EXPECT_TRUE(bits.GetBits()->HasAlpha());
}

TEST(StretchableBits, AMissingResourceGivesTheEmptyImage)
{
    StretchableBits bits("Test/Missing", 1, 1, 1, 1);
    bits.SetSize(10, 10);
    EXPECT_EQ(bits.GetBits()->GetSize(), kNoSize);
    EXPECT_TRUE(bits.GetRect().IsEmpty());
}
