#pragma once

#include "UI/Graphics/PixelView.h"
#include "Util/Object/noncopyable.h"

#include <vector>

namespace UI
{

/// The back buffer of a drawing surface, zeroed at first. The platform shows it in place and ignores its alpha bytes.
class PixelBuffer : noncopyable
{
public:
    /// A negative width or height gives a buffer without pixels.
    explicit PixelBuffer(const Size& size);

    Size GetSize() const { return m_size; }
    /// Pixels per row: the width rounded up to a multiple of 16.
    int GetStride() const { return m_stride; }
    uint32_t GetPixel(int x, int y) const { return View().At(x, y); }

    /// All height × stride words, the spare ones at the end of each row included.
    std::span<uint32_t> GetPixels() { return m_pixels; }
    std::span<const uint32_t> GetPixels() const { return m_pixels; }

    PixelView View() { return {m_pixels.data(), m_stride, m_pixels.empty() ? Size{} : m_size}; }
    ConstPixelView View() const { return {m_pixels.data(), m_stride, m_pixels.empty() ? Size{} : m_size}; }

private:
    Size m_size;
    int m_stride = 0;
    std::vector<uint32_t> m_pixels;
};

} // namespace UI
