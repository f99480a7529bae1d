#pragma once

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Vector/Shapes.h"
#include "Util/Object/checked_value.h"

namespace UI
{

class Outline;

/// Paints the shapes of `CoverageMask` in colour, straight into a memory draw context. It keeps the origin and clip
/// that the context had when the painter was made. On any other kind of context it draws nothing.
class AAPainter
{
public:
    AAPainter(const String& name, DrawContext& dc);

    const String& GetName() const { return m_name; }
    /// From the origin to the buffer's right and bottom edges.
    Size GetSize() const;

    /// Fills with opaque black; an empty rectangle stands for all.
    void Clear(const Rect& rect = {});

    void StrokeLine(uint32_t color, const PointF& from, const PointF& to, float width);
    void FillRect(const Point& corner, const Point& oppositeCorner, uint32_t color);
    void FillPolygon(const Contour& polygon, uint32_t color);
    void FillPolygons(const Contour& polygon, std::span<const Contour> further, const Rect& clip, uint32_t color);
    void StrokePolyline(const Contour& line, uint32_t color, const Stroke& stroke);
    void StrokeDashedPolyline(const Contour& line, uint32_t color, const Stroke& stroke, const Dashes& dashes);
    void StrokeDashedPolygons(const Contour& line, std::span<const Contour> further, const Rect& clip, uint32_t color,
                              const Stroke& stroke, const Dashes& dashes);
    void StrokeCircle(uint32_t color, const Circle& circle, const Stroke& stroke);
    void FillCircle(uint32_t color, const Circle& circle);
    void StrokeArc(uint32_t color, const Arc& arc, float width);
    void FillPie(uint32_t color, const Arc& arc, checked_value<PointF> apex = {});

private:
    void Paint(Outline outline, uint32_t color, const checked_value<Rect>& clip = {});

    String m_name;
    shared_ptr<PixelBuffer> m_pBuffer;
    Point m_origin;
    Rect m_clip; ///< Relative to the origin, and inside the buffer.
};

} // namespace UI
