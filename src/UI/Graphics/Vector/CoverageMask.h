#pragma once

#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/Vector/Shapes.h"
#include "Util/Text/String.h"

namespace UI
{

class MemoryDrawContext;
class Outline;

/// Collects anti-aliased shapes as 8-bit coverage, to be given a colour afterwards. Made for one drawing job.
class CoverageMask
{
public:
    CoverageMask(const String& name, const Size& size);

    const String& GetName() const { return m_name; }
    Size GetSize() const { return m_size; }

    /// An empty rectangle clears all of the mask.
    void Clear(const Rect& rect = {});

    void StrokeLine(uint8_t value, const PointF& from, const PointF& to, float width);
    /// Both corners are included.
    void FillRect(const Point& corner, const Point& oppositeCorner);
    void FillPolygon(const Contour& polygon);
    /// A further contour that is wound the other way cuts a hole.
    void FillPolygons(const Contour& polygon, std::span<const Contour> further, const Rect& clip);
    void StrokePolyline(const Contour& line, const Stroke& stroke);
    void StrokeDashedPolyline(const Contour& line, const Stroke& stroke, const Dashes& dashes);
    void StrokeDashedPolygons(const Contour& line, std::span<const Contour> further, const Rect& clip,
                              const Stroke& stroke, const Dashes& dashes);
    void StrokeCircle(const Circle& circle, const Stroke& stroke);
    void FillCircle(const Circle& circle);
    void StrokeArc(const Arc& arc, float width);
    /// The slice's corner lies at `apex`, or else at the centre.
    void FillPie(const Arc& arc, checked_value<PointF> apex = {});

    /// Writes `color`, with the coverage as its alpha, into `pBitmap`, which is replaced unless it has the mask's size.
    shared_ptr<DIBits> ToBitmap(uint32_t color, const checked_value<Rect>& area, shared_ptr<DIBits>& pBitmap) const;
    shared_ptr<DIBits> ToBitmap(uint32_t color) const;

    /// Lays `color`, whose own alpha counts, over an image that may be translucent itself.
    void CompositeOntoImage(uint32_t color, const shared_ptr<DIBits>& pImage,
                            const checked_value<Rect>& area = {}) const;
    /// The same at the context's origin. Its clip does not apply.
    void CompositeOntoContext(MemoryDrawContext& dc, uint32_t color) const;
    /// With the blend of `Raster::BlitLayer`, and ignoring the colour's alpha.
    void CompositeOntoContextLayer(MemoryDrawContext& dc, uint32_t color) const;

private:
    CoverageView View() const { return {m_coverage.data(), m_size.m_xWidth, m_size}; }
    void Paint(Outline outline, const checked_value<Rect>& clip = {}, uint8_t value = kOpaque);
    void SetCoverage(const Rect& rect, uint8_t value);

    String m_name;
    Size m_size;
    std::vector<uint8_t> m_coverage;
};

} // namespace UI
