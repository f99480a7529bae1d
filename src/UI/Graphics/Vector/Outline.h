#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Graphics/Vector/Shapes.h"
#include "Util/Object/checked_value.h"

#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>

namespace UI
{

/// A shape reduced to the polygons that enclose it, which AGG fills by the non-zero winding rule.
/// Only the painters use this. A shape with a number that is not finite has no outline.
class Outline
{
public:
    static Outline OfLine(const PointF& from, const PointF& to, float width);
    static Outline OfPolygons(const Contour& polygon, std::span<const Contour> further = {});
    static Outline OfPolyline(const Contour& line, const Stroke& stroke);
    static Outline OfDashes(const Contour& line, std::span<const Contour> further, const Stroke& stroke,
                            const Dashes& dashes);
    static Outline OfRing(const Circle& circle, const Stroke& stroke);
    static Outline OfDisc(const Circle& circle);
    static Outline OfArc(const Arc& arc, float width);
    static Outline OfPie(const Arc& arc, checked_value<PointF> apex);

    /// Blends `color` into an AGG pixel format whose pixel (0, 0) lies at `position` in the outline's coordinates.
    /// `clip` is in those coordinates too.
    template <typename PixelFormat>
    void Render(PixelFormat& pixels, const Point& position, const Rect& clip,
                const typename PixelFormat::color_type& color)
    {
        if (clip.IsEmpty())
            return;

        Rasterizer rasterizer;
        m_path.translate_all_paths(-position.m_x, -position.m_y);
        Rasterize(rasterizer, clip.Offset(-position));

        agg::scanline_u8 scanline;
        agg::renderer_base<PixelFormat> renderer(pixels);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, color);
    }

private:
    /// Clips in floating point, so that far-off points cannot overflow the fixed-point coordinates.
    using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

    template <typename VertexSource>
    static Outline Stroked(VertexSource& source, const Stroke& stroke);

    void Rasterize(Rasterizer& rasterizer, const Rect& clip);

    agg::path_storage m_path;
    float m_gamma = 1;
};

} // namespace UI
