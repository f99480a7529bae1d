/*
 * Allocates the zeroed pixels of a drawing surface, in padded rows.
 */
#include "UI/Graphics/PixelBuffer.h"

namespace UI
{
namespace
{

constexpr int kRowAlignment = 16;

} // namespace

PixelBuffer::PixelBuffer(const Size& size) : m_size(size)
{
    if (size.m_xWidth < 0 || size.m_yHeight < 0)
        return;
    // Width 17 gives stride 32, while 16 stays 16.
    m_stride = (size.m_xWidth + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    m_pixels.resize(static_cast<size_t>(m_stride) * size.m_yHeight);
}

} // namespace UI
