/*
 * Checks how a memory context blends, clips, shifts and keeps its pixels. Small cases compare
 * exact colours or pictures after a few calls. The long random test draws the same shapes into a
 * whole context and into a clipped one with a moved origin, then demands equal pixels inside the
 * clip and none outside. SetSize opens a frame and Present ends it, so drawing and clipping belong
 * between the two.
 */
#include "UI/Graphics/MemoryDrawContext.h"

#include "Support/UI/BlockFont.h"
#include "Support/UI/Pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace UI;
using namespace Testing;

namespace
{

constexpr uint32_t kInk = 0xC86432;
constexpr uint32_t kPaper = 0x204060;

using Drawing = std::function<void(DrawContext&)>;

// Runs one drawing over a single opaque pixel of kPaper and returns what became of it.
uint32_t OnPaper(const Drawing& draw)
{
    MemoryDrawContext dc("Test");
    dc.SetSize({1, 1});
    dc.SetPixel({}, kPaper, kOpaque);
    draw(dc);
    return dc.GetBuffer()->GetPixel(0, 0);
}

} // namespace

TEST(MemoryDrawContext, FillOutlineAndPixelEachBlendInTheirOwnWay)
{
    const Rect pixel{0, 0, 0, 0};
    // Red works out at (200 * 100 + 32 * 155) / 255 = 97.9. The fill and the plain line give 0x61,
    // the outline and the single pixel 0x62, and SetPixel alone also sets the top byte.
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.FillRect(pixel, FillMode::Filled, kInk, 100); }), 0x00614E4Du);
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.FillRect(pixel, FillMode::Outline, kInk, 100); }), 0x00624E4Eu);
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.SetPixel({}, kInk, 100); }), 0xFF624E4Eu);
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.DrawLine({}, {5, 0}, kInk, LineMode::Plain, 100); }), 0x00614E4Du);
    // The colour's top byte is ignored, and an alpha above 255 acts as opaque.
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.FillRect(pixel, FillMode::Filled, 0x77000000 | kInk, 0x1FF); }), kInk);
    EXPECT_EQ(OnPaper([&](auto& dc) { dc.FillRect(pixel, FillMode::Filled, kInk, 0); }), kPaper);
}

TEST(MemoryDrawContext, OutlineBlendsEachPixelOnceAndLosesTheEdgesOutsideTheClip)
{
    MemoryDrawContext dc("Test");
    dc.SetSize({5, 4});
    dc.FillRect({0, 4, 0, 3}, FillMode::Filled, kWhite, kOpaque);
    dc.SetClipRect({1, 4, 0, 3});
    dc.FillRect({0, 3, 0, 2}, FillMode::Outline, kBlack, 128);

    EXPECT_EQ(PictureOf(dc.GetBuffer()->View(), kWhite), (Picture{".###.", "...#.", ".###.", "....."}));
    // A corner blended twice would be darker than 0x808080, so the count of 3 + 1 + 3 shows that
    // each pixel was touched once.
    EXPECT_EQ(std::ranges::count(dc.GetBuffer()->GetPixels(), 0x808080u), 7);
}

TEST(MemoryDrawContext, PixelsSurvivePresentingButNotResizing)
{
    MemoryDrawContext dc("Test");
    dc.SetSize({3, 2});
    dc.Clear();
    dc.Present({}, {});
    dc.SetClipRect({0, 9, 0, 9});
    // After Present the clip stays empty, whatever is set, until SetSize starts the next frame.
    EXPECT_TRUE(dc.GetClipRect().IsEmpty());

    dc.SetSize({3, 2});
    EXPECT_EQ(dc.GetClipRect(), (Rect{0, 2, 0, 1}));
    EXPECT_EQ(PixelsOf(dc.CopyRegion()->View()), Pixels(6, kBlack));
    // Rows are stored wider than the 3 visible pixels, so element 3 is padding, which Clear leaves
    // at zero.
    EXPECT_EQ(dc.GetBuffer()->GetPixels()[3], 0u);

    dc.SetSize({2, 2});
    EXPECT_EQ(PixelsOf(dc.CopyRegion()->View()), Pixels(4, 0));
}

// Repainting by dirty rectangles relies on this.
TEST(MemoryDrawContext, ClipAndOriginOnlyCutAndMoveWhatIsDrawn)
{
    const ScopedBlockFont blockFont;
    const Font font({.m_bUnderline = true});
    const auto pImage = MakeImage(3, {0xFF000011, 0x80000022, 0x00000033, 0x40000044, 0xFF000055, 0xC0000066}, true);
    MemoryDrawContext other("Source");
    other.SetSize({9, 9});
    other.Clear();

    std::mt19937 random(1);
    // Coordinates run from -8 to 21, so shapes overhang the 14 x 14 surface on all sides.
    const auto point = [&] { return Point{static_cast<int>(random() % 30) - 8, static_cast<int>(random() % 30) - 8}; };
    for (int round = 0; round < 200; ++round)
    {
        const Point a = point();
        const Point b = point();
        const Point origin = point();
        const Rect clip = Rect::FromCorners(point(), point());
        const int alpha = round % 2 ? kOpaque : 90;
        const auto draw = [&](DrawContext& dc, const Point& from, const Point& to) {
            dc.FillRect(Rect::FromCorners(from, to), FillMode::Filled, kPaper, alpha);
            dc.FillRect(Rect::FromCorners(from, to), FillMode::Outline, kInk, alpha);
            dc.DrawLine(from, to, kWhite, round % 3 ? LineMode::AntiAliased : LineMode::Plain, alpha);
            dc.DrawContextCopy(other, {-2, 4, 6, 12}, from, SourceAlpha::Ignore, alpha);
            dc.DrawContextCopyAlt(other, {1, 2, 1, 2}, to, SourceAlpha::Use, alpha);
            dc.DrawText(font, from, "ab", kInk, alpha);
            dc.DrawBitmapAlt(*pImage, pImage->GetRect(), from, alpha);
            DIBits::DrawAt(pImage, dc, to, alpha);
            dc.SetPixel(to, kInk, alpha);
        };

        MemoryDrawContext whole("Whole");
        // Drawing before the context has a size must leave no trace in the comparison below.
        draw(whole, a, b);
        whole.SetSize({14, 14});
        draw(whole, a, b);
        MemoryDrawContext clipped("Clipped");
        clipped.SetSize({14, 14});
        clipped.SetOrigin(origin);
        // The clip is in surface coordinates and does not move with the origin, which is why the
        // crops below use it unshifted.
        clipped.SetClipRect(clip);
        // The context adds its origin to what is drawn, so taking it off first lands the shapes on
        // the same pixels as in the whole drawing.
        draw(clipped, a - origin, b - origin);

        const PixelView inside = clipped.GetBuffer()->View().Crop(clip);
        ASSERT_EQ(PixelsOf(inside), PixelsOf(whole.GetBuffer()->View().Crop(clip))) << round;
        // Once the inside is blanked, a remaining pixel must have been drawn outside the clip.
        TransformPixels(inside, [](uint32_t) { return 0u; });
        ASSERT_EQ(std::ranges::max(clipped.GetBuffer()->GetPixels()), 0u) << round;
    }
}
