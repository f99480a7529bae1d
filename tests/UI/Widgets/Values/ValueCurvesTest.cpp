/*
 * Checks the conversions between control positions and values for each curve listed in one table.
 * The table gives a known value per row, and the tests reuse its rows for the way back from value
 * to position and for input outside the ranges. The last test calls single curves with ranges that
 * have no length or lie on one side of zero.
 */
#include "UI/Widgets/Values/ValueCurves.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UI;
using enum CurveType;

namespace
{

struct Case
{
    CurveType curve;
    ValueRange values;
    uint32_t uPosition;
    float fValue;
};

// Starting at 10 makes a forgotten offset show. Positions 35, 60 and 85 are a quarter, half and
// three quarters of the way.
constexpr PositionRange kPositions{10, 110};
constexpr float kCentre = 50;
// Halfway through Log from 1 to 1000 is the root of 1000. From 0 to 100 it is sqrt(10 * 110) - 10
// = 23.17. Ratio is linear in the factor on either side of 1, so a quarter is 1 / 2.5 = 0.4.
// Square is linear in the signed root: halfway from -4 to 0 is -2, which gives -4.
constexpr Case kCases[] = {{Linear, {-5, 5}, 35, -2.5f},
                           {Log, {1, 1000}, 60, 31.62f},
                           {Log, {0, 100}, 60, 23.17f},
                           {Ratio, {0.25f, 4}, 35, 0.4f},
                           {Ratio, {0.25f, 4}, 85, 2.5f},
                           {RatioLog, {0.25f, 4}, 35, 0.5f},
                           {RatioLog, {0.25f, 4}, 85, 2},
                           {Square, {-16, 16}, 35, -4},
                           {Cube, {-8, 8}, 35, -1},
                           {BipolarLog, {-100, 100}, 35, -23.17f},
                           {CurveType{9}, {-100, 100}, 85, 23.17f}};

} // namespace

TEST(ValueCurves, GiveKnownValuesAndLeadBackToEveryPosition)
{
    for (const auto& [curve, values, uPosition, fValue] : kCases)
    {
        SCOPED_TRACE(static_cast<int>(curve));
        EXPECT_NEAR(PositionToValue(curve, uPosition, kPositions, values, kCentre), fValue, 0.01f);
        // Both ends are included, so all 101 positions must survive the trip to a float value and
        // back without slipping to a neighbor.
        for (uint32_t u = kPositions.m_first; u <= kPositions.m_last; ++u)
            ASSERT_EQ(ValueToPosition(curve, kPositions, values, PositionToValue(curve, u, kPositions, values, kCentre),
                                      kCentre),
                      u);
    }
}

TEST(ValueCurves, ClampWhatIsOutOfRangeOrNoNumber)
{
    for (const auto& [curve, values, uPosition, fValue] : kCases)
    {
        SCOPED_TRACE(static_cast<int>(curve));
        // NAN fails every comparison, so limits tested by comparing alone would let it through; it
        // has to end at the first position.
        EXPECT_EQ(ValueToPosition(curve, kPositions, values, NAN, kCentre), kPositions.m_first);
        EXPECT_EQ(ValueToPosition(curve, kPositions, values, -INFINITY, kCentre), kPositions.m_first);
        EXPECT_EQ(ValueToPosition(curve, kPositions, values, INFINITY, kCentre), kPositions.m_last);
        EXPECT_NEAR(PositionToValue(curve, 0, kPositions, values, kCentre), values.m_min, 0.01f);
        EXPECT_NEAR(PositionToValue(curve, 999, kPositions, values, kCentre), values.m_max, 0.01f);
    }
}

TEST(ValueCurves, PutUpWithDegenerateRanges)
{
    // With one position or one value there is no length to divide by, and the result is the start
    // of the other range.
    EXPECT_EQ(PositionToValueLinear(3, {3, 3}, {1, 2}), 1.0f);
    EXPECT_EQ(ValueToPositionLog({3, 9}, {2, 2}, 2), 3u);
    // A half rounds up: 2.5 becomes 3.
    EXPECT_EQ(ValueToPositionLinear({0, 10}, {0, 10}, 2.5f), 3u);
    EXPECT_EQ(PositionToValueBipolarLog(50, {0, 100}, {1, 10}), 0.0f);
    EXPECT_NEAR(PositionToValueBipolarLog(50, {0, 100}, {-1, 1}), 0.2317f, 0.001f);
    EXPECT_NEAR(PositionToValueBipolarLog(100, {0, 100}, {-0.5f, 100}), 100.0f, 0.01f);
}
