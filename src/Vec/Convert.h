#pragma once

#include <cstdint>

/// Changes of element type. The `_Sfs` forms also divide by 2 to the power of `scale`.
namespace Vec
{

enum class Rounding
{
    TowardZero,
    HalfAwayFromZero
};

void Convert_8u32f(std::uint32_t count, const std::uint8_t* src, float* dst);
void Convert_16s32f_Sfs(std::uint32_t count, const std::int16_t* src, float* dst, int scale);
void Convert_16s64f_Sfs(std::uint32_t count, const std::int16_t* src, double* dst, int scale);
void Convert_32s32f_Sfs(std::uint32_t count, const std::int32_t* src, float* dst, int scale);
void Convert_32s64f_Sfs(std::uint32_t count, const std::int32_t* src, double* dst, int scale);

/// Saturates at the ends of the integer's range; not-a-number becomes 0.
void Convert_32f16s_Sfs(std::uint32_t count, const float* src, std::int16_t* dst, int scale, Rounding rounding);
/// The same, but with a scale other than 0 the source is audio and is first clamped to [-1, 1].
void Convert_32f32s_Sfs(std::uint32_t count, const float* src, std::int32_t* dst, int scale, Rounding rounding);

void Convert_32f64f(std::uint32_t count, const float* src, double* dst);
void Convert_64f32f(std::uint32_t count, const double* src, float* dst);

} // namespace Vec
