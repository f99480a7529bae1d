#pragma once

#include "UI/Native/Cursor.h"

#include <optional>
#include <vector>

namespace UI
{

/// The picture of a cursor that the desktop does not provide.
struct CursorImage
{
    /// Each plane has a bit for each pixel, the leftmost in a byte's highest bit. A set mask bit is transparent;
    /// elsewhere a set image bit is white. None unless the rows are whole bytes and the planes are long enough.
    static std::optional<CursorImage> FromBits(const Size& size, const Point& hotSpot,
                                               std::span<const uint8_t> maskPlane, std::span<const uint8_t> imagePlane);

    /// The toolkit's own picture for a type and variant; null if it has none.
    static const CursorImage* Find(CursorType type, Cursor::Variant variant);

    Size size;
    Point hotSpot;
    /// 0xAARRGGBB, row by row from the top. Each is either opaque or 0.
    std::vector<uint32_t> pixels;
};

} // namespace UI
