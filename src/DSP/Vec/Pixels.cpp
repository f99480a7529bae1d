/*
 * Adds a colour to a rectangle of packed pixels, or scales it by a factor. MapChannels takes the
 * three colour channels out of each pixel, applies the operation and packs the results again, with
 * zero in the top byte.
 */
#include "DSP/Vec/Pixels.h"

#include <algorithm>
#include <cstddef>

namespace Vec
{
namespace
{

constexpr std::uint32_t kChannelMax = 0xFF;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 0;

constexpr std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & kChannelMax;
}

/// Replaces each colour channel by operation(value, shift of the channel).
template <class Operation>
void MapChannels(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, Operation operation)
{
    for (int y = 0; y < height; ++y)
    {
        // The stride counts pixels, not bytes.
        std::uint32_t* row = pixels + y * stride;
        for (int x = 0; x < width; ++x)
        {
            // The operation must return at most 255, or its result would spill into the next
            // channel.
            const auto mapped = [&](int shift) { return operation(Channel(row[x], shift), shift) << shift; };
            row[x] = mapped(kRedShift) | mapped(kGreenShift) | mapped(kBlueShift);
        }
    }
}

} // namespace

void AddC_ARGB_Sat(std::uint32_t colour, std::uint32_t* pixels, int stride, int width, int height)
{
    MapChannels(pixels, stride, width, height, [colour](std::uint32_t value, int shift) {
        // 200 + 100 is held at 255.
        return std::min(value + Channel(colour, shift), kChannelMax);
    });
}

void ScaleC_ARGB(std::uint32_t factor, std::uint32_t* pixels, int stride, int width, int height)
{
    // Only the low byte of the factor counts: 255 changes nothing, and 128 turns 200 into 25600 /
    // 255 = 100.
    MapChannels(pixels, stride, width, height,
                [factor](std::uint32_t value, int) { return value * (factor & kChannelMax) / kChannelMax; });
}

} // namespace Vec
