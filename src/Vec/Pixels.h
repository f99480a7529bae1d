#pragma once

#include <cstdint>

/// Arithmetic on a rectangle of 0xAARRGGBB pixels whose rows lie `stride` pixels apart. The result's alpha is 0.
///
/// Scaling by the inverse coverage and then adding the covered colour blends a solid colour over the rectangle.
namespace Vec
{

/// Adds the colour's red, green and blue, stopping at 255.
void AddC_ARGB_Sat(std::uint32_t colour, std::uint32_t* pixels, int stride, int width, int height);
/// Multiplies red, green and blue by the low byte of `factor` over 255, rounding down.
void ScaleC_ARGB(std::uint32_t factor, std::uint32_t* pixels, int stride, int width, int height);

} // namespace Vec
