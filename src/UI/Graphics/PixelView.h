#pragma once

#include "UI/Graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace UI
{

/// Rows of pixels that belong to somebody else: the two-dimensional `std::span`.
template <typename Pixel>
struct BasicPixelView
{
    Pixel* m_pPixels = nullptr;
    int m_stride = 0; ///< Pixels from one row to the next.
    Size m_size;

    Rect GetRect() const { return Rect::FromSize(m_size); }
    Pixel& At(int x, int y) const { return m_pPixels[static_cast<ptrdiff_t>(y) * m_stride + x]; }
    std::span<Pixel> Row(int y) const
    {
        return {m_pPixels + static_cast<ptrdiff_t>(y) * m_stride, static_cast<size_t>(m_size.m_xWidth)};
    }

    /// The part that lies inside `rect`. It has no rows when there is none.
    BasicPixelView Crop(const Rect& rect) const
    {
        const Rect inside = Rect::Intersect(rect, GetRect());
        if (inside.IsEmpty())
            return {};
        return {&At(inside.m_left, inside.m_top), m_stride, inside.GetSize()};
    }

    operator BasicPixelView<const Pixel>() const { return {m_pPixels, m_stride, m_size}; }
};

using PixelView = BasicPixelView<uint32_t>;
using ConstPixelView = BasicPixelView<const uint32_t>;

/// How much of each pixel a shape or glyph covers, 0 to 255.
using CoverageView = BasicPixelView<const uint8_t>;

/// Replaces every pixel by `change(pixel)`.
template <typename Pixel, typename Change>
void TransformPixels(BasicPixelView<Pixel> view, Change change)
{
    for (int y = 0; y < view.m_size.m_yHeight; ++y)
        for (Pixel& pixel : view.Row(y))
            pixel = change(pixel);
}

/// Replaces every target pixel by `combine(source pixel, target pixel)`. The views have the same size.
template <typename Source, typename Combine>
void CombinePixels(BasicPixelView<Source> source, PixelView target, Combine combine)
{
    for (int y = 0; y < target.m_size.m_yHeight; ++y)
    {
        const std::span<Source> from = source.Row(y);
        const std::span<uint32_t> to = target.Row(y);
        for (size_t x = 0; x < to.size(); ++x)
            to[x] = combine(from[x], to[x]);
    }
}

} // namespace UI
