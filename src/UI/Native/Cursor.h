#pragma once

#include "UI/Graphics/Geometry.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <span>

namespace UI
{

struct CursorImage;

/// A shape of the mouse pointer; a value that is cheap to copy. The common shapes are the desktop's own, and the others
/// carry an image.
class Cursor
{
public:
    enum class CursorType
    {
        Arrow,
        Busy, ///< Looks like the arrow.
        PointingHand,
        OpenHand,
        ClosedHand,
        ResizeUpDown,
        Move, ///< Looks like the closed hand.
        ResizeLeftRight,
        Invisible,
        IBeam,
        InvertingBar, ///< Invisible too: no pointer here can invert what lies under it.
        Crosshair,
        ZoomIn,
        ZoomOut,
        SelectColumns,
        SelectRows,
        SelectArea,
        Hand,
        Grab, ///< Looks like the closed hand.
        Lasso,
        Wand,
        Named
    };

    /// The mark that the three selection cursors, the lasso and the wand can carry.
    enum class Variant
    {
        Plain,
        Plus,
        Minus
    };

    Cursor() = default;
    /// A type and variant for which there is no image give the arrow.
    explicit Cursor(CursorType type, Variant variant = Variant::Plain);
    /// A cursor of one's own, from the planes that CursorImage::FromBits takes. The first image given for a name stays.
    Cursor(const String& strName, const Size& size, const Point& hotSpot, std::span<const uint8_t> maskPlane,
           std::span<const uint8_t> imagePlane, Variant variant = Variant::Plain);

    bool operator==(const Cursor& other) const;

    CursorType GetType() const { return m_type; }
    Variant GetVariant() const { return m_variant; }
    /// Null for a shape that the desktop provides. An image lives, unchanged, as long as the library is loaded.
    const CursorImage* GetImage() const { return m_pImage; }

    /// Gives the pointer this shape.
    void Set() const;
    static void SetArrow();

    /// Where the pointer is on the screen.
    static Point GetPosition();

private:
    CursorType m_type = CursorType::Arrow;
    Variant m_variant = Variant::Plain;
    String m_strName;
    const CursorImage* m_pImage = nullptr;
};

using CursorType = Cursor::CursorType;

/// Shows a cursor for the length of a slow operation. The busy cursor leaves the pointer as it is.
class ScopedCursor : noncopyable
{
public:
    explicit ScopedCursor(const Cursor& cursor, const Cursor& cursorToRestore = Cursor(), bool bEnable = true);
    ~ScopedCursor();

private:
    bool m_bActive;
    Cursor m_cursorToRestore;
};

} // namespace UI
