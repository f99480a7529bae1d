#pragma once

#include "Util/Object/checked_value.h"

#include <span>
#include <vector>

namespace DSP::Fractavo
{

/// A curve of straight lines through a table of points.
class PiecewiseInterpolator
{
public:
    /// The scale of x on which the lines are straight.
    enum class Scale
    {
        Linear,
        Logarithmic
    };

    struct Point
    {
        float x;
        float y;
    };

    explicit PiecewiseInterpolator(Scale scale, std::span<const Point> points = {});

    /// In any order.
    void SetPoints(std::span<const Point> points);

    /// Invalid outside the table, and with fewer than two points.
    checked_float Evaluate(float x) const;

private:
    float OnScale(float x) const;

    Scale m_scale;
    std::vector<Point> m_points;
};

} // namespace DSP::Fractavo
