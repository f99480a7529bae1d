/*
 * Turns shapes into outlines and has AGG blend them into the buffer of a memory draw context. The
 * constructor takes the buffer, origin and clip once; the shape methods then build an Outline and
 * pass it to Paint, which does the clipping and the move to buffer coordinates. Coordinates given
 * by callers are relative to the origin. Without a buffer, Paint and Clear return with nothing
 * drawn.
 */
#include "UI/Graphics/Vector/AAPainter.h"

#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Graphics/Raster/Fill.h"
#include "UI/Graphics/Vector/Outline.h"

#include <agg_pixfmt_rgba.h>

#include <array>

namespace UI
{

AAPainter::AAPainter(const String& name, DrawContext& dc) : m_name(name), m_origin(dc.GetOrigin())
{
    if (const auto* pMemory = dynamic_cast<const MemoryDrawContext*>(&dc))
        m_pBuffer = pMemory->GetBuffer();
    // GetSize reads the buffer and the origin, so both must be set before this line. Its rectangle
    // starts at the origin, which also keeps out pixels above or to the left of it.
    m_clip = Rect::Intersect(dc.GetClipRect().Offset(-m_origin), Rect::FromSize(GetSize()));
}

Size AAPainter::GetSize() const
{
    if (!m_pBuffer)
        return {};
    const auto [width, height] = m_pBuffer->GetSize();
    // A buffer 100 wide with the origin at 30 leaves 70; with the origin at 120 it leaves 0 and
    // not -20.
    return {std::max(width - m_origin.m_x, 0), std::max(height - m_origin.m_y, 0)};
}

void AAPainter::Clear(const Rect& rect)
{
    if (m_pBuffer)
        Raster::FillRectOpaque(m_pBuffer->View(), m_clip.Offset(m_origin),
                               (rect.IsEmpty() ? m_clip : rect).Offset(m_origin), kBlack);
}

void AAPainter::StrokeLine(uint32_t color, const PointF& from, const PointF& to, float width)
{
    Paint(Outline::OfLine(from, to, width), color);
}

void AAPainter::FillRect(const Point& corner, const Point& oppositeCorner, uint32_t color)
{
    // The last column and row belong to the rectangle, while a polygon is bounded by its edges,
    // hence the added 1 below: columns 2 to 5 become the span from 2 to 6, four whole pixels.
    const Rect rect = Rect::Intersect(Rect::FromCorners(corner, oppositeCorner), m_clip);
    const auto left = static_cast<float>(rect.m_left);
    const auto right = static_cast<float>(rect.m_right + 1);
    const auto top = static_cast<float>(rect.m_top);
    const auto bottom = static_cast<float>(rect.m_bottom + 1);
    FillPolygon({std::array{left, right, right, left}, std::array{top, top, bottom, bottom}}, color);
}

void AAPainter::FillPolygon(const Contour& polygon, uint32_t color)
{
    Paint(Outline::OfPolygons(polygon), color);
}

void AAPainter::FillPolygons(const Contour& polygon, std::span<const Contour> further, const Rect& clip, uint32_t color)
{
    Paint(Outline::OfPolygons(polygon, further), color, clip);
}

void AAPainter::StrokePolyline(const Contour& line, uint32_t color, const Stroke& stroke)
{
    Paint(Outline::OfPolyline(line, stroke), color);
}

void AAPainter::StrokeDashedPolyline(const Contour& line, uint32_t color, const Stroke& stroke, const Dashes& dashes)
{
    Paint(Outline::OfDashes(line, {}, stroke, dashes), color);
}

void AAPainter::StrokeDashedPolygons(const Contour& line, std::span<const Contour> further, const Rect& clip,
                                     uint32_t color, const Stroke& stroke, const Dashes& dashes)
{
    Paint(Outline::OfDashes(line, further, stroke, dashes), color, clip);
}

void AAPainter::StrokeCircle(uint32_t color, const Circle& circle, const Stroke& stroke)
{
    Paint(Outline::OfRing(circle, stroke), color);
}

void AAPainter::FillCircle(uint32_t color, const Circle& circle)
{
    Paint(Outline::OfDisc(circle), color);
}

void AAPainter::StrokeArc(uint32_t color, const Arc& arc, float width)
{
    Paint(Outline::OfArc(arc, width), color);
}

void AAPainter::FillPie(uint32_t color, const Arc& arc, checked_value<PointF> apex)
{
    Paint(Outline::OfPie(arc, apex), color);
}

void AAPainter::Paint(Outline outline, uint32_t color, const checked_value<Rect>& clip)
{
    if (!m_pBuffer)
        return;

    // AGG sees only the pixels that may change, wherever the origin lies.
    const Rect visible = Rect::Intersect(clip.ValueOr(m_clip), m_clip);
    // With the origin at (10, 10) and a visible area starting at (5, 5), the cropped view begins
    // at buffer pixel (15, 15). Render is therefore given the visible area's top left corner along
    // with the outline.
    const PixelView area = m_pBuffer->View().Crop(visible.Offset(m_origin));
    // The view counts its stride in pixels and AGG in bytes: 100 pixels become 400.
    agg::rendering_buffer rows(reinterpret_cast<agg::int8u*>(area.m_pPixels), area.m_size.m_xWidth,
                               area.m_size.m_yHeight, area.m_stride * static_cast<int>(sizeof(uint32_t)));
    agg::pixfmt_bgra32 pixels(rows);
    outline.Render(pixels, visible.TopLeft(), visible,
                   agg::rgba8(RedOf(color), GreenOf(color), BlueOf(color), AlphaOf(color)));
}

} // namespace UI
