/*
 * Keeps a table of points sorted by x and interpolates between the two neighbours that enclose a
 * value.
 */
#include "DSP/GlobalFilter/PiecewiseInterpolator.h"

#include "DSP/GlobalFilter/FiniteLog.h"

#include <algorithm>

namespace DSP::Fractavo
{

PiecewiseInterpolator::PiecewiseInterpolator(Scale scale, std::span<const Point> points) : m_scale(scale)
{
    SetPoints(points);
}

void PiecewiseInterpolator::SetPoints(std::span<const Point> points)
{
    m_points.assign(points.begin(), points.end());
    std::ranges::sort(m_points, {}, &Point::x);
}

checked_float PiecewiseInterpolator::Evaluate(float x) const
{
    // Needs the sorted order that SetPoints leaves. Both ends count as inside, so the first and
    // last x are valid too, and a table of one point has no pair to find.
    const auto line =
        std::ranges::adjacent_find(m_points, [x](Point left, Point right) { return left.x <= x && x <= right.x; });
    if (line == m_points.end())
        return {};

    const Point left = line[0];
    const Point right = line[1];
    const float width = OnScale(right.x) - OnScale(left.x);
    // Two points at the same x would divide by zero, so the left one's y is the answer.
    return width == 0.0f ? left.y : left.y + (right.y - left.y) * (OnScale(x) - OnScale(left.x)) / width;
}

float PiecewiseInterpolator::OnScale(float x) const
{
    return m_scale == Scale::Logarithmic ? FiniteLog(x) : x;
}

} // namespace DSP::Fractavo
