/*
 * Tests PolygonSweep on random outlines and on small cases worked out by hand. Drawing feeds each
 * combined region back in as the next first operand and, at random points, compares it with
 * even-odd ray casting over the operands' own loops. The hand-made cases go through Combine, and
 * many of them compare only the counts of polys and loops, which tell a hole from an island.
 */
#include "DSP/Toolbox/Sweep/PolygonSweep.h"

#include "DSP/Toolbox/Sweep/SweepDump.h"
#include "Support/Toolbox/Outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

using namespace Testing;
using enum RegionCombineMode;
using Loops = std::vector<EdgeLoop>;

constexpr int kRounds = 150;

/// The oracle: counts the edges that a ray towards later times crosses.
bool IsInside(const EdgeLoop& loop, Vertex point)
{
    bool inside = false;
    // Starting from the last vertex tests the closing edge first, so a loop may be open or may
    // repeat its first vertex. It must not be empty.
    const Vertex* a = &loop.back();
    // An edge counts only if its ends lie on different sides of the point's frequency, a vertex
    // level with the point being below. This counts a shared vertex once and keeps the division
    // from a zero divisor. For a box over 0 to 2 on both axes and the point (1, 1), only the edge
    // at time 2 lies later, so the result flips once, to inside.
    for (const Vertex *b = loop.data(), *end = b + loop.size(); b != end; a = b++)
        if ((a->f > point.f) != (b->f > point.f))
            inside ^= point.t < a->t + (point.f - a->f) / (b->f - a->f) * (b->t - a->t);
    return inside;
}

bool IsInside(const Loops& loops, Vertex point)
{
    // A point within two loops is outside again, so holes need no special direction or order.
    bool inside = false;
    for (const EdgeLoop& loop : loops)
        inside ^= IsInside(loop, point);
    return inside;
}

/// Counts the polys that hold the point, each being its outer loop less its holes.
int PolysAt(const PolyRegion& region, Vertex point)
{
    int count = 0;
    for (const Poly& poly : region.GetPolys())
    {
        // A point in the outer loop and in one hole gives 1 - 1 = 0. A negative depth means that
        // holes overlap or reach outside their outer loop; the -1 then matches neither expected
        // value, nor does the 2 of overlapping polys.
        int depth = IsInside(region.GetLoops()[poly.outer], point);
        for (const std::uint32_t hole : poly.holes)
            depth -= IsInside(region.GetLoops()[hole], point);
        if (depth < 0)
            return -1;
        count += depth;
    }
    return count;
}

/// Draws outlines over a region again and again, feeding each result back in.
struct Drawing
{
    RegionBounds area;
    int gridSteps = 0; ///< Unless 0, vertices lie on a grid so coarse that they often coincide.
    // The fixed seed makes each run draw the same outlines.
    std::mt19937 random{1};
    int refusals = 0;
    // Summed over all checked results, to show that the drawing did produce holes.
    std::size_t holes = 0;

    double Pick(Extent range, int steps)
    {
        // With 4 steps the share is 0, 0.25, 0.5, 0.75 or 1, so a range of 0 to 100 has just five
        // positions.
        const double share = steps > 0 ? static_cast<double>(random() % (steps + 1)) / steps
                                       : std::generate_canonical<double, 53>(random);
        return range.lo + share * (range.hi - range.lo);
    }

    Vertex Point(int steps) { return {Pick(area.time, steps), Pick(area.frequency, steps)}; }

    EdgeLoop Outline()
    {
        EdgeLoop loop{Point(gridSteps)};
        // Takes 3 to 7 vertices and draws again when one repeats its predecessor. The outline may
        // still cross itself or end where it began.
        for (const std::size_t corners = 3 + random() % 5; loop.size() < corners;)
            if (const Vertex next = Point(gridSteps); next != loop.back())
                loop.push_back(next);
        // The two corners must differ on both axes, or the box would have no area.
        const bool makeBox = random() % 3 == 0 && loop[0].t != loop[1].t && loop[0].f != loop[1].f;
        return makeBox ? Box({loop[0].t, loop[1].t}, {loop[0].f, loop[1].f}) : loop;
    }

    void Check(const PolyRegion& a, const Loops& b, RegionCombineMode mode, const PolyRegion& result)
    {
        for (int probe = 0; probe < 60; ++probe)
        {
            // Probes stay off the grid even when the outlines lie on it, so they hardly ever hit
            // an edge, where inside and outside are ambiguous.
            const Vertex point = Point(0);
            const bool inA = IsInside(a.GetLoops(), point);
            const bool inB = IsInside(b, point);
            // Indexed by the mode's value, so the order has to be that of the enum: Intersect,
            // Union, Subtract, Xor.
            const bool expected[] = {inA && inB, inA || inB, inA && !inB, inA != inB};
            ASSERT_EQ(PolysAt(result, point), expected[static_cast<int>(mode)]) << point.t << ", " << point.f;
        }
        for (const EdgeLoop& loop : result.GetLoops())
            ASSERT_EQ(loop.front(), loop.back());
        // Each poly has one outer loop, so the loops beyond the number of polys are holes.
        holes += result.GetLoops().size() - result.GetPolys().size();
    }

    void Run()
    {
        // A failed ASSERT leaves only Check, so the loop itself has to stop at the first failure.
        for (int round = 0; round < kRounds && !testing::Test::HasFailure(); ++round)
        {
            PolyRegion region;
            // The first Union fills the empty region; the other two modes run through all 16 pairs
            // every 16 rounds. Round 6 gives 6 % 4 = 2 and 6 / 4 % 4 = 1, which is Subtract and
            // then Union.
            for (const RegionCombineMode mode : {Union, RegionCombineMode(round % 4), RegionCombineMode(round / 4 % 4)})
            {
                SCOPED_TRACE(testing::Message() << "round " << round << ", mode " << static_cast<int>(mode));
                const Loops drawn = random() % 2 ? Loops{Outline()} : Loops{Outline(), Outline()};
                // The region is both operand and result of the sweep, so the check needs a copy
                // from before.
                const PolyRegion before = region;
                if (PolygonSweep(region, drawn, mode, region))
                    Check(before, drawn, mode, region);
                else
                    ++refusals;
            }
        }
    }
};

PolyRegion Combine(const PolyRegion& a, const EdgeLoop& b, RegionCombineMode mode)
{
    // The result starts with a box far from the test shapes, so anything left over from it would
    // show.
    PolyRegion result = RegionOf({Box({77, 78}, {77, 78})});
    EXPECT_TRUE(PolygonSweep(a, {b}, mode, result));
    return result;
}

/// Polys and loops.
std::pair<int, int> Shape(const PolyRegion& region)
{
    return {region.GetPolys().size(), region.GetLoops().size()};
}

TEST(PolygonSweep, AgreesWithPointInPolygonInGeneralPosition)
{
    // The second area has large times and a much smaller frequency range, which puts more strain
    // on rounding.
    for (const RegionBounds area : {RegionBounds{{0, 100}, {0, 100}}, RegionBounds{{1e7, 2e7}, {0, 22050}}})
    {
        Drawing drawing{.area = area};
        drawing.Run();
        EXPECT_EQ(drawing.refusals, 0);
        EXPECT_GT(drawing.holes, 20u);
    }
}

TEST(PolygonSweep, IsNeverWrongAboutSharedEdgesAndVertices)
{
    for (const RegionBounds area : {RegionBounds{{0, 100}, {0, 100}}, RegionBounds{{1e7, 2e7}, {0, 22050}}})
    {
        for (const int steps : {4, 7})
        {
            Drawing drawing{.area = area, .gridSteps = steps};
            drawing.Run();
            // Fewer than 15 of the 450 combinations may be refused, while each accepted one must
            // pass Check.
            EXPECT_LT(drawing.refusals, kRounds / 10);
        }
    }
}

TEST(PolygonSweep, SquaresThatShareAnEdgeUnite)
{
    const PolyRegion middle = RegionOf({Box({0, 2}, {0, 2})});
    // The first four shifts share a whole edge, the last two only half of one: {1, 2} touches the
    // middle square from time 1 to 2.
    for (const Vertex shift : {Vertex{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {-2, 1}, {1, 2}})
        EXPECT_EQ(Shape(Combine(middle, Box({shift.t, shift.t + 2}, {shift.f, shift.f + 2}), Union)), std::pair(1, 1));
    EXPECT_EQ(Shape(Combine(middle, Box({0, 2}, {0, 2}), Subtract)), std::pair(0, 0));
    // Squares that only touch must not leave a poly without area.
    EXPECT_EQ(Shape(Combine(middle, Box({2, 4}, {0, 2}), Intersect)), std::pair(0, 0));
}

TEST(PolygonSweep, TellsHolesFromIslands)
{
    const PolyRegion large = Combine({}, Box({0, 10}, {0, 10}), Union);
    EXPECT_TRUE(large.IsRectangle(0));
    EXPECT_EQ(large.GetBounds(), (RegionBounds{{0, 10}, {0, 10}}));
    EXPECT_TRUE(Combine(large, Box({2, 8}, {2, 8}), Union).Equals(large));
    // The overlap from 5 to 10 drops out, leaving two L shapes that meet only at the points (5,
    // 10) and (10, 5) and stay separate polys.
    EXPECT_EQ(Shape(Combine(large, Box({5, 15}, {5, 15}), Xor)), std::pair(2, 2));

    const PolyRegion frame = Combine(large, Box({2, 8}, {2, 8}), Subtract);
    EXPECT_EQ(Shape(frame), std::pair(1, 2));
    // The island inside the hole is a poly of its own: two outer loops and one hole.
    EXPECT_EQ(Shape(Combine(frame, Box({4, 6}, {4, 6}), Union)), std::pair(2, 3));
    EXPECT_EQ(Shape(Combine(frame, Box({1, 9}, {1, 9}), Union)), std::pair(1, 1));
    EXPECT_EQ(Combine(large, Box({-9, -1}, {0, 10}), Union).FindPolyContaining(-5, 5), 0u);
}

TEST(PolygonSweep, TooFewVerticesDrawNothingAndBrokenOutlinesAreRefused)
{
    const PolyRegion square = RegionOf({Box({0, 2}, {0, 2})});
    // Two vertices enclose nothing, so the second operand counts as empty: Intersect clears the
    // square and the other modes keep it.
    for (const RegionCombineMode mode : {Intersect, Union, Subtract, Xor})
        EXPECT_TRUE(Combine(square, {{0, 0}, {5, 5}}, mode).Equals(mode == Intersect ? PolyRegion() : square));

    // The faults are a vertex that repeats the one before it, a NaN and an infinity. Each refusal
    // must leave the result untouched.
    for (const Vertex fault : {Vertex{5, 5}, {NAN, 1}, {1, INFINITY}})
    {
        PolyRegion result = square;
        EXPECT_FALSE(PolygonSweep({}, {{{0, 0}, {5, 5}, fault, {9, 0}}}, Union, result));
        EXPECT_TRUE(result.Equals(square));
    }
}

TEST(PolygonSweep, DumpsALoopForPlotting)
{
    testing::internal::CaptureStdout();
    PolygonClipping::DumpLoopScript({{0, 0}, {1, 2}, {0, 0}}, PolygonClipping::LoopFormat::Plain);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0.000000\t0.000000\n1.000000\t2.000000\n0.000000\t0.000000\n");
}

} // namespace
