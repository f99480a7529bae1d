#include "DSP/GlobalFilter/PiecewiseInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace DSP::Fractavo;

TEST(PiecewiseInterpolator, DrawsStraightLinesOnItsScaleAndNothingOutside)
{
    const PiecewiseInterpolator::Point points[] = {{100, 3}, {1000, 0}, {1, 1}};
    const PiecewiseInterpolator linear(PiecewiseInterpolator::Scale::Linear, points);
    const PiecewiseInterpolator logarithmic(PiecewiseInterpolator::Scale::Logarithmic, points);

    EXPECT_FLOAT_EQ(linear.Evaluate(400).Value(), 2);
    EXPECT_FLOAT_EQ(logarithmic.Evaluate(10).Value(), 2);
    EXPECT_EQ(logarithmic.Evaluate(1000), checked_float(0));
    for (const float outside : {0.9f, 1001.0f, NAN})
        EXPECT_FALSE(linear.Evaluate(outside).IsValid());
    EXPECT_FALSE(PiecewiseInterpolator(PiecewiseInterpolator::Scale::Linear, {points, 1}).Evaluate(100).IsValid());
}

} // namespace
