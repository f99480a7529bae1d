#pragma once

#include "UI/Graphics/Color.h"
#include "UI/Graphics/Geometry.h"
#include "Util/Object/Pointers.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <span>

namespace UI
{

class DIBits;
class Font;
class MemoryDrawContext;
class PixelBuffer;

enum class FillMode
{
    Outline, ///< One pixel wide, inside the rectangle.
    Filled
};

enum class LineMode
{
    Plain,
    AntiAliased
};

/// Whether the alpha bytes of a blit's source mean anything.
enum class SourceAlpha
{
    Ignore,
    Use
};

/// Where a frame is shown. The handles mean something only to the platform.
struct PresentTarget
{
    uintptr_t m_nativeView = 0;
    void* m_pNativeContext = nullptr;
};

/// The surface that every paint draws on.
///
/// The origin is added to every destination, but neither to the clip nor to the source rectangle of a blit; nothing is
/// written outside the clip. Of a colour only red, green and blue count, and of an alpha only the low byte.
class DrawContext : noncopyable
{
public:
    explicit DrawContext(const String& name) : m_name(name) {}
    virtual ~DrawContext() = default;

    const String& GetName() const { return m_name; }

    /// Begins an update and opens the clip to the whole surface. The pixels survive unless the size changes.
    virtual void SetSize(const Size& size) = 0;
    /// Ends an update: until the next `SetSize`, any clip that is set is empty.
    virtual void Present(std::span<const Rect> rects, const PresentTarget& target) = 0;
    virtual void PresentRect(const Rect& rect, const PresentTarget& target) = 0;
    /// Makes the whole surface opaque black, whatever the clip.
    virtual void Clear() = 0;

    /// The frame's position inside its native view.
    virtual Point GetPresentOffset() const = 0;
    virtual void SetPresentOffset(const Point& offset) = 0;
    virtual Rect GetClipRect() const = 0;
    virtual void SetClipRect(const Rect& rect) = 0;
    /// A rectangle kept for the platform; drawing takes no notice of it.
    virtual Rect GetAuxRect() const = 0;
    virtual void SetAuxRect(const Rect& rect) = 0;
    virtual Point GetOrigin() const = 0;
    virtual void SetOrigin(const Point& origin) = 0;

    virtual void FillRect(const Rect& rect, FillMode mode, uint32_t color, int alpha) = 0;
    /// Both ends are drawn.
    virtual void DrawLine(const Point& from, const Point& to, uint32_t color, LineMode mode, int alpha) = 0;
    virtual void SetPixel(const Point& point, uint32_t color, int alpha) = 0;
    virtual void DrawText(const Font& font, const Point& topLeft, const String& text, uint32_t color, int alpha) = 0;

    /// Below alpha 255 a blit weighs by the source's alpha bytes even if the source is said to have none.
    virtual void DrawBitmap(const DIBits& image, const Rect& source, const Point& destination, int alpha) = 0;
    virtual void DrawBuffer(const shared_ptr<PixelBuffer>& pBuffer, const Rect& source, const Point& destination,
                            SourceAlpha sourceAlpha, int alpha) = 0;
    virtual void DrawContextCopy(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                                 SourceAlpha sourceAlpha, int alpha) = 0;
    /// With the blend of `Raster::BlitLayer`.
    virtual void DrawContextCopyAlt(const MemoryDrawContext& from, const Rect& source, const Point& destination,
                                    SourceAlpha sourceAlpha, int alpha) = 0;
    /// With the blend of `Raster::BlitDither`, where alpha 0 means unfaded.
    virtual void DrawBitmapAlt(const DIBits& image, const Rect& source, const Point& destination, int alpha) = 0;

private:
    String m_name;
};

} // namespace UI
