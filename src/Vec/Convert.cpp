/*
 * Converts arrays between integer and floating-point types. Integers become real through one
 * multiplication by a power of two; real values become integers by being scaled in double
 * precision, then rounded and saturated in Saturate.
 */
#include "Vec/Convert.h"

#include "Vec/ElementWise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vec
{
namespace
{

using Detail::Map;

template <class Source, class Real>
void ToReal(std::uint32_t count, const Source* src, Real* dst, int scale)
{
    // A scale of 15 gives 1 / 32768, which takes 16-bit samples to [-1, 1): -32768 becomes -1 and
    // 16384 becomes 0.5.
    const auto factor = static_cast<Real>(std::ldexp(1.0, -scale));
    Map(count, src, dst, [factor](Source x) { return static_cast<Real>(x) * factor; });
}

template <class Integer>
Integer Saturate(double value, Rounding rounding)
{
    using Limits = std::numeric_limits<Integer>;
    // This has to come first: std::clamp lets not-a-number through, and casting it to an integer
    // is undefined.
    if (std::isnan(value))
        return 0;
    if (rounding == Rounding::HalfAwayFromZero)
        value += std::copysign(0.5, value);
    // The cast truncates, so the half added above does the rounding: -2.5 becomes -3. Clamping
    // before the cast keeps the value in the integer's range.
    return static_cast<Integer>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

} // namespace

void Convert_8u32f(std::uint32_t count, const std::uint8_t* src, float* dst)
{
    ToReal(count, src, dst, 0);
}

void Convert_16s32f_Sfs(std::uint32_t count, const std::int16_t* src, float* dst, int scale)
{
    ToReal(count, src, dst, scale);
}

void Convert_16s64f_Sfs(std::uint32_t count, const std::int16_t* src, double* dst, int scale)
{
    ToReal(count, src, dst, scale);
}

void Convert_32s32f_Sfs(std::uint32_t count, const std::int32_t* src, float* dst, int scale)
{
    ToReal(count, src, dst, scale);
}

void Convert_32s64f_Sfs(std::uint32_t count, const std::int32_t* src, double* dst, int scale)
{
    ToReal(count, src, dst, scale);
}

void Convert_32f16s_Sfs(std::uint32_t count, const float* src, std::int16_t* dst, int scale, Rounding rounding)
{
    const double factor = std::ldexp(1.0, -scale);
    Map(count, src, dst, [=](float x) { return Saturate<std::int16_t>(x * factor, rounding); });
}

void Convert_32f32s_Sfs(std::uint32_t count, const float* src, std::int32_t* dst, int scale, Rounding rounding)
{
    const double factor = std::ldexp(1.0, -scale);
    // An infinite limit makes the clamp below a no-op. With a scale of -31, 1.0 becomes 2^31 and
    // saturates to 2147483647.
    const float limit = scale == 0 ? std::numeric_limits<float>::infinity() : 1.0f;
    Map(count, src, dst,
        [=](float x) { return Saturate<std::int32_t>(std::clamp(x, -limit, limit) * factor, rounding); });
}

void Convert_32f64f(std::uint32_t count, const float* src, double* dst)
{
    std::copy_n(src, count, dst);
}

void Convert_64f32f(std::uint32_t count, const double* src, float* dst)
{
    Map(count, src, dst, [](double x) { return static_cast<float>(x); });
}

} // namespace Vec
