/*
 * Packs 32-bit colour words and takes them apart with shifts and masks alone, at compile time
 * where the arguments allow it.
 */
#pragma once

#include <cstdint>

/// Colours and pixels are 0xAARRGGBB words, not premultiplied.
namespace UI
{

inline constexpr uint8_t kTransparent = 0;
inline constexpr uint8_t kOpaque = 255;

inline constexpr uint32_t kAlphaMask = 0xFF000000;
inline constexpr uint32_t kRGBMask = 0x00FFFFFF;

inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;

// clang-format off
constexpr uint8_t AlphaOf(uint32_t color) { return static_cast<uint8_t>(color >> 24); }
// The cast drops the alpha that is left above the red: 0xFF123456 shifts down to 0xFF12 and leaves
// 0x12.
constexpr uint8_t RedOf(uint32_t color)   { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(uint32_t color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(uint32_t color)  { return static_cast<uint8_t>(color); }
constexpr uint32_t RGBOf(uint32_t color)  { return color & kRGBMask; }
// clang-format on

/// Each channel is 0 to 255.
constexpr uint32_t MakeColor(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    // Nothing is masked, so a channel above 255 would spill into its neighbour. 255, 0x12, 0x34
    // and 0x56 give 0xFF123456.
    return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha)
{
    return alpha << 24 | RGBOf(color);
}

} // namespace UI
