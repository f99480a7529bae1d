/*
 * Adds a colour to a rectangle of pixels or scales it by a factor, one byte at a time. Both
 * functions spread their argument into four per-channel bytes and hand MapChannels an operation
 * that looks up its operand by byte position. As the operands and the pixels share the machine's
 * byte order, the positions match on any endianness.
 */
#include "Vec/Pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace Vec
{
namespace
{

constexpr std::uint8_t kChannelMax = 0xFF;
constexpr std::uint32_t kColourBits = 0x00FFFFFF;
constexpr std::uint32_t kOneInEachColour = 0x00010101;

using Channels = std::array<std::uint8_t, sizeof(std::uint32_t)>;

/// Replaces each byte by operation(value, its place in the pixel). Working on bytes lets the compiler take sixteen
/// at a time.
template <class Operation>
void MapChannels(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, Operation operation)
{
    for (int y = 0; y < height; ++y)
    {
        // The ptrdiff_t stride widens the product, so it is not computed in int where pointers are
        // 64-bit.
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x, bytes += sizeof(Channels))
        {
#pragma GCC unroll 4
            for (std::size_t channel = 0; channel < sizeof(Channels); ++channel)
                bytes[channel] = static_cast<std::uint8_t>(operation(bytes[channel], channel));
        }
    }
}

} // namespace

// Capping the value at the room left before adding saturates without a wider type: 200 plus 100
// becomes min(200, 155) + 100 = 255. Alpha has neither room nor addend, so it ends as 0.
void AddC_ARGB_Sat(std::uint32_t colour, std::uint32_t* pixels, int stride, int width, int height)
{
    const auto added = std::bit_cast<Channels>(colour & kColourBits);
    const auto room = std::bit_cast<Channels>(~colour & kColourBits);
    MapChannels(pixels, stride, width, height, [added, room](std::uint8_t value, std::size_t channel) {
        return std::min(value, room[channel]) + added[channel];
    });
}

void ScaleC_ARGB(std::uint32_t factor, std::uint32_t* pixels, int stride, int width, int height)
{
    // The multiplication copies the low byte into the three colours and leaves alpha's factor 0:
    // 0x80 becomes 0x00808080, and a channel of 200 becomes 200 * 128 / 255 = 100. The largest
    // product, 65025, still fits 16 bits.
    const auto factors = std::bit_cast<Channels>((factor & kChannelMax) * kOneInEachColour);
    MapChannels(pixels, stride, width, height, [factors](std::uint8_t value, std::size_t channel) {
        return static_cast<std::uint16_t>(value * factors[channel]) / kChannelMax;
    });
}

} // namespace Vec
