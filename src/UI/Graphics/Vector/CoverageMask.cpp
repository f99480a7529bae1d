/*
 * Collects shapes as one byte of coverage per pixel and applies a colour to them later. Most
 * drawing methods build an Outline that Paint renders into the byte array through AGG, while whole
 * rectangles are written directly by SetCoverage. ToBitmap and the Composite methods read the
 * array through CombineWithMask and leave it unchanged, so one mask can be used several times with
 * different colours.
 */
#include "UI/Graphics/Vector/CoverageMask.h"

#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Graphics/Raster/Blend.h"
#include "UI/Graphics/Raster/Blit.h"
#include "UI/Graphics/Vector/Outline.h"

#include <agg_pixfmt_gray.h>

namespace UI
{
namespace
{

/// 1/255, rounded to nearest.
constexpr float kAlphaToUnit = 1.0f / kOpaque;

/// Calls `combine(coverage, pixel)` wherever `area` of a mask placed at `position` meets the target.
template <typename Combine>
void CombineWithMask(CoverageView mask, const Rect& area, PixelView target, const Point& position, Combine combine)
{
    const Raster::BlitRects rects =
        Raster::ClipBlitRects({area, position + area.TopLeft()}, mask.m_size, target.m_size);
    CombinePixels(mask.Crop(rects.m_source), target.Crop(rects.m_destination), combine);
}

} // namespace

// The array is sized from the clamped m_size, which must therefore be declared first. Its bytes
// start at zero, so a new mask is fully transparent.
CoverageMask::CoverageMask(const String& name, const Size& size)
    : m_name(name),
      m_size{std::max(size.m_xWidth, 0), std::max(size.m_yHeight, 0)},
      m_coverage(static_cast<size_t>(m_size.m_xWidth) * m_size.m_yHeight)
{}

void CoverageMask::Clear(const Rect& rect)
{
    SetCoverage(rect.IsEmpty() ? Rect::FromSize(m_size) : rect, kTransparent);
}

void CoverageMask::StrokeLine(uint8_t value, const PointF& from, const PointF& to, float width)
{
    Paint(Outline::OfLine(from, to, width), {}, value);
}

void CoverageMask::FillRect(const Point& corner, const Point& oppositeCorner)
{
    // Sets whole pixels to full coverage, with no soft edges and without going through an outline.
    SetCoverage(Rect::FromCorners(corner, oppositeCorner), kOpaque);
}

void CoverageMask::FillPolygon(const Contour& polygon)
{
    Paint(Outline::OfPolygons(polygon));
}

void CoverageMask::FillPolygons(const Contour& polygon, std::span<const Contour> further, const Rect& clip)
{
    Paint(Outline::OfPolygons(polygon, further), clip);
}

void CoverageMask::StrokePolyline(const Contour& line, const Stroke& stroke)
{
    Paint(Outline::OfPolyline(line, stroke));
}

void CoverageMask::StrokeDashedPolyline(const Contour& line, const Stroke& stroke, const Dashes& dashes)
{
    Paint(Outline::OfDashes(line, {}, stroke, dashes));
}

void CoverageMask::StrokeDashedPolygons(const Contour& line, std::span<const Contour> further, const Rect& clip,
                                        const Stroke& stroke, const Dashes& dashes)
{
    Paint(Outline::OfDashes(line, further, stroke, dashes), clip);
}

void CoverageMask::StrokeCircle(const Circle& circle, const Stroke& stroke)
{
    Paint(Outline::OfRing(circle, stroke));
}

void CoverageMask::FillCircle(const Circle& circle)
{
    Paint(Outline::OfDisc(circle));
}

void CoverageMask::StrokeArc(const Arc& arc, float width)
{
    Paint(Outline::OfArc(arc, width));
}

void CoverageMask::FillPie(const Arc& arc, checked_value<PointF> apex)
{
    Paint(Outline::OfPie(arc, apex));
}

shared_ptr<DIBits> CoverageMask::ToBitmap(uint32_t color, const checked_value<Rect>& area,
                                          shared_ptr<DIBits>& pBitmap) const
{
    // A bitmap of the right size is reused, and the caller's pointer is replaced otherwise. In a
    // reused one, pixels outside the area keep what they held.
    if (DIBits::SizeOf(pBitmap) != m_size)
        pBitmap = DIBits::Create(m_size);
    pBitmap->SetHasAlpha(true);
    CombineWithMask(View(), area.ValueOr(View().GetRect()), pBitmap->View(), {},
                    [color](uint8_t coverage, uint32_t) { return WithAlpha(color, coverage); });
    return pBitmap;
}

shared_ptr<DIBits> CoverageMask::ToBitmap(uint32_t color) const
{
    // Starting from null makes this a new image at each call, shared with no earlier result.
    shared_ptr<DIBits> pBitmap;
    return ToBitmap(color, {}, pBitmap);
}

void CoverageMask::CompositeOntoImage(uint32_t color, const shared_ptr<DIBits>& pImage,
                                      const checked_value<Rect>& area) const
{
    if (!pImage)
        return;

    pImage->SetHasAlpha(true);
    // The colour's alpha scales the coverage: alpha 128 and coverage 128 give about 64.25, which
    // is rounded to 64 before blending.
    const float opacity = static_cast<float>(AlphaOf(color)) * kAlphaToUnit;
    CombineWithMask(View(), area.ValueOr(View().GetRect()), pImage->View(), {}, [=](uint8_t coverage, uint32_t pixel) {
        return Raster::BlendOver(WithAlpha(color, Raster::RoundToEven(static_cast<float>(coverage) * opacity)), pixel);
    });
}

void CoverageMask::CompositeOntoContext(MemoryDrawContext& dc, uint32_t color) const
{
    if (!dc.GetBuffer())
        return;

    CombineWithMask(View(), View().GetRect(), dc.GetBuffer()->View(), dc.GetOrigin(),
                    [color](uint8_t coverage, uint32_t pixel) {
                        // Adding half the divisor rounds to nearest in whole numbers: coverage 100
                        // with alpha 129 is 12900, which becomes 13027 / 255 = 51, where plain
                        // division would give 50.
                        const int alpha = (coverage * AlphaOf(color) + kOpaque / 2) / kOpaque;
                        return Raster::BlendOver(WithAlpha(color, alpha), pixel);
                    });
}

void CoverageMask::CompositeOntoContextLayer(MemoryDrawContext& dc, uint32_t color) const
{
    if (!dc.GetBuffer())
        return;

    // Unlike in CompositeOntoContext, the colour's own alpha is not used: BlendLayer receives the
    // coverage in its place.
    CombineWithMask(
        View(), View().GetRect(), dc.GetBuffer()->View(), dc.GetOrigin(),
        [color](uint8_t coverage, uint32_t pixel) { return Raster::BlendLayer(WithAlpha(color, coverage), pixel); });
}

void CoverageMask::Paint(Outline outline, const checked_value<Rect>& clip, uint8_t value)
{
    const Rect all = Rect::FromSize(m_size);
    // The mask has no padding, and a pixel is one byte, so the width also serves as the stride in
    // bytes.
    agg::rendering_buffer rows(m_coverage.data(), m_size.m_xWidth, m_size.m_yHeight, m_size.m_xWidth);
    agg::pixfmt_gray8 pixels(rows);
    // The clip is cut to the mask, so that rendering stays within the array; with no clip given,
    // the whole mask is open.
    outline.Render(pixels, {}, Rect::Intersect(clip.ValueOr(all), all), agg::gray8(value));
}

void CoverageMask::SetCoverage(const Rect& rect, uint8_t value)
{
    const BasicPixelView<uint8_t> all{m_coverage.data(), m_size.m_xWidth, m_size};
    // Overwrites what was there instead of blending with it. Crop first cuts the rectangle to the
    // mask, so it may reach past the edges.
    TransformPixels(all.Crop(rect), [value](uint8_t) { return value; });
}

} // namespace UI
