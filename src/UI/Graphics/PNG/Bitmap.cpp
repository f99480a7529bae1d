/*
 * Fills a planar float image from packed 32-bit pixels. Both converting constructors end in the
 * one that takes a view, which sizes the planes and then stores the pixels row after row.
 */
#include "UI/Graphics/PNG/Bitmap.h"

#include "UI/Graphics/DIBits.h"

namespace UI::PNG
{

Bitmap::Bitmap(const DIBits& image) : Bitmap(image.View()) {}

Bitmap::Bitmap(ConstPixelView pixels)
{
    Resize(pixels.m_size.m_xWidth, pixels.m_size.m_yHeight, Planes::RGB);

    size_t index = 0;
    for (int y = 0; y < pixels.m_size.m_yHeight; ++y)
        for (const uint32_t pixel : pixels.Row(y))
            SetPixel(index++, pixel);
}

void Bitmap::Resize(uint32_t width, uint32_t height, Planes planes)
{
    // Widened before multiplying, since 65536 × 65536 would wrap to 0 in 32 bits.
    const size_t area = static_cast<size_t>(width) * height;
    for (const Channel channel : {Channel::Red, Channel::Green, Channel::Blue})
        m_planes[static_cast<size_t>(channel)].resize(area);
    // HasAlpha tests whether this plane is empty, so size 0 also makes SetPixel skip alpha.
    m_planes[static_cast<size_t>(Channel::Alpha)].resize(planes == Planes::RGBA ? area : 0);
    m_width = width;
    m_height = height;
}

void Bitmap::SetPixel(size_t index, uint32_t color)
{
    GetPlane(Channel::Red)[index] = RedOf(color);
    GetPlane(Channel::Green)[index] = GreenOf(color);
    GetPlane(Channel::Blue)[index] = BlueOf(color);
    if (HasAlpha())
        GetPlane(Channel::Alpha)[index] = AlphaOf(color);
}

} // namespace UI::PNG
