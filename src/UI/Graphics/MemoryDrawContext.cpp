/*
 * Implements the drawing surface on a pixel buffer in memory, passing the work on to the `Raster`
 * functions, or to the font for text. `SetSize` begins an update by providing the buffer and
 * opening the clip; drawing calls follow, and `Present` hands the finished rectangles to the
 * platform. Destinations are moved by the origin on the way, while the clip is already in surface
 * coordinates. Before the first `SetSize` there may be no buffer, and drawing then does nothing.
 */
#include "UI/Graphics/MemoryDrawContext.h"

#include "UI/Graphics/Font.h"
#include "UI/Graphics/Raster/Blend.h"
#include "UI/Graphics/Raster/Blit.h"
#include "UI/Graphics/Raster/Fill.h"
#include "UI/Graphics/Raster/Line.h"
#include "UI/Native/PlatformSupportFactory.h"

namespace UI
{
namespace
{

// Alpha wraps instead of being limited: 256 becomes 0, and -1 becomes 255.
uint8_t LowByte(int alpha)
{
    return static_cast<uint8_t>(alpha);
}

} // namespace

shared_ptr<DIBits> MemoryDrawContext::CopyRegion() const
{
    // Gives the empty image, so callers get an object even before there is a buffer.
    if (!m_pBuffer)
        return DIBits::Create(kNoSize);

    shared_ptr<DIBits> pImage = DIBits::Create(m_pBuffer->GetSize());
    // Covers the whole buffer, whatever the clip and the origin. The alpha bytes are ignored,
    // which suits the new image, as `Create` makes it without alpha.
    Raster::BlitBufferToImage(*m_pBuffer, *pImage, {.m_source = pImage->GetRect()}, SourceAlpha::Ignore, kOpaque);
    return pImage;
}

void MemoryDrawContext::SetSize(const Size& size)
{
    // Compared with the buffer's size and not with `m_size`, which `Present` resets. An update of
    // the same size thus keeps its pixels. A new size gets a new buffer, and whoever shares the
    // old one keeps that unchanged by later drawing.
    if (!m_pBuffer || m_pBuffer->GetSize() != size)
        m_pBuffer = std::make_shared<PixelBuffer>(size);
    m_size = size;
    m_clip = Rect::FromSize(size);
}

void MemoryDrawContext::Present(std::span<const Rect> rects, const PresentTarget& target)
{
    for (const Rect& rect : rects)
        PresentRect(rect, target);
    // From here on `SetClipRect` intersects with an empty surface. The buffer stays, so its pixels
    // can still be presented or copied.
    m_size = kNoSize;
}

void MemoryDrawContext::PresentRect(const Rect& rect, const PresentTarget& target)
{
    if (m_pBuffer)
        Native::PlatformSupportFactory::GetInstance().PresentRect(*m_pBuffer, target.m_nativeView, m_presentOffset,
                                                                  rect);
}

void MemoryDrawContext::Clear()
{
    if (!m_pBuffer)
        return;
    const PixelView all = m_pBuffer->View();
    // The buffer's full rectangle serves as both area and clip, so `m_clip` has no say.
    Raster::FillRectOpaque(all, all.GetRect(), all.GetRect(), kBlack);
}

void MemoryDrawContext::SetClipRect(const Rect& rect)
{
    // Keeping the clip inside the surface is what lets drawing rely on it for bounds. On a surface
    // 100 wide, a clip from 90 to 120 ends at 99.
    m_clip = Rect::Intersect(rect, Rect::FromSize(m_size));
}

void MemoryDrawContext::FillRect(const Rect& rect, FillMode mode, uint32_t color, int alpha)
{
    if (!m_pBuffer)
        return;
    // With the origin at (10,0), a rectangle starting at x 5 is filled from x 15, but the clip is
    // not moved.
    if (mode == FillMode::Filled)
        Raster::FillRectSolid(m_pBuffer->View(), m_clip, rect.Offset(m_origin), RGBOf(color), LowByte(alpha));
    else if (mode == FillMode::Outline)
        Raster::FrameRect(m_pBuffer->View(), m_clip, rect.Offset(m_origin), RGBOf(color), LowByte(alpha));
}

void MemoryDrawContext::DrawLine(const Point& from, const Point& to, uint32_t color, LineMode mode, int alpha)
{
    if (!m_pBuffer)
        return;
    // Both functions take the same arguments, so only the choice between them depends on the mode.
    const auto draw = mode == LineMode::AntiAliased ? Raster::DrawLineAA : Raster::DrawLinePlain;
    draw(m_pBuffer->View(), m_clip, from + m_origin, to + m_origin, RGBOf(color), LowByte(alpha));
}

void MemoryDrawContext::SetPixel(const Point& point, uint32_t color, int alpha)
{
    const Point at = point + m_origin;
    // The clip is tested after the origin is added. This test also keeps `At` inside the buffer,
    // as no `Raster` function clips here.
    if (!m_pBuffer || !m_clip.Contains(at))
        return;
    uint32_t& pixel = m_pBuffer->View().At(at.m_x, at.m_y);
    pixel = Raster::Blend(RGBOf(color), pixel, LowByte(alpha));
}

void MemoryDrawContext::DrawText(const Font& font, const Point& topLeft, const String& text, uint32_t color, int alpha)
{
    if (m_pBuffer)
        font.DrawText(topLeft + m_origin, text, RGBOf(color), LowByte(alpha), m_clip, *m_pBuffer);
}

void MemoryDrawContext::DrawBitmap(const DIBits& image, const Rect& source, const Point& destination, int alpha)
{
    if (m_pBuffer)
        Raster::BlitImageToBuffer(image, *m_pBuffer, {source, destination + m_origin, m_clip}, LowByte(alpha));
}

void MemoryDrawContext::DrawBuffer(const shared_ptr<PixelBuffer>& pBuffer, const Rect& source, const Point& destination,
                                   SourceAlpha sourceAlpha, int alpha)
{
    if (m_pBuffer && pBuffer)
        Raster::BlitBufferToBuffer(*pBuffer, *m_pBuffer, {source, destination + m_origin, m_clip}, sourceAlpha,
                                   LowByte(alpha));
}

void MemoryDrawContext::DrawContextCopy(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                                        SourceAlpha sourceAlpha, int alpha)
{
    // The origin and clip of this context apply; those of `from` play no part. A source without a
    // buffer arrives as null and draws nothing.
    DrawBuffer(from.GetBuffer(), source, destination, sourceAlpha, alpha);
}

void MemoryDrawContext::DrawContextCopyAlt(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                                           SourceAlpha sourceAlpha, int alpha)
{
    // Does not go through `DrawBuffer`, which blends differently, so it checks both buffers and
    // adds the origin itself.
    if (m_pBuffer && from.m_pBuffer)
        Raster::BlitBufferToBufferLayer(*from.m_pBuffer, *m_pBuffer, {source, destination + m_origin, m_clip},
                                        sourceAlpha, LowByte(alpha));
}

void MemoryDrawContext::DrawBitmapAlt(const DIBits& image, const Rect& source, const Point& destination, int alpha)
{
    // Only the low byte is passed on, so an alpha of 256 arrives as 0, which this blend takes as
    // unfaded.
    if (m_pBuffer)
        Raster::BlitImageToBufferDither(image, *m_pBuffer, {source, destination + m_origin, m_clip}, LowByte(alpha));
}

} // namespace UI
