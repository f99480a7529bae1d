#pragma once

#include "UI/Graphics/PixelView.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace UI
{
class DIBits;
}

namespace UI::PNG
{

enum class Status
{
    Done,
    CannotOpen,
    Failed,
    Cancelled
};

enum class Channel
{
    Red,
    Green,
    Blue,
    Alpha
};

/// The image that PNG files are written from and read into: one plane of floats, 0 to 255, for each channel.
class Bitmap
{
public:
    enum class Planes
    {
        RGB,
        RGBA
    };

    Bitmap() = default;
    Bitmap(uint32_t width, uint32_t height) { Resize(width, height, Planes::RGB); }
    /// The colours of `image`, without its alpha.
    explicit Bitmap(const DIBits& image);
    explicit Bitmap(ConstPixelView pixels);

    /// New values are 0.
    void Resize(uint32_t width, uint32_t height, Planes planes);
    /// Sets the pixel at `index`, counted row after row, from a 0xAARRGGBB word.
    void SetPixel(size_t index, uint32_t color);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    bool HasAlpha() const { return !GetPlane(Channel::Alpha).empty(); }

    /// Width × height values, row after row.
    std::span<float> GetPlane(Channel channel) { return m_planes[static_cast<size_t>(channel)]; }
    std::span<const float> GetPlane(Channel channel) const { return m_planes[static_cast<size_t>(channel)]; }
    std::span<float> GetRow(Channel channel, size_t y) { return GetPlane(channel).subspan(y * m_width, m_width); }

private:
    std::array<std::vector<float>, 4> m_planes;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace UI::PNG
