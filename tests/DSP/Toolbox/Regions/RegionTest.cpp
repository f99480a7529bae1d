/*
 * Covers regions made of polygons in time and frequency: their sample ranges, tests for rectangles
 * and points, storage, text dump, and the slicing into spans. FrameAndTriangle supplies the shape
 * that most tests share, a box with a hole followed by a separate triangle, and its corners
 * explain the expected numbers. Slicing is tested along both axes, because time columns and
 * frequency rows treat spans that end exactly on them by rules of their own.
 */
#include "DSP/Toolbox/Regions/Region.h"

#include "DSP/Toolbox/Regions/LassoPath.h"
#include "DSP/Toolbox/Regions/RegionTimeSlicer.h"
#include "Support/Toolbox/Outlines.h"
#include "Util/Files/ByteStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace DSP;
using namespace Testing;
using Spans = std::vector<Extent>;

PolyRegion FrameAndTriangle()
{
    PolyRegion region = RegionOf({Box({0, 10}, {100, 200})});
    region.AddHole(Box({4, 6}, {140, 160}));
    region.AddPoly({{20, 0}, {30, 0}, {30, 100}, {20, 0}});
    return region;
}

TEST(Region, SampleRangeIsTruncatedAndNeverBeforeFrameZero)
{
    Region region(RegionOf({Box({-5, 99.9}, {0, 50})}));
    EXPECT_EQ(region.GetSampleRange(), (SampleRange{0, 99}));
    region.Translate(100, 50);
    // -5 + 100 = 95 shows that the outline itself keeps its negative start; only the reported
    // range is cut at 0.
    EXPECT_EQ(region.GetSampleRange(), (SampleRange{95, 199}));
    EXPECT_EQ(region.GetFrequencyRange().hi, 100);
    EXPECT_EQ(region.GetGeometry().FindPolyContaining(150, 75), 0u);
    region.Translate(-1000, 0);
    EXPECT_TRUE(region.GetSampleRange().IsEmpty());
    EXPECT_TRUE(Region().GetSampleRange().IsEmpty());
    // An end too large for 64 bits must stop at the highest value instead of wrapping around.
    EXPECT_EQ(Region(RegionOf({Box({0, 1e300}, {0, 1})})).GetSampleRange().Length(), UINT64_MAX);
}

TEST(Region, OnlyOneClosedUprightBoxIsARectangle)
{
    const EdgeLoop box = Box({0, 10}, {0, 4000});
    // 4000 Hz reaches half of 8000 but not half of 8001.
    EXPECT_TRUE(Region(RegionOf({box})).IsFullBandRectangle(8000));
    EXPECT_FALSE(Region(RegionOf({box})).IsFullBandRectangle(8001));
    // The direction in which the corners run doesn't matter, but the next line shows that the
    // closing point must be there.
    EXPECT_TRUE(Region(RegionOf({{box.rbegin(), box.rend()}})).IsRectangle());
    EXPECT_FALSE(Region(RegionOf({{box.begin(), box.end() - 1}})).IsRectangle());
    EXPECT_FALSE(Region(RegionOf({box, box})).IsRectangle());
    // The first poly is an upright box, yet its hole rules it out.
    EXPECT_FALSE(FrameAndTriangle().IsRectangle(0));
    for (const int corner : {1, 2, 3})
    {
        EdgeLoop skewed = box;
        skewed[corner].t += 1e-3;
        EXPECT_FALSE(Region(RegionOf({skewed})).IsRectangle());
    }
}

TEST(Region, PointsAndTimeSpansGoByOuterLoops)
{
    const PolyRegion region = FrameAndTriangle();
    // This point lies inside the hole and still counts as found, because holes are ignored here.
    EXPECT_EQ(region.FindPolyContaining(5, 150), 0u);
    // The slanted side is at 50 Hz at time 25, so 49 is inside and 51 outside.
    EXPECT_EQ(region.FindPolyContaining(25, 49), 1u);
    EXPECT_FALSE(region.FindPolyContaining(25, 51).IsValid());

    const PolyRegion strips =
        RegionOf({Box({20, 30}, {0, 1}), Box({31, 32}, {0, 1}), Box({0, 10}, {0, 1}), Box({5, 20}, {2, 3})});
    // Spans that overlap or just touch, as at 20, become one; the gap from 30 to 31 keeps the last
    // one apart. The result is in order of time whatever the order of the polys.
    EXPECT_EQ(strips.GetTimeSpans(), (Spans{{0, 30}, {31, 32}}));
    EXPECT_TRUE(PolyRegion().GetTimeSpans().empty());
}

TEST(Region, SurvivesAStreamButNoDamageToIt)
{
    const Region region(FrameAndTriangle(), 10);
    Util::ByteStream stream;
    ASSERT_TRUE(region.Write(stream));
    const std::vector<unsigned char> bytes(stream.GetBytes().begin(), stream.GetBytes().end());
    // The 14 vertices are 5 for the box, 5 for its hole and 4 for the triangle, each stored as two
    // doubles. The poly with a hole takes 4 bytes more than the one without.
    ASSERT_EQ(bytes.size(), 13u + 3 * 4 + 14 * 16 + 4 + 12 + 8);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x00\xEA\xA7\x00\x00\x00\x00\x20\x41\x03\x00\x00\x00\x05", 14), 0);

    const auto read = [](std::span<const unsigned char> data) {
        Util::ByteStream source(data);
        return Region::Read(source);
    };
    const auto copy = read(bytes);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Equals(*region.Clone()));
    EXPECT_EQ(copy->GetGeometry().GetBounds(), (RegionBounds{{0, 30}, {0, 200}}));
    copy->SetBlendTime(10.5);
    EXPECT_FALSE(copy->Equals(region));

    // Every shorter piece of the data must be refused, wherever the cut falls.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(read({bytes.data(), size})) << size;

    const std::size_t end = bytes.size();
    // Each entry overwrites four bytes at an offset. The offsets counted from the end fall into
    // the last 24 bytes, the 4 + 12 + 8 of the sum above. The three loops have indices 0 to 2, so
    // 3 is the first that doesn't exist, and 0 already belongs to the first poly.
    const std::pair<std::size_t, std::uint32_t> damages[] = {{0, 1},       {9, ~0u},        {13, ~0u},
                                                             {21, ~0u},    {end - 24, ~0u}, {end - 12, 3},
                                                             {end - 8, 0}, {end - 8, ~0u},  {end - 4, ~0u}};
    for (const auto& [offset, word] : damages)
    {
        std::vector<unsigned char> damaged = bytes;
        std::memcpy(&damaged[offset], &word, sizeof word);
        EXPECT_FALSE(read(damaged)) << offset;
    }
}

TEST(Region, DumpsItsGeometryExactly)
{
    testing::internal::CaptureStdout();
    // The outer loop is listed before the holes, and the loops follow in stored order, even an
    // empty one. Hexadecimal floats lose no bits: 0x1.8p+1 is 1.5 * 2 = 3.
    Region(PolyRegion({{.outer = 1, .holes = {0}}}, {{}, {{1, 2}, {0.5, 3}}})).Dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PolyRegion: \tPoly 0 edgeloops: 1,0\n\t edge loop 0 vertices: \n"
                                                      "\t edge loop 1 vertices: 0x1p+0,0x1p+1 0x1p-1,0x1.8p+1\n");
}

TEST(RegionTimeSlicer, GivesTheSameSpansHoweverTheColumnsAreBatched)
{
    // A column sees what lies just before it: at 0 the box hasn't begun, at 4 the hole hasn't, and
    // at 10 the box is still there.
    const std::vector<TimeColumn> expected{
        {0, {}},         {4, {{100, 200}}}, {5, {{100, 140}, {160, 200}}}, {10, {{100, 200}}}, {15, {}},
        {25, {{0, 50}}}, {31, {}}};
    PolyRegion region = FrameAndTriangle();
    region.AddPoly({{1, 1}, {1, 1}}); // An edge of no length must not stay active.
    const auto slicer = RegionTimeSlicer::Create(region);
    // One slicer serves all rounds, so it must start over when the positions go back from 31 to 0.
    // The first and last rounds include an empty batch.
    for (std::size_t split = 0; split <= expected.size(); ++split)
    {
        std::vector<TimeColumn> columns;
        for (const TimeColumn& column : expected)
            columns.push_back({column.position, {{-1, -1}}});
        slicer->Slice(std::span(columns).first(split));
        slicer->Slice(std::span(columns).subspan(split));
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].spans, expected[i].spans) << "column " << i << ", split " << split;
    }
}

TEST(RegionTimeSlicer, SlicesByFrequencyFromTheTopDown)
{
    // Rows must come in falling order. An edge on the row counts as the sweep from above has it:
    // at 200 the box hasn't begun, at 100 it is still there, and the triangle hasn't.
    TimeColumn rows[] = {{200}, {150}, {100}, {50}};
    SliceRegionByFrequency(FrameAndTriangle(), rows);
    EXPECT_EQ(rows[0].spans, Spans{});
    EXPECT_EQ(rows[1].spans, (Spans{{0, 4}, {6, 10}}));
    EXPECT_EQ(rows[2].spans, (Spans{{0, 10}}));
    EXPECT_EQ(rows[3].spans, (Spans{{25, 30}}));
}

TEST(LassoPath, DropsRepeatsAndBoundsOnlyItsPoints)
{
    LassoPath lasso({{5, 7}, {6, 9}, {6, 9}});
    lasso.AddPointDroppingRepeats({6, 9});
    EXPECT_EQ(lasso.GetLoops(), (std::vector<EdgeLoop>{{{5, 7}, {6, 9}}}));
    // The bounds must not include the origin, as they would if they had started from zeros.
    EXPECT_EQ(lasso.GetBounds(), (RegionBounds{{5, 6}, {7, 9}}));
}

} // namespace
