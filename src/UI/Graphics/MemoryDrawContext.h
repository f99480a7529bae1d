/*
 * Declares a drawing target in memory: a pixel buffer held by shared pointer, together with the
 * clip, auxiliary rectangle, origin and present offset that are kept between calls. A caller gives
 * it a size first, sets that state, draws, and then presents rectangles to a target. The pixels
 * can also be shared, copied out as an image, or used as the source for another context of this
 * class.
 */
#pragma once

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PixelBuffer.h"

namespace UI
{

/// Draws in software into a `PixelBuffer`. Until the first `SetSize` there is none, and nothing is drawn.
class MemoryDrawContext : public DrawContext
{
public:
    using DrawContext::DrawContext;

    // Gives shared ownership, not a copy: later drawing into this buffer is visible through the
    // returned pointer. Callers must be ready for null.
    shared_ptr<PixelBuffer> GetBuffer() const { return m_pBuffer; }
    /// A copy of the whole buffer, as an image without alpha.
    shared_ptr<DIBits> CopyRegion() const;

    void SetSize(const Size& size) override;
    void Present(std::span<const Rect> rects, const PresentTarget& target) override;
    void PresentRect(const Rect& rect, const PresentTarget& target) override;
    void Clear() override;

    Point GetPresentOffset() const override { return m_presentOffset; }
    void SetPresentOffset(const Point& offset) override { m_presentOffset = offset; }
    Rect GetClipRect() const override { return m_clip; }
    // Defined outside the class, unlike the setters for offset, auxiliary rectangle and origin,
    // which just store their value.
    void SetClipRect(const Rect& rect) override;
    Rect GetAuxRect() const override { return m_auxRect; }
    void SetAuxRect(const Rect& rect) override { m_auxRect = rect; }
    Point GetOrigin() const override { return m_origin; }
    void SetOrigin(const Point& origin) override { m_origin = origin; }

    void FillRect(const Rect& rect, FillMode mode, uint32_t color, int alpha) override;
    void DrawLine(const Point& from, const Point& to, uint32_t color, LineMode mode, int alpha) override;
    void SetPixel(const Point& point, uint32_t color, int alpha) override;
    void DrawText(const Font& font, const Point& topLeft, const String& text, uint32_t color, int alpha) override;

    void DrawBitmap(const DIBits& image, const Rect& source, const Point& destination, int alpha) override;
    void DrawBuffer(const shared_ptr<PixelBuffer>& pBuffer, const Rect& source, const Point& destination,
                    SourceAlpha sourceAlpha, int alpha) override;
    // Takes this concrete class and not the base, so another kind of draw context cannot be the
    // source.
    void DrawContextCopy(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                         SourceAlpha sourceAlpha, int alpha) override;
    void DrawContextCopyAlt(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                            SourceAlpha sourceAlpha, int alpha) override;
    void DrawBitmapAlt(const DIBits& image, const Rect& source, const Point& destination, int alpha) override;

private:
    shared_ptr<PixelBuffer> m_pBuffer;
    // Agrees with the null buffer at the start: no size, no pixels.
    Size m_size = kNoSize;
    Rect m_clip;
    Rect m_auxRect;
    Point m_origin;
    Point m_presentOffset;
};

} // namespace UI
