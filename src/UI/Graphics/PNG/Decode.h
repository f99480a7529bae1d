#pragma once

#include "UI/Graphics/DIBits.h"

#include <optional>
#include <span>

namespace UI::PNG
{

/// The image in `bytes`, or null if they are no whole PNG. An image of 16 bits per channel comes back all zero.
/// `brightness` bends the colours from darker (-100) over unchanged (0) to lighter (100).
shared_ptr<DIBits> DecodeBitmap(std::span<const uint8_t> bytes, float brightness = 0.0f);

/// The size that the header of `bytes` gives, without decoding the pixels. None where it is not that of a PNG that
/// could decode.
std::optional<Size> ReadSize(std::span<const uint8_t> bytes);

inline shared_ptr<DIBits> DecodeBitmapFromMemory(std::span<const uint8_t> bytes, float brightness = 0.0f)
{
    return DecodeBitmap(bytes, brightness);
}

} // namespace UI::PNG
