#pragma once

#include "Geometry.h"
#include "Lettering.h"
#include "Palette.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Skin
{

enum class Align
{
    Left,
    Centre,
    Right,
};

/// An image being drawn, transparent at first. Outlines lie inside their boxes, so a box on whole
/// pixels has sharp edges.
class Picture
{
public:
    explicit Picture(Size size);

    [[nodiscard]] Box Bounds() const;

    void Fill(const Box& box, Colour colour, double radius = 0);
    void Outline(const Box& box, Colour colour, double radius = 0);
    /// Fills with a blend from the box's left edge to its right.
    void Ramp(const Box& box, Colour left, Colour right);
    void Disc(Point centre, double radius, Colour colour);
    /// Angles are in degrees, clockwise from three o'clock.
    void Arc(Point centre, double radius, double from, double to, Colour colour, double thickness = 1);
    void Ring(Point centre, double radius, Colour colour, double thickness = 1);
    void Stroke(const std::vector<Point>& points, Colour colour, double thickness = 1);
    void Polygon(const std::vector<Point>& points, Colour colour);
    void Text(std::string_view text, Point baseline, const Font& font, Colour colour, Align align = Align::Left);

    /// Makes the box transparent again.
    void Erase(const Box& box);
    /// From now on, what is drawn lands mirrored left to right.
    void Mirror();
    /// From now on, x and y are exchanged: what is drawn upright lands on its side.
    void Transpose();

    [[nodiscard]] bool IsBlank() const;
    void WritePng(const std::string& path) const;

private:
    void Use(Colour colour);
    void Trace(const Box& box, double radius);
    void Trace(const std::vector<Point>& points);

    Size m_size;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cairo;
};

} // namespace Skin
