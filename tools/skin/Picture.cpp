/*
 * Draws on a cairo image surface in memory, then checks it for blankness or writes it as a PNG. A
 * drawing method sets its source, traces a path and ends with a fill or stroke, which also empties
 * the path for the next one. The context carries state from call to call: Mirror and Transpose
 * change where later drawing lands, and line width and source are set afresh where they matter.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>

namespace Skin
{
namespace
{

constexpr double kFullTurn = 360;

constexpr double Radians(double degrees)
{
    return degrees * 2 * std::numbers::pi / kFullTurn;
}

// Splits 0xRRGGBB into the 0 to 1 range that cairo takes: 0xFFBA00 becomes 1, 0.73 and 0.
struct Channels
{
    explicit Channels(Colour colour)
        : red(((colour.rgb >> 16) & 0xFF) / 255.0),
          green(((colour.rgb >> 8) & 0xFF) / 255.0),
          blue((colour.rgb & 0xFF) / 255.0)
    {}

    double red;
    double green;
    double blue;
};

void AddStop(cairo_pattern_t* pRamp, double offset, Colour colour)
{
    const Channels channels(colour);
    cairo_pattern_add_color_stop_rgba(pRamp, offset, channels.red, channels.green, channels.blue, colour.opacity);
}

} // namespace

// The context is made from the surface, so m_surface must stay declared before m_cairo.
Picture::Picture(Size size)
    : m_size(size),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height), cairo_surface_destroy),
      m_cairo(cairo_create(m_surface.get()), cairo_destroy)
{
    cairo_set_line_cap(m_cairo.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cairo.get(), CAIRO_LINE_JOIN_ROUND);
}

Box Picture::Bounds() const
{
    return {0, 0, static_cast<double>(m_size.width), static_cast<double>(m_size.height)};
}

void Picture::Fill(const Box& box, Colour colour, double radius)
{
    Use(colour);
    Trace(box, radius);
    cairo_fill(m_cairo.get());
}

void Picture::Outline(const Box& box, Colour colour, double radius)
{
    Use(colour);
    // A line of width 1 reaches half a pixel to both sides of its path. For a box from 0 to 10 the
    // path runs from 0.5 to 9.5, and the line covers exactly the first and last pixel. The smaller
    // radius keeps the outer curve at the one asked for; the limit stops radius 0 from turning
    // negative.
    Trace(box.Inset(0.5), std::max(0.0, radius - 0.5));
    cairo_set_line_width(m_cairo.get(), 1);
    cairo_stroke(m_cairo.get());
}

void Picture::Ramp(const Box& box, Colour left, Colour right)
{
    // Both ends share one y, so the colour changes along x only.
    const std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> ramp(
        cairo_pattern_create_linear(box.x, 0, box.Right(), 0), cairo_pattern_destroy);
    AddStop(ramp.get(), 0, left);
    AddStop(ramp.get(), 1, right);
    cairo_set_source(m_cairo.get(), ramp.get());
    Trace(box, 0);
    cairo_fill(m_cairo.get());
}

void Picture::Disc(Point centre, double radius, Colour colour)
{
    Use(colour);
    cairo_arc(m_cairo.get(), centre.x, centre.y, radius, 0, Radians(kFullTurn));
    cairo_fill(m_cairo.get());
}

// Since y grows downwards, rising angles run clockwise. When to is less than from, cairo adds full
// turns to it, so 270 to 90 passes through three o'clock.
void Picture::Arc(Point centre, double radius, double from, double to, Colour colour, double thickness)
{
    Use(colour);
    cairo_arc(m_cairo.get(), centre.x, centre.y, radius, Radians(from), Radians(to));
    cairo_set_line_width(m_cairo.get(), thickness);
    cairo_stroke(m_cairo.get());
}

void Picture::Ring(Point centre, double radius, Colour colour, double thickness)
{
    Arc(centre, radius, 0, kFullTurn, colour, thickness);
}

void Picture::Stroke(const std::vector<Point>& points, Colour colour, double thickness)
{
    Use(colour);
    Trace(points);
    cairo_set_line_width(m_cairo.get(), thickness);
    cairo_stroke(m_cairo.get());
}

void Picture::Polygon(const std::vector<Point>& points, Colour colour)
{
    Use(colour);
    Trace(points);
    cairo_fill(m_cairo.get());
}

void Picture::Text(std::string_view text, Point baseline, const Font& font, Colour colour, Align align)
{
    // Moves the start left by half or all of the width, then to a whole pixel: centring a width of
    // 19.4 on 50 starts at 40. Left-aligned text keeps the caller's x unrounded.
    if (align != Align::Left)
        baseline.x = std::round(baseline.x - TextWidth(text, font) / (align == Align::Centre ? 2 : 1));
    Use(colour);
    TraceText(m_cairo.get(), text, baseline, font);
    cairo_fill(m_cairo.get());
}

void Picture::Erase(const Box& box)
{
    // Clearing ignores the source colour, so black is arbitrary. The usual operator must come back
    // afterwards, or later drawing would erase as well.
    cairo_set_operator(m_cairo.get(), CAIRO_OPERATOR_CLEAR);
    Fill(box, kBlack);
    cairo_set_operator(m_cairo.get(), CAIRO_OPERATOR_OVER);
}

void Picture::Mirror()
{
    // Together these send x to width - x: in a picture 10 wide, 2 lands on 8. The translation must
    // come first, or everything would fall outside the image. A second call undoes the first.
    cairo_translate(m_cairo.get(), m_size.width, 0);
    cairo_scale(m_cairo.get(), -1, 1);
}

void Picture::Transpose()
{
    cairo_matrix_t exchange;
    // Sends (3, 8) to (8, 3). Bounds still gives the image's own width and height, not exchanged
    // ones.
    cairo_matrix_init(&exchange, 0, 1, 1, 0, 0, 0);
    cairo_transform(m_cairo.get(), &exchange);
}

bool Picture::IsBlank() const
{
    // Cairo must finish pending drawing before the pixels are read directly. Colours are stored
    // multiplied by their alpha, so a fully transparent pixel is all zero bytes.
    cairo_surface_flush(m_surface.get());
    const auto byteCount = static_cast<std::size_t>(cairo_image_surface_get_stride(m_surface.get())) *
                           static_cast<std::size_t>(m_size.height);
    const std::span bytes(cairo_image_surface_get_data(m_surface.get()), byteCount);
    return std::ranges::all_of(bytes, [](unsigned char byte) { return byte == 0; });
}

void Picture::WritePng(const std::string& path) const
{
    // Drawing calls return no status; the context keeps the first error, which is picked up here
    // before anything is written.
    cairo_status_t status = cairo_status(m_cairo.get());
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png(m_surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": " + cairo_status_to_string(status));
}

void Picture::Use(Colour colour)
{
    const Channels channels(colour);
    cairo_set_source_rgba(m_cairo.get(), channels.red, channels.green, channels.blue, colour.opacity);
}

void Picture::Trace(const Box& box, double radius)
{
    // The corner arcs are centred on this smaller box. They start at the bottom right and go
    // clockwise, a quarter turn each; cairo joins them with straight lines, which become the
    // sides. Radius 0 shrinks the arcs to points and leaves a plain rectangle.
    const Box inner = box.Inset(radius);
    const Point corners[] = {
        {inner.Right(), inner.Bottom()}, {inner.x, inner.Bottom()}, {inner.x, inner.y}, {inner.Right(), inner.y}};

    double angle = 0;
    for (const Point& corner : corners)
    {
        cairo_arc(m_cairo.get(), corner.x, corner.y, radius, Radians(angle), Radians(angle + kFullTurn / 4));
        angle += kFullTurn / 4;
    }
    cairo_close_path(m_cairo.get());
}

void Picture::Trace(const std::vector<Point>& points)
{
    // On an empty path the first line_to only sets the starting point. The path stays open, and a
    // fill closes it by itself.
    for (const Point& point : points)
        cairo_line_to(m_cairo.get(), point.x, point.y);
}

} // namespace Skin
