/*
 * Draws short lines on a 5 x 3 image and compares the pictures or single columns. Draw takes the
 * line routine as a parameter, so the three routines must share one signature. The clip is far
 * larger than the image, which leaves the image's own bounds to cut the lines.
 */
#include "UI/Graphics/Raster/Line.h"

#include "Support/UI/Pixels.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

namespace
{

constexpr Rect kEverywhere{-99, 99, -99, 99};

shared_ptr<DIBits> Draw(decltype(Raster::DrawLinePlain) draw, const Point& from, const Point& to)
{
    auto pImage = DIBits::Create({5, 3});
    draw(pImage->View(), kEverywhere, from, to, 0xFF, kOpaque);
    return pImage;
}

Pixels ColumnOf(const shared_ptr<DIBits>& pImage, int x)
{
    return PixelsOf(pImage->View().Crop({x, x, 0, 2}));
}

} // namespace

TEST(RasterLine, PlainLinesDependOnTheirDirection)
{
    // At x = 1 and x = 3 the line passes midway between two rows. The tie goes to the row nearer
    // the end point, so swapping the ends moves those pixels.
    EXPECT_EQ(PictureOf(Draw(Raster::DrawLinePlain, {0, 0}, {4, 2})->View()), (Picture{"#....", ".##..", "...##"}));
    EXPECT_EQ(PictureOf(Draw(Raster::DrawLinePlain, {4, 2}, {0, 0})->View()), (Picture{"##...", "..##.", "....#"}));
    EXPECT_EQ(PictureOf(Draw(Raster::DrawLinePlain, {1, 9}, {1, 1})->View()), (Picture{".....", ".#...", ".#..."}));
}

TEST(RasterLine, CoverageFallsOffWithTheDistance)
{
    EXPECT_EQ(ColumnOf(Draw(Raster::DrawLineAA, {0, 1}, {4, 1}), 2), (Pixels{0xFF00008D, 0xFF, 0xFF00008D}));
    // DrawLineDistance ignores the colour and writes grey that darkens towards the line, down to
    // black on it.
    EXPECT_EQ(ColumnOf(Draw(Raster::DrawLineDistance, {0, 1}, {4, 1}), 2), (Pixels{0xFF717171, kBlack, 0xFF717171}));
    // At x = 1 this line passes midway between the first two rows.
    EXPECT_EQ(ColumnOf(Draw(Raster::DrawLineAA, {0, 0}, {4, 2}), 1), (Pixels{0xFF0000E8, 0xFF0000E8, 0xFF000033}));
    // A line of no length still leaves a dot with its two side neighbours.
    EXPECT_EQ(PictureOf(Draw(Raster::DrawLineAA, {2, 1}, {2, 1})->View()), (Picture{".....", ".###.", "....."}));
}
