/*
 * Maps the toolkit's cursors to server cursors and keeps them by type and image address. An image
 * is converted by `Create`, and a plain type is looked up in the desktop's theme by `Load`, with
 * the server's cursor font to fall back on.
 */
#include "UI/Native/X11/Server/CursorCache.h"

#include "UI/Graphics/Color.h"
#include "UI/Native/CursorImage.h"

#include <X11/cursorfont.h>

namespace UI::Native::X11
{

namespace
{

/// A cursor's name in the desktop's theme, and the nearest of the shapes that every server has.
struct Shape
{
    CursorType type;
    const char* pszThemeName;
    unsigned uFontShape;
};

constexpr Shape kShapes[] = {
    {CursorType::Arrow, "left_ptr", XC_left_ptr},
    {CursorType::PointingHand, "pointer", XC_hand2},
    {CursorType::OpenHand, "grab", XC_hand1},
    {CursorType::ClosedHand, "grabbing", XC_fleur},
    {CursorType::Move, "grabbing", XC_fleur},
    {CursorType::Grab, "grabbing", XC_fleur},
    {CursorType::ResizeUpDown, "ns-resize", XC_sb_v_double_arrow},
    {CursorType::ResizeLeftRight, "ew-resize", XC_sb_h_double_arrow},
    {CursorType::IBeam, "text", XC_xterm},
    {CursorType::Crosshair, "crosshair", XC_crosshair},
};

// Xcursor wants each colour already scaled by its alpha. With alpha at a fifth of `kOpaque`, a red
// of 200 becomes 40.
uint32_t Premultiplied(uint32_t color)
{
    const uint32_t alpha = AlphaOf(color);
    return MakeColor(alpha, RedOf(color) * alpha / kOpaque, GreenOf(color) * alpha / kOpaque,
                     BlueOf(color) * alpha / kOpaque);
}

} // namespace

XID CursorCache::Get(const Cursor& cursor)
{
    const CursorImage* pImage = cursor.GetImage();
    // A new entry starts as `kNone`. A cursor that could not be made stays so, and the next call
    // tries again.
    XID& id = m_cursors[{cursor.GetType(), pImage}];
    if (id == kNone)
    {
        id = pImage ? Create({pImage->pixels.data(), pImage->size.m_xWidth, pImage->size}, pImage->hotSpot)
                    : Load(cursor.GetType());
    }
    return id;
}

XID CursorCache::Create(ConstPixelView pixels, const Point& hotSpot) const
{
    const auto [width, height] = pixels.m_size;
    const Owned<XcursorImage, &XLibraries::XcursorImageDestroy> pImage(Xlib().XcursorImageCreate(width, height));
    if (!pImage || !pixels.m_size.HasArea())
        return kNone;

    // The server refuses a hot spot outside the image. The check for an area above also keeps
    // these ranges from being empty.
    pImage->xhot = std::clamp(hotSpot.m_x, 0, width - 1);
    pImage->yhot = std::clamp(hotSpot.m_y, 0, height - 1);
    CombinePixels(pixels, PixelView{pImage->pixels, width, pixels.m_size},
                  [](uint32_t color, uint32_t) { return Premultiplied(color); });
    return Xlib().XcursorImageLoadCursor(m_connection.GetDisplay(), pImage.get());
}

XID CursorCache::Load(CursorType type) const
{
    const Shape* pFound = std::ranges::find(kShapes, type, &Shape::type);
    // A type missing from the table gets the first entry, so the arrow has to stay there.
    const Shape& shape = pFound != std::end(kShapes) ? *pFound : kShapes[0];
    const XID themed = Xlib().XcursorLibraryLoadCursor(m_connection.GetDisplay(), shape.pszThemeName);
    return themed != kNone ? themed : Xlib().XCreateFontCursor(m_connection.GetDisplay(), shape.uFontShape);
}

} // namespace UI::Native::X11
