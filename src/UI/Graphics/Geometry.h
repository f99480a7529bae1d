#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

class String;

namespace UI
{

/// A position in whole pixels; y grows downwards.
struct Point
{
    int m_x = 0;
    int m_y = 0;

    static float Distance(const Point& a, const Point& b);

    constexpr Point operator+(const Point& other) const { return {m_x + other.m_x, m_y + other.m_y}; }
    constexpr Point operator-(const Point& other) const { return {m_x - other.m_x, m_y - other.m_y}; }
    constexpr Point operator-() const { return {-m_x, -m_y}; }
    bool operator==(const Point&) const = default;
};

struct Size
{
    int m_xWidth = 0;
    int m_yHeight = 0;

    constexpr bool HasArea() const { return m_xWidth > 0 && m_yHeight > 0; }
    bool operator==(const Size&) const = default;
};

/// The size of something that does not exist, such as a missing image.
inline constexpr Size kNoSize{-1, -1};

/// The rectangle that a plug-in host exchanges. Its bottom and right edges are exclusive.
struct ShortRect
{
    int16_t m_top = 0;
    int16_t m_left = 0;
    int16_t m_bottom = 0;
    int16_t m_right = 0;

    bool operator==(const ShortRect&) const = default;
};

/// A rectangle of pixels with all four edges inclusive. Mind the order: left, right, top, bottom. `Rect{}` is empty.
struct Rect
{
    int m_left = 0;
    int m_right = -1;
    int m_top = 0;
    int m_bottom = -1;

    static constexpr Rect FromXYWH(int x, int y, int width, int height)
    {
        return {x, x + width - 1, y, y + height - 1};
    }
    static constexpr Rect FromSize(const Size& size) { return FromPointAndSize({}, size); }
    static constexpr Rect FromPointAndSize(const Point& topLeft, const Size& size)
    {
        return FromXYWH(topLeft.m_x, topLeft.m_y, size.m_xWidth, size.m_yHeight);
    }
    /// The smallest rectangle that holds both pixels.
    static constexpr Rect FromCorners(const Point& a, const Point& b)
    {
        return {std::min(a.m_x, b.m_x), std::max(a.m_x, b.m_x), std::min(a.m_y, b.m_y), std::max(a.m_y, b.m_y)};
    }

    constexpr int Width() const { return m_right - m_left + 1; }
    constexpr int Height() const { return m_bottom - m_top + 1; }
    constexpr Size GetSize() const { return {Width(), Height()}; }
    constexpr Point TopLeft() const { return {m_left, m_top}; }

    constexpr bool IsEmpty() const { return m_right < m_left || m_bottom < m_top; }
    constexpr bool HasArea() const { return !IsEmpty(); }
    constexpr bool Contains(const Point& point) const
    {
        return m_left <= point.m_x && point.m_x <= m_right && m_top <= point.m_y && point.m_y <= m_bottom;
    }

    [[nodiscard]] constexpr Rect Offset(const Point& by) const
    {
        return {m_left + by.m_x, m_right + by.m_x, m_top + by.m_y, m_bottom + by.m_y};
    }
    /// With every edge moved inwards; a negative amount grows the rectangle.
    [[nodiscard]] constexpr Rect Inset(int amount) const
    {
        return {m_left + amount, m_right - amount, m_top + amount, m_bottom - amount};
    }

    /// Rectangles that do not meet give a width or height of 0, never a negative one.
    static constexpr Rect Intersect(const Rect& a, const Rect& b)
    {
        const int left = std::max(a.m_left, b.m_left);
        const int right = std::min(a.m_right, b.m_right);
        const int top = std::max(a.m_top, b.m_top);
        const int bottom = std::min(a.m_bottom, b.m_bottom);
        return {left, right < left ? left - 1 : right, top, bottom < top ? top - 1 : bottom};
    }

    /// The bounds of both; an empty rectangle adds nothing.
    static constexpr Rect Union(const Rect& a, const Rect& b)
    {
        if (a.IsEmpty())
            return b;
        if (b.IsEmpty())
            return a;
        return {std::min(a.m_left, b.m_left), std::max(a.m_right, b.m_right), std::min(a.m_top, b.m_top),
                std::max(a.m_bottom, b.m_bottom)};
    }

    /// The form kept in settings: "[(left,top)-(right,bottom) widthxheight]".
    String ToString() const;
    /// A text that is malformed, contradicts itself or overflows gives the empty rectangle.
    static Rect FromString(const String& text, bool* pOk = nullptr);

    ShortRect ToShortRect() const;
    static Rect FromShortRect(const ShortRect& rect);

    bool operator==(const Rect&) const = default;
};

inline constexpr Rect kEmptyRect{};

std::ostream& operator<<(std::ostream& stream, const Point& point);
std::ostream& operator<<(std::ostream& stream, const Size& size);
std::ostream& operator<<(std::ostream& stream, const Rect& rect);

} // namespace UI
