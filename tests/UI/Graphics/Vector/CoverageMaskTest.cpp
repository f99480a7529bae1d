/*
 * Tests the coverage mask, which collects shapes as values from 0 to 255 and later turns them into
 * a bitmap or lays them over an image or context in one colour. The helpers read the mask through
 * ToBitmap, whose alpha is the coverage, so areas can be compared with geometry. Shapes add to
 * what the mask already holds, which is why tests call Clear between unrelated ones. The last test
 * covers AAPainter, which draws through to a context.
 */
#include "UI/Graphics/Vector/CoverageMask.h"

#include "Support/UI/Pixels.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Graphics/Vector/AAPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

using namespace UI;
using namespace Testing;

namespace
{

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

uint8_t CoverageAt(const CoverageMask& mask, int x, int y)
{
    return AlphaOf(mask.ToBitmap(0)->GetPixel(x, y));
}

// Sums partial coverage as fractions, giving an area in pixels. The default rectangle is larger
// than the masks here, and Crop cuts it to the bitmap.
double CoveredArea(const CoverageMask& mask, const Rect& within = {0, 999, 0, 999})
{
    double area = 0;
    for (const uint32_t pixel : PixelsOf(mask.ToBitmap(0)->View().Crop(within)))
        area += AlphaOf(pixel) / 255.0;
    return area;
}

} // namespace

TEST(CoverageMask, ArcsAndSlicesRunCounterclockwiseFromTheRight)
{
    const Arc quarter{{20, 20}, 16, 0, kQuarterTurn};
    CoverageMask mask("Test", {40, 40});
    mask.StrokeArc(quarter, 2);
    // Arc length times width is 16 * 1.571 * 2, about 50.3. The quarter lies right of and above
    // the centre, and the equal total below shows that nothing lands elsewhere.
    EXPECT_NEAR(CoveredArea(mask, {20, 39, 0, 19}), 16 * kQuarterTurn * 2, 1.0);
    EXPECT_NEAR(CoveredArea(mask), 16 * kQuarterTurn * 2, 1.0);

    mask.Clear();
    mask.FillPie(quarter);
    EXPECT_NEAR(CoveredArea(mask, {20, 39, 0, 19}), 16 * 16 * kQuarterTurn / 2, 2.0);
    EXPECT_EQ(CoverageAt(mask, 18, 21), 0);
    // The extra point moves the tip of the slice from the centre to (10, 30), which brings (18,
    // 21) inside.
    mask.FillPie(quarter, PointF{10, 30});
    EXPECT_EQ(CoverageAt(mask, 18, 21), 255);
}

TEST(CoverageMask, CirclesCoverTheirArea)
{
    CoverageMask mask("Test", {40, 40});
    mask.StrokeCircle({{20, 20}, 10}, {.m_width = 2});
    EXPECT_NEAR(CoveredArea(mask), 40 * std::numbers::pi, 1.5);
    mask.Clear();
    mask.FillCircle({{20, 20}, 10});
    EXPECT_NEAR(CoveredArea(mask), 100 * std::numbers::pi, 3.0);
}

TEST(CoverageMask, FurtherContoursCutHolesUnlessTheyAreUneven)
{
    const std::array<float, 4> x{0, 10, 10, 0}, y{0, 0, 10, 10}, holeX{2, 2, 4, 4}, holeY{2, 4, 4, 2};
    // Four x values but three y values make this contour uneven. As the outline it stops the whole
    // shape; as a hole it is skipped.
    const Contour uneven{x, std::span(y).first(3)};
    CoverageMask mask("Test", {20, 20});
    mask.FillPolygons(uneven, std::array{Contour{x, y}}, {0, 19, 0, 19});
    EXPECT_EQ(CoveredArea(mask), 0);
    mask.FillPolygons({x, y}, std::array{uneven, Contour{holeX, holeY}}, {-5, 7, -5, 99});
    // The rectangle's inclusive right edge at 7 leaves 8 of the 10 columns, and the 2 x 2 hole
    // takes away 4.
    EXPECT_EQ(CoveredArea(mask), 8 * 10 - 4);
}

TEST(CoverageMask, StrokesTakeValueGammaAndDashes)
{
    const std::array<float, 2> x{0, 110}, y{1, 1};
    CoverageMask mask("Test", {110, 2});
    mask.StrokeLine(100, {0, 1}, {110, 1}, 2);
    EXPECT_EQ(CoverageAt(mask, 5, 0), 100);

    mask.Clear();
    mask.StrokePolyline({x, y}, {.m_width = 1, .m_gamma = 2});
    // A width of 1 around y = 1 covers half of row 0, and gamma 2 squares that: 0.25 * 255 is
    // about 64.
    EXPECT_EQ(CoverageAt(mask, 5, 0), 64);

    mask.Clear();
    mask.StrokeDashedPolyline({x, y}, {.m_width = 2}, {.m_dashLength = 10, .m_gapLength = 10, .m_bFit = true});
    EXPECT_NEAR(CoveredArea(mask, {0, 19, 0, 0}), 10.909, 0.01);
}

TEST(CoverageMask, DegenerateShapesDrawNothing)
{
    const std::array<float, 2> x{0, 9}, y{1, 1};
    CoverageMask mask("Test", {10, 10});
    mask.StrokeArc({{5, 5}, 4, NAN, 1}, 2);
    mask.FillPie({{5, 5}, 4, 0, INFINITY});
    mask.FillPolygon({});
    // A dash pattern of no length would never advance along the line.
    mask.StrokeDashedPolyline({x, y}, {}, {.m_dashLength = 0, .m_gapLength = 0});
    EXPECT_EQ(CoveredArea(mask), 0);

    CoverageMask empty("Test", {-1, 0});
    empty.FillCircle({{0, 0}, 5});
    EXPECT_EQ(CoveredArea(empty), 0);
}

TEST(CoverageMask, ToBitmapReusesAnImageOfItsOwnSize)
{
    CoverageMask mask("Test", {3, 1});
    // The corners may come in any order and may overhang. Both are inclusive, so columns 1 and 2
    // are covered here.
    mask.FillRect({9, 9}, {1, -9});
    auto pImage = MakeImage(3, {7, 7, 7});
    const DIBits* pOriginal = pImage.get();
    // Coverage replaces the colour's top byte, and the pixel outside the rectangle keeps its 7.
    EXPECT_EQ(mask.ToBitmap(0x12ABCDEF, Rect{0, 1, 0, 0}, pImage).get(), pOriginal);
    EXPECT_EQ(PixelsOf(pImage->View()), (Pixels{0x00ABCDEF, 0xFFABCDEF, 7}));
    EXPECT_TRUE(pImage->HasAlpha());

    pImage = MakeImage(1, {7});
    // An image of another size is exchanged for a new one through the same pointer.
    mask.ToBitmap(0, {}, pImage);
    EXPECT_EQ(pImage->GetSize(), mask.GetSize());
}

TEST(CoverageMask, CompositesOnlyWhereItMeetsTheTarget)
{
    CoverageMask mask("Test", {4, 4});
    // Covers columns 1 to 3 and rows 0 to 3. With origin (-2, -3) just the bottom row's last two
    // pixels reach the context, and with (2, 2) just the top left one.
    mask.FillRect({1, 0}, {3, 3});
    const auto pImage = MakeImage(2, {kBlack, kBlack});
    mask.CompositeOntoImage(0x80FF0000, pImage);
    EXPECT_EQ(PixelsOf(pImage->View()), (Pixels{kBlack, 0xFF800000}));

    MemoryDrawContext dc("Test");
    dc.SetSize({4, 3});
    dc.SetOrigin({-2, -3});
    mask.CompositeOntoContext(dc, kWhite);
    dc.SetOrigin({2, 2});
    mask.CompositeOntoContextLayer(dc, 0xFF);
    EXPECT_EQ(PictureOf(dc.GetBuffer()->View()), (Picture{"##..", "....", "...#"}));
}

TEST(AAPainter, DrawsInWindowCoordinatesInsideTheClipEvenFromANegativeOrigin)
{
    MemoryDrawContext dc("Test");
    dc.SetSize({5, 4});
    dc.SetOrigin({-10, -20});
    dc.SetClipRect({0, 3, 0, 2});
    AAPainter painter("Test", dc);
    // The mask spans drawing coordinates from 0 to the far edge of the surface, so the negative
    // origin adds to it: 5 + 10 by 4 + 20.
    EXPECT_EQ(painter.GetSize(), (Size{15, 24}));

    painter.FillRect({11, 20}, {0, 0}, 0xFF112233);
    // The huge ends must be cut without losing the line. It covers x 12 to 14, which the origin
    // moves to columns 2 and 3.
    painter.StrokeLine(kWhite, {13, -1e9f}, {13, 1e9f}, 2);
    EXPECT_EQ(dc.GetBuffer()->GetPixel(0, 0), 0xFF112233);
    EXPECT_EQ(PictureOf(dc.GetBuffer()->View()), (Picture{"####.", "..##.", "..##.", "....."}));

    painter.Clear();
    // Clear paints just the clip, 4 columns by 3 rows, in black.
    EXPECT_EQ(std::ranges::count(dc.GetBuffer()->GetPixels(), kBlack), 12);
}
