/*
 * Holds the parts of the geometry types that need more than the header: distance, text forms and
 * conversion to and from the host's rectangle. `FromString` reads back what `ToString` writes, and
 * the stream operator for rectangles prints that same text.
 */
#include "UI/Graphics/Geometry.h"

#include "Util/Text/String.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

namespace UI
{

float Point::Distance(const Point& a, const Point& b)
{
    // Squared as floats, since the square of a difference above 46340 would overflow an int.
    const auto dx = static_cast<float>(a.m_x - b.m_x);
    const auto dy = static_cast<float>(a.m_y - b.m_y);
    return std::sqrt(dx * dx + dy * dy);
}

String Rect::ToString() const
{
    return String("[(%1,%2)-(%3,%4) %5x%6]")
        .Arg(m_left)
        .Arg(m_top)
        .Arg(m_right)
        .Arg(m_bottom)
        .Arg(Width())
        .Arg(Height());
}

Rect Rect::FromString(const String& text, bool* pOk)
{
    constexpr int kFieldCount = 6;

    // Read wider than an int, and no more digits than fit, so that an overflow can be seen.
    long long left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    const int count = std::sscanf(text.GetCString(), "[(%18lld,%18lld)-(%18lld,%18lld) %18lldx%18lld]", &left, &top,
                                  &right, &bottom, &width, &height);
    const auto fits = [](auto... values) { return (std::in_range<int>(values) && ...); };
    // The size repeats what the edges say, so both must agree: "[(10,20)-(19,24) 10x5]" passes,
    // while 9x5 is refused. The values one off are tested too, because `Width()`, `Height()` and
    // the exclusive edges pass through them. A right edge of 2147483647 therefore fails.
    const bool bOk = count == kFieldCount && width == right + 1 - left && height == bottom + 1 - top &&
                     fits(left, top, right, bottom, right + 1, bottom + 1, width, height, width - 1, height - 1);

    if (pOk)
        *pOk = bOk;
    if (!bOk)
        return kEmptyRect;
    return {static_cast<int>(left), static_cast<int>(right), static_cast<int>(top), static_cast<int>(bottom)};
}

ShortRect Rect::ToShortRect() const
{
    // Inclusive edges become exclusive by adding 1. Each result must fit 16 bits, so right and
    // bottom may be 32766 at most.
    return {static_cast<int16_t>(m_top), static_cast<int16_t>(m_left), static_cast<int16_t>(m_bottom + 1),
            static_cast<int16_t>(m_right + 1)};
}

Rect Rect::FromShortRect(const ShortRect& rect)
{
    // All zeros give right and bottom -1, which is `kEmptyRect`.
    return {rect.m_left, rect.m_right - 1, rect.m_top, rect.m_bottom - 1};
}

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    return stream << '(' << point.m_x << ',' << point.m_y << ')';
}

std::ostream& operator<<(std::ostream& stream, const Size& size)
{
    return stream << size.m_xWidth << 'x' << size.m_yHeight;
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    return stream << rect.ToString();
}

} // namespace UI
