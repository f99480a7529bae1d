#pragma once

#include <span>

/// What the anti-aliased painters draw. Coordinates are in pixels, with whole numbers on the pixels' edges.
namespace UI
{

struct PointF
{
    float m_x = 0;
    float m_y = 0;
};

/// A run of points. One whose lists differ in length is not drawn.
struct Contour
{
    std::span<const float> m_x;
    std::span<const float> m_y;
};

struct Circle
{
    PointF m_center;
    float m_radius = 0;
};

/// Angles are in radians from the right-hand point, and the arc runs counterclockwise on the screen.
struct Arc
{
    PointF m_center;
    float m_radius = 0;
    float m_startAngle = 0;
    float m_endAngle = 0;
};

struct Stroke
{
    float m_width = 1;
    float m_gamma = 1; ///< The power to which coverage is raised.
};

struct Dashes
{
    float m_dashLength = 1;
    float m_gapLength = 1;
    float m_start = 0;   ///< How far into the pattern the line begins.
    bool m_bFit = false; ///< Scales the pattern according to how far the line is from a whole number of periods.
};

} // namespace UI
