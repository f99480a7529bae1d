/*
 * Applies scalar formulas to arrays of real numbers, mostly by handing a small function object to
 * one of two shared loops: Map for one source array, Zip for two. The in-place forms pass srcDst
 * as source and destination at once, which works because a result depends on no array elements but
 * those at its own index. Nothing is allocated or remembered between calls, and a count of 0
 * touches no array.
 */
#include "Vec/Arithmetic.h"

#include "Vec/ElementWise.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Vec
{
namespace
{

using Detail::Map;
using Detail::Zip;

// The test is on the magnitude, so a negative value beyond the floor reaches std::log and gives
// not-a-number. The result jumps at the floor: just above it the logarithm is about -82.9, below
// it -1e35, which a float can still hold.
template <class T>
T LnAboveFloor(T x)
{
    constexpr auto kSilence = static_cast<T>(1e-36);
    constexpr auto kLnOfSilence = static_cast<T>(-1e35);
    return std::abs(x) < kSilence ? kLnOfSilence : std::log(x);
}

// Small values keep their sign: with a level of 0.5, -0.1 gives -2, 0 gives 2 and 4 gives 0.25.
// Both branches agree in magnitude at the level itself, so the result doesn't jump there.
template <class T>
T InverseAbove(T x, T level)
{
    if (std::abs(x) < level)
        return (x < 0 ? -1 : 1) / level;
    return 1 / x;
}

} // namespace

FRACTAVO_WIDER_VECTORS void AddC_32f_I(std::uint32_t count, float* srcDst, float c)
{
    Map(count, srcDst, srcDst, [c](float x) { return x + c; });
}

void AddC_64f_I(std::uint32_t count, double* srcDst, double c)
{
    Map(count, srcDst, srcDst, [c](double x) { return x + c; });
}

// Unsigned sums wrap modulo 2^32 and don't saturate: 4294967295 plus 2 gives 1.
void AddC_32u_I(std::uint32_t count, std::uint32_t* srcDst, std::uint32_t c)
{
    Map(count, srcDst, srcDst, [c](std::uint32_t x) { return x + c; });
}

FRACTAVO_WIDER_VECTORS void AddC_32f(std::uint32_t count, const float* src, float* dst, float c)
{
    Map(count, src, dst, [c](float x) { return x + c; });
}

void AddC_32u(std::uint32_t count, const std::uint32_t* src, std::uint32_t c, std::uint32_t* dst)
{
    Map(count, src, dst, [c](std::uint32_t x) { return x + c; });
}

void Add_32f_I(std::uint32_t count, const float* src, float* srcDst)
{
    Zip(count, srcDst, src, srcDst, std::plus());
}

void Add_64f_I(std::uint32_t count, const double* src, double* srcDst)
{
    Zip(count, srcDst, src, srcDst, std::plus());
}

void Add_32f(std::uint32_t count, const float* a, const float* b, float* dst)
{
    Zip(count, a, b, dst, std::plus());
}

void Add_64f(std::uint32_t count, const double* a, const double* b, double* dst)
{
    Zip(count, a, b, dst, std::plus());
}

void AddProduct_32f(std::uint32_t count, const float* a, const float* b, float* srcDst)
{
    // Three arrays are read here, which fits neither Map nor Zip, so the loop is written out.
    for (std::size_t i = 0; i < count; ++i)
        srcDst[i] += a[i] * b[i];
}

void SubC_32f_I(std::uint32_t count, float* srcDst, float c)
{
    Map(count, srcDst, srcDst, [c](float x) { return x - c; });
}

void SubC_64f_I(std::uint32_t count, double* srcDst, double c)
{
    Map(count, srcDst, srcDst, [c](double x) { return x - c; });
}

// The operands are the other way round from SubC_32f_I: with c = 1, 0.25 becomes 0.75.
void SubCRev_32f_I(std::uint32_t count, float* srcDst, float c)
{
    Map(count, srcDst, srcDst, [c](float x) { return c - x; });
}

void SubCRev_64f_I(std::uint32_t count, double* srcDst, double c)
{
    Map(count, srcDst, srcDst, [c](double x) { return c - x; });
}

void Sub_32f_I(std::uint32_t count, const float* src, float* srcDst)
{
    // srcDst has to come first, because std::minus subtracts its second operand; swapped, the
    // result would change sign.
    Zip(count, srcDst, src, srcDst, std::minus());
}

void Sub_64f_I(std::uint32_t count, const double* src, double* srcDst)
{
    Zip(count, srcDst, src, srcDst, std::minus());
}

// The effects scale every chunk of audio by a gain; wider vectors, where the processor has them, take more at once.
FRACTAVO_WIDER_VECTORS void MulC_32f_I(std::uint32_t count, float* srcDst, float c)
{
    Map(count, srcDst, srcDst, [c](float x) { return x * c; });
}

void MulC_64f_I(std::uint32_t count, double* srcDst, double c)
{
    Map(count, srcDst, srcDst, [c](double x) { return x * c; });
}

void MulC_32f(std::uint32_t count, const float* src, float* dst, float c)
{
    Map(count, src, dst, [c](float x) { return x * c; });
}

void MulC_64f(std::uint32_t count, const double* src, double* dst, double c)
{
    Map(count, src, dst, [c](double x) { return x * c; });
}

void Mul_32f_I(std::uint32_t count, const float* src, float* srcDst)
{
    Zip(count, srcDst, src, srcDst, std::multiplies());
}

void Mul_64f_I(std::uint32_t count, const double* src, double* srcDst)
{
    Zip(count, srcDst, src, srcDst, std::multiplies());
}

void Mul_32f(std::uint32_t count, const float* a, const float* b, float* dst)
{
    Zip(count, a, b, dst, std::multiplies());
}

void Mul_64f(std::uint32_t count, const double* a, const double* b, double* dst)
{
    Zip(count, a, b, dst, std::multiplies());
}

void Div_32f(std::uint32_t count, const float* a, const float* b, float* dst)
{
    Zip(count, a, b, dst, std::divides());
}

void Normalize_32f(std::uint32_t count, const float* src, float* dst, float sub, float div)
{
    // The reciprocal is taken once, when the lambda is made, so the loop only subtracts and
    // multiplies. With sub = 2 and div = 4, 10 becomes 8 * 0.25 = 2. The last bit can differ from
    // that of a true division.
    Map(count, src, dst, [sub, scale = 1 / div](float x) { return (x - sub) * scale; });
}

void Normalize_64f(std::uint32_t count, const double* src, double* dst, double sub, double div)
{
    Map(count, src, dst, [sub, scale = 1 / div](double x) { return (x - sub) * scale; });
}

float FlooredLn(float value)
{
    return LnAboveFloor(value);
}

void Ln_32f_I(std::uint32_t count, float* srcDst)
{
    // The template argument is spelled out because Map can't deduce its operation from a bare
    // template name.
    Map(count, srcDst, srcDst, LnAboveFloor<float>);
}

void Ln_64f(std::uint32_t count, const double* src, double* dst)
{
    Map(count, src, dst, LnAboveFloor<double>);
}

void Exp_32f(std::uint32_t count, const float* src, float* dst)
{
    // The floored logarithm of silence, -1e35, comes back as 0. Inputs above about 88.7 overflow
    // to infinity.
    Map(count, src, dst, [](float x) { return std::exp(x); });
}

void InvThresh_32f_I(std::uint32_t count, float* srcDst, float level)
{
    Map(count, srcDst, srcDst, [level](float x) { return InverseAbove(x, level); });
}

void InvThresh_64f_I(std::uint32_t count, double* srcDst, double level)
{
    Map(count, srcDst, srcDst, [level](double x) { return InverseAbove(x, level); });
}

void Threshold_LT_32f_I(std::uint32_t count, float* srcDst, float level)
{
    // std::max returns its first argument unless that is the smaller one, so not-a-number in the
    // array stays as it is.
    Map(count, srcDst, srcDst, [level](float x) { return std::max(x, level); });
}

void Threshold_LT_64f_I(std::uint32_t count, double* srcDst, double level)
{
    Map(count, srcDst, srcDst, [level](double x) { return std::max(x, level); });
}

void Threshold_GT_32f_I(std::uint32_t count, float* srcDst, float level)
{
    Map(count, srcDst, srcDst, [level](float x) { return std::min(x, level); });
}

void Threshold_GT_64f_I(std::uint32_t count, double* srcDst, double level)
{
    Map(count, srcDst, srcDst, [level](double x) { return std::min(x, level); });
}

void Clip_32f_I(std::uint32_t count, float* srcDst, const float* bounds)
{
    // Leaves before `bounds` is read, so an empty call may pass null for it.
    if (count == 0)
        return;
    // The upper bound is applied last and so wins if the two are reversed: bounds of 1 and -1 turn
    // 0 into 1, then into -1.
    Threshold_LT_32f_I(count, srcDst, bounds[0]);
    Threshold_GT_32f_I(count, srcDst, bounds[1]);
}

void MaxEvery_32f_I(std::uint32_t count, const float* src, float* srcDst)
{
    Zip(count, srcDst, src, srcDst, [](float a, float b) { return std::max(a, b); });
}

} // namespace Vec
