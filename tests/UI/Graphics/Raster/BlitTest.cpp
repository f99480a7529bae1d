/*
 * Compares the blitting routines with plain arithmetic. BlendByChannel is the slow reference for
 * the image blend, tried with all 65536 pairs of pixel alpha and overall alpha. The other tests
 * use small images with worked results for clipping, dithering and targets that carry alpha of
 * their own.
 */
#include "UI/Graphics/Raster/Blit.h"

#include "Support/UI/Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace UI;
using namespace UI::Raster;
using namespace Testing;

namespace
{

uint32_t BlendByChannel(uint32_t source, uint32_t target, uint32_t weight)
{
    // The ends must be exact: at weight 255 the formula would turn white over black into (255 *
    // 255 + 128) / 256 = 254. They also keep the top byte as it is.
    if (weight == 0 || weight == 255)
        return weight ? source : target;
    const auto mix = [&](auto channel) {
        return (channel(source) * weight + channel(target) * (255 - weight) + 128) / 256;
    };
    return MakeColor(255, mix(RedOf), mix(GreenOf), mix(BlueOf));
}

} // namespace

TEST(Blit, MatchesThePlainFormulaForEveryPairOfAlphas)
{
    std::mt19937 random(1);
    Pixels source(256);
    Pixels target(256);
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
    {
        Pixels expected;
        for (uint32_t own = 0; own < 256; ++own)
        {
            source[own] = WithAlpha(random(), own);
            target[own] = random();
            // The pixel's own alpha scales the overall one: 128 under 128 gives 64.25, so a weight
            // of 64.
            expected.push_back(BlendByChannel(source[own], target[own], std::lrint(own * 0.0039215698f * alpha)));
        }

        // One column too, so that wholly clear and wholly opaque rows occur.
        for (const int width : {256, 1})
        {
            // Made afresh for each width, since the blit changes its target.
            const auto pTarget = MakeImage(width, target);
            BlitImageToImage(*MakeImage(width, source, true), *pTarget, {.m_source = pTarget->GetRect()}, alpha);
            ASSERT_EQ(PixelsOf(pTarget->View()), expected) << alpha;
        }
    }
}

TEST(Blit, AnImageWithoutAlphaIsCopiedUnlessItIsFaded)
{
    const auto pSource = MakeImage(2, {0x00123456, 0xFFFFFFFF});
    const auto pTarget = MakeImage(2, {1, 0});
    BlitImageToImage(*pSource, *pTarget, {.m_source = pSource->GetRect()}, 128);
    // When faded, a pixel's top byte still counts although the image has no alpha: 0x00 leaves the
    // target at 1, and 0xFF gives half white.
    EXPECT_EQ(PixelsOf(pTarget->View()), (Pixels{1, 0xFF808080}));
    BlitImageToImage(*pSource, *pTarget, {.m_source = pSource->GetRect()}, kOpaque);
    EXPECT_EQ(PixelsOf(pTarget->View()), PixelsOf(pSource->View()));
}

TEST(Blit, ASourceRectangleThatOverhangsMovesTheDestination)
{
    // Cutting 10 columns off the left moves the destination from 5 to 15, and the clip at 20
    // leaves 6 columns. Destination row -2 drops two source rows, so the source starts at row 2
    // and ends at its last, 7.
    const BlitRects rects = ClipBlitRects({{-10, 9, 0, 49}, {5, -2}, Rect{0, 20, 0, 99}}, {30, 8}, {100, 100});
    EXPECT_EQ(rects.m_destination, (Rect{15, 20, 0, 5}));
    EXPECT_EQ(rects.m_source, (Rect{0, 5, 2, 7}));
}

TEST(Blit, DitherIsRepeatableAndMovesChannelsByOneStepAtMost)
{
    const auto pSource = DIBits::CreateFilled({64, 1}, 0x81FF0081);
    const auto dither = [&] {
        PixelBuffer buffer({64, 1});
        BlitImageToBufferDither(*pSource, buffer, {.m_source = pSource->GetRect()}, 0);
        return PixelsOf(buffer.View());
    };

    const Pixels pixels = dither();
    EXPECT_EQ(pixels, dither());
    // Red 255 at alpha 0x81 is 0x81 over a blank buffer, and dithering takes some pixels down to
    // 0x80.
    EXPECT_EQ(std::ranges::min(pixels), 0xFF800041);
    EXPECT_EQ(std::ranges::max(pixels), 0xFF810041);
}

TEST(Blit, LayerAndOverKeepTrackOfTheDestinationsAlpha)
{
    const auto pSource = MakeImage(4, {0x00FF0000, 0x40FF0000, 0x80FF0000, 0xFFFF0000});
    const auto pLayer = MakeImage(4, Pixels(4, 0x900000FF));
    BlitLayer(pSource->View(), pLayer->View(), SourceAlpha::Use, kOpaque);
    // The layer ends with the larger of the two alphas, and source alpha 0x80 already replaces the
    // colour completely.
    EXPECT_EQ(PixelsOf(pLayer->View()), (Pixels{0x900000FF, 0x9080007E, 0x90FF0000, 0xFFFF0000}));

    const auto pOver = MakeImage(4, {0x800000FF, 0x000000FF, 0x800000FF, 0x800000FF});
    BlitOver(pSource->View(), pOver->View());
    // Here the alphas combine: 0x80 over 0x80 gives 128 + 128 * 127 / 255, or 0xC0, with two
    // thirds red and one third blue.
    EXPECT_EQ(PixelsOf(pOver->View()), (Pixels{0x800000FF, 0x40FE0000, 0xC0A90055, 0xFFFF0000}));
}
