/*
 * Reduces lines, polygons, dashes, circles and arcs to paths of points and feeds them to AGG's
 * rasterizer. Filled shapes store their path as it is, while lines, rings and arcs go through
 * Stroked, which turns the path into the polygon around a pen stroke and takes over the gamma.
 * Numbers are checked for being finite before a generator sees them, and a shape that fails leaves
 * an empty path, which draws nothing. Rasterize comes last and applies the gamma and the clip.
 */
#include "UI/Graphics/Vector/Outline.h"

#include <agg_arc.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>

#include <array>
#include <cmath>
#include <numbers>

namespace UI
{
namespace
{

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr unsigned kLeastCirclePoints = 32;

// AGG's generators never finish when they are given an infinity or a NaN.
bool AreFinite(auto... values)
{
    return (std::isfinite(values) && ...);
}

// Equal lengths let the loops below index both lists with one counter. An empty contour passes, so
// AddContour tests for that itself.
bool IsDrawable(const Contour& contour)
{
    const auto finite = [](std::span<const float> values) { return std::ranges::all_of(values, AreFinite<float>); };
    return contour.m_x.size() == contour.m_y.size() && finite(contour.m_x) && finite(contour.m_y);
}

bool IsDrawable(const Circle& circle)
{
    return AreFinite(circle.m_center.m_x, circle.m_center.m_y, circle.m_radius);
}

bool IsDrawable(const Arc& arc)
{
    return IsDrawable(Circle{arc.m_center, arc.m_radius}) && AreFinite(arc.m_startAngle, arc.m_endAngle);
}

// No closing command is added: a stroke keeps its two ends, and the rasterizer closes a filled
// polygon by itself.
void AddContour(agg::path_storage& path, const Contour& contour)
{
    if (contour.m_x.empty() || !IsDrawable(contour))
        return;
    path.move_to(contour.m_x[0], contour.m_y[0]);
    for (size_t index = 1; index < contour.m_x.size(); ++index)
        path.line_to(contour.m_x[index], contour.m_y[index]);
}

// An undrawable main contour drops the further ones too, whereas a bad further contour is left out
// alone.
agg::path_storage PathThrough(const Contour& main, std::span<const Contour> further = {})
{
    agg::path_storage path;
    if (IsDrawable(main))
    {
        AddContour(path, main);
        for (const Contour& contour : further)
            AddContour(path, contour);
    }
    return path;
}

agg::path_storage PathAround(const Circle& circle)
{
    agg::path_storage path;
    if (IsDrawable(circle))
    {
        // Larger circles get more points, so that their sides stay short: a radius of 100 gives 32
        // + 10 = 42.
        const auto points = static_cast<unsigned>(std::lround(std::sqrt(std::abs(circle.m_radius))));
        agg::ellipse ellipse(circle.m_center.m_x, circle.m_center.m_y, circle.m_radius, circle.m_radius,
                             kLeastCirclePoints + points);
        // The ellipse ends with a closing command, so stroking it gives a ring without ends.
        path.concat_path(ellipse);
    }
    return path;
}

// Needs lists of equal length, which OfDashes checks beforehand.
double LengthOf(const Contour& line)
{
    double length = 0;
    for (size_t index = 1; index < line.m_x.size(); ++index)
        length += std::hypot(line.m_x[index] - line.m_x[index - 1], line.m_y[index] - line.m_y[index - 1]);
    return length;
}

double FittingScale(const Contour& line, double period)
{
    // A line shorter than one period counts as one period. The scale is then 1, and the division
    // below never meets a zero.
    const double periods = std::max(LengthOf(line) / period, 1.0);
    return std::round(periods) / periods;
}

} // namespace

template <typename VertexSource>
Outline Outline::Stroked(VertexSource& source, const Stroke& stroke)
{
    Outline outline;
    if (AreFinite(stroke.m_width))
    {
        // The stroke is generated only as concat_path pulls its points, so `source` has to live no
        // longer than this call.
        agg::conv_stroke<VertexSource> stroked(source);
        stroked.width(stroke.m_width);
        outline.m_path.concat_path(stroked);
        outline.m_gamma = stroke.m_gamma;
    }
    return outline;
}

Outline Outline::OfLine(const PointF& from, const PointF& to, float width)
{
    // The arrays are temporaries that live until the end of this statement, by which time their
    // points have been copied into a path.
    return OfPolyline({std::array{from.m_x, to.m_x}, std::array{from.m_y, to.m_y}}, {.m_width = width});
}

Outline Outline::OfPolygons(const Contour& polygon, std::span<const Contour> further)
{
    Outline outline;
    outline.m_path = PathThrough(polygon, further);
    return outline;
}

Outline Outline::OfPolyline(const Contour& line, const Stroke& stroke)
{
    agg::path_storage path = PathThrough(line);
    return Stroked(path, stroke);
}

Outline Outline::OfDashes(const Contour& line, std::span<const Contour> further, const Stroke& stroke,
                          const Dashes& dashes)
{
    // Summed in double, where two finite floats cannot overflow, so testing the period covers both
    // lengths. A period of zero would never carry the dash generator along the line.
    const double period = static_cast<double>(dashes.m_dashLength) + dashes.m_gapLength;
    if (!IsDrawable(line) || !AreFinite(period, dashes.m_start) || period <= 0)
        return {};

    // Measured on the first line alone; the further contours get the same scale.
    const double scale = dashes.m_bFit ? FittingScale(line, period) : 1.0;
    agg::path_storage path = PathThrough(line, further);
    agg::conv_dash<agg::path_storage> dashed(path);
    dashed.add_dash(scale * dashes.m_dashLength, scale * dashes.m_gapLength);
    dashed.dash_start(dashes.m_start);
    return Stroked(dashed, stroke);
}

Outline Outline::OfRing(const Circle& circle, const Stroke& stroke)
{
    agg::path_storage path = PathAround(circle);
    return Stroked(path, stroke);
}

Outline Outline::OfDisc(const Circle& circle)
{
    Outline outline;
    outline.m_path = PathAround(circle);
    return outline;
}

// AGG's y axis points up, so on the screen its angles and its sense of turning are reversed.
Outline Outline::OfArc(const Arc& arc, float width)
{
    if (!IsDrawable(arc))
        return {};
    // An arc from 0 to a quarter turn goes to AGG as 0 to -π/2 with falling angles, which on the
    // screen leads from the right-hand point up to the top.
    agg::arc curve(arc.m_center.m_x, arc.m_center.m_y, arc.m_radius, arc.m_radius, -arc.m_startAngle, -arc.m_endAngle,
                   /*ccw=*/false);
    return Stroked(curve, {.m_width = width});
}

Outline Outline::OfPie(const Arc& arc, checked_value<PointF> apex)
{
    const PointF corner = apex.ValueOr(arc.m_center);
    if (!IsDrawable(arc) || !AreFinite(corner.m_x, corner.m_y))
        return {};

    // The same arc as in OfArc, but run from its end to its start: 0 to a quarter turn becomes
    // 3π/2 to 2π. The line to the corner follows, and the rasterizer closes the last side.
    agg::arc curve(arc.m_center.m_x, arc.m_center.m_y, arc.m_radius, arc.m_radius, kFullTurn - arc.m_endAngle,
                   kFullTurn - arc.m_startAngle, /*ccw=*/true);
    Outline outline;
    outline.m_path.concat_path(curve);
    outline.m_path.line_to(corner.m_x, corner.m_y);
    return outline;
}

void Outline::Rasterize(Rasterizer& rasterizer, const Rect& clip)
{
    // A coverage of 0.5 with a gamma of 2 becomes 0.25. The limit of 1 matters for a negative
    // power, which makes a coverage of 0 infinite.
    if (m_gamma != 1.0f)
        rasterizer.gamma([this](double coverage) { return std::fmin(std::pow(coverage, m_gamma), 1.0); });
    // The clip includes its last column and row, so 0 to 9 becomes the edges 0 to 10. AGG clips
    // points as they are added, so the box must be set before the path.
    rasterizer.clip_box(clip.m_left, clip.m_top, clip.m_right + 1, clip.m_bottom + 1);
    rasterizer.add_path(m_path);
}

} // namespace UI
