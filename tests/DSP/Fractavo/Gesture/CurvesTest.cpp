/*
 * Checks the curve arithmetic against known values: conversion to whole numbers, the alpha curve
 * with its inverse, the bend that keeps state between calls, and decibels, logarithmic blends and
 * fades.
 */
#include "DSP/Fractavo/Gesture/Curves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

TEST(Curves, RoundTruncatesTowardZeroAndSaturates)
{
    // The results match adding a half and then cutting the fraction off: -1.7 becomes -1.2 and so
    // -1, not -2. NaN gives 0.
    for (const auto& [x, expected] :
         {std::pair{2.5, 3}, {0.49999, 0}, {-0.5, 0}, {-1.7, -1}, {1e30, INT32_MAX}, {-1e30, INT32_MIN}, {NAN, 0}})
        EXPECT_EQ(Round(x), expected) << x;
    EXPECT_EQ(Truncate<std::uint32_t>(-3.0), 0u);
}

TEST(Curves, EveryAlphaJoinsTheEndsAndCanBeInverted)
{
    // At 1e-30, exp(alpha) - 1 rounds to 0 in a double, so a plain quotient of exponentials would
    // be 0 / 0 there.
    for (const double alpha : {-20.0, -3.0, 0.0, 1e-30, 3.0, 20.0})
    {
        EXPECT_NEAR(AlphaCurve(0.0, alpha), 0.0, 1e-12);
        EXPECT_NEAR(AlphaCurve(1.0, alpha), 1.0, 1e-12);
        const double value = StartEndAlphaCurve(0.4, 10.0, -30.0, alpha);
        EXPECT_NEAR(value, 10.0 - 40.0 * AlphaCurve(0.4, alpha), 1e-9);
        EXPECT_NEAR(InverseStartEndAlphaCurve(alpha, value, 10.0, -30.0), 0.4, 1e-9);
    }
    EXPECT_NEAR(AlphaCurve(0.5, 3.0), 0.182, 0.0005);
}

// One bend follows an alpha that changes, back and forth and across the straight line, and never answers with the
// scale of an alpha before.
TEST(Curves, ABendThatKeepsItsAlphaGivesTheCurvesOwnValues)
{
    AlphaBend bend;
    for (const double alpha : {3.0, 3.0, -20.0, 0.0, 3.0, 1e-30, -0.5, 20.0, -20.0})
    {
        for (const double progress : {0.0, 0.25, 0.5, 0.999, 1.0})
            EXPECT_EQ(bend.At(progress, alpha), AlphaCurve(progress, alpha)) << alpha << " at " << progress;
    }
}

TEST(Curves, LevelsAndFrequenciesMoveInRatios)
{
    EXPECT_NEAR(DbToLinear(-20.0), 0.1, 1e-7);
    EXPECT_NEAR(LinearToDb(0.5), -6.0206, 1e-4);
    EXPECT_NEAR(InterpolateLog(0.5, 100.0, 10000.0), 1000.0, 1e-9);
    EXPECT_NEAR(InverseInterpolateLog(1000.0, 100.0, 10000.0), 0.5, 1e-12);
    // The squares of the two gains add up to 1, so a crossfade keeps its power.
    EXPECT_NEAR(std::hypot(EqualPowerGain(FadeDirection::Out, 0.3), EqualPowerGain(FadeDirection::In, 0.3)), 1.0, 1e-6);
    EXPECT_EQ(EqualPowerGain(FadeDirection::In, 0.0), 0.0);
}

} // namespace
} // namespace DSP::Fractavo
