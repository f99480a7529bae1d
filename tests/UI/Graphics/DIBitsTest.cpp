/*
 * Covers the pixel storage and the images made from it: row padding, odd sizes, tinting,
 * mirroring, turning and deferred creation. The pixels are written in reading order and compared
 * as flat lists, which leave out the padding between rows. Every operation gives a new image, or
 * none when it was given none.
 */
#include "UI/Graphics/DIBits.h"

#include "Support/UI/Pixels.h"
#include "UI/Graphics/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

TEST(PixelBuffer, RowsArePaddedToSixteenPixels)
{
    // The stride is the width rounded up to a multiple of 16, so 17 gives 32 and 500 gives 512; a
    // negative width counts as 0.
    for (const auto& [width, stride] : {std::pair{-1, 0}, {0, 0}, {1, 16}, {16, 16}, {17, 32}, {500, 512}})
    {
        const PixelBuffer buffer({width, 2});
        EXPECT_EQ(buffer.GetStride(), stride);
        // The count takes in the padding, so a new buffer is zero throughout.
        EXPECT_EQ(std::ranges::count(buffer.GetPixels(), 0u), 2 * stride);
    }
}

TEST(DIBits, SizesWithoutAreaGiveTheEmptyImageOrOnePixel)
{
    EXPECT_EQ(DIBits::Create({-5, 10})->GetSize(), kNoSize);
    // Unlike Create, a filled image falls back to a single pixel of its colour.
    for (const Size& size : {Size{0, 5}, Size{-3, 4}})
        EXPECT_EQ(PixelsOf(DIBits::CreateFilled(size, 7)->View()), Pixels{7});
    // Whether there is alpha depends on the top byte of the colour, and 0x01 is already enough.
    EXPECT_FALSE(DIBits::CreateFilled({1, 1}, 0x00FFFFFF)->HasAlpha());
    EXPECT_TRUE(DIBits::CreateFilled({1, 1}, 0x01000000)->HasAlpha());
}

TEST(DIBits, TintingKeepsAlphaAndFollowsTheStride)
{
    PixelBuffer buffer({1, 2});
    buffer.View().At(0, 0) = 0xFF111111;
    // In an image one pixel wide, this pixel is stored 16 places after the first, so a loop that
    // ignores the stride would miss it.
    buffer.View().At(0, 1) = 0x80222222;
    const auto pImage = DIBits::FromPixelBuffer(buffer);

    EXPECT_EQ(pImage->GetStride(), 16);
    // The 0x12 of the tint is dropped and each pixel keeps its own alpha. With two levels, 0x80
    // falls to 0 while 0xFF stays.
    EXPECT_EQ(PixelsOf(DIBits::Colorized(pImage, 0x12ABCDEF)->View()), (Pixels{0xFFABCDEF, 0x80ABCDEF}));
    EXPECT_EQ(PixelsOf(DIBits::Colorized(pImage, 0x12ABCDEF, DIBits::AlphaLevels::Two)->View()),
              (Pixels{0xFFABCDEF, 0x00ABCDEF}));
    EXPECT_EQ(pImage->GetPixel(0, 1), 0x80222222);
}

TEST(DIBits, MirrorsAndTurns)
{
    using enum DIBits::Mirror;
    // The rows are 1 2 3 and 4 5 6, so each value tells where its pixel came from.
    const auto pImage = MakeImage(3, {1, 2, 3, 4, 5, 6}, true);
    EXPECT_EQ(PixelsOf(DIBits::Mirrored(pImage, None)->View()), (Pixels{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(PixelsOf(DIBits::Mirrored(pImage, Horizontal)->View()), (Pixels{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(PixelsOf(DIBits::Mirrored(pImage, Vertical)->View()), (Pixels{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(PixelsOf(DIBits::Mirrored(pImage, Both)->View()), (Pixels{6, 5, 4, 3, 2, 1}));

    const auto pTurned = DIBits::Rotated(pImage, DIBits::Turn::CounterClockwise);
    EXPECT_EQ(pTurned->GetSize(), (Size{2, 3}));
    // Turned to the left, the right-hand column 3 6 becomes the top row; turned to the right, the
    // left-hand column read upwards, 4 1, does.
    EXPECT_EQ(PixelsOf(pTurned->View()), (Pixels{3, 6, 2, 5, 1, 4}));
    EXPECT_EQ(PixelsOf(DIBits::Rotated(pImage, DIBits::Turn::Clockwise)->View()), (Pixels{4, 1, 5, 2, 6, 3}));
    EXPECT_FALSE(DIBits::Rotated(MakeImage(1, {1}), DIBits::Turn::Clockwise)->HasAlpha());
}

TEST(DIBits, AMissingImageStaysMissing)
{
    EXPECT_EQ(DIBits::SizeOf(nullptr), kNoSize);
    EXPECT_FALSE(DIBits::CloneShared(nullptr));
    EXPECT_FALSE(DIBits::Colorized(nullptr, 0));
    EXPECT_FALSE(DIBits::Mirrored(nullptr, DIBits::Mirror::Both));
    EXPECT_FALSE(DIBits::Rotated(nullptr, DIBits::Turn::Clockwise));
}

TEST(DIBits, ADeferredImageKnowsItsSizeAndMakesItsPixelsOnceWhenFirstLookedAt)
{
    int nMade = 0;
    const auto make = [&](Size size) {
        // The comma counts the call first and then returns the image.
        return [&nMade, size] { return ++nMade, DIBits::CreateFilled(size, 0x80ABCDEF); };
    };
    const auto pImage = DIBits::CreateDeferred({2, 1}, make({2, 1}));
    EXPECT_EQ(pImage->GetSize(), (Size{2, 1}));
    EXPECT_EQ(nMade, 0);

    // The copy is taken before any pixels exist, and must share the result with the original:
    // looking at both still makes them once.
    const DIBits copy = *pImage;
    EXPECT_EQ(PixelsOf(copy.View()), (Pixels{0x80ABCDEF, 0x80ABCDEF}));
    EXPECT_TRUE(pImage->HasAlpha());
    EXPECT_EQ(PixelsOf(pImage->View()), PixelsOf(copy.View()));
    EXPECT_EQ(nMade, 1);

    // One maker returns the wrong size, the other nothing. Both images keep the size they
    // announced and are filled with zeros, which count as having alpha.
    for (const auto& pWrong : {DIBits::CreateDeferred({3, 1}, make({2, 1})),
                               DIBits::CreateDeferred({1, 1}, [] { return shared_ptr<DIBits>(); })})
    {
        EXPECT_EQ(pWrong->GetRect(), Rect::FromSize(pWrong->GetSize()));
        EXPECT_EQ(std::ranges::count(PixelsOf(pWrong->View()), 0u), pWrong->GetWidth());
        EXPECT_TRUE(pWrong->HasAlpha());
    }
}
