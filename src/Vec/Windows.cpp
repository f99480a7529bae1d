/*
 * Scales arrays in place by window shapes, in float and double. The public functions choose the
 * constants and pass them to three templates: a triangle, a sum of cosines and a Bessel ratio. The
 * templates divide by count - 1, which is why two elements are the minimum.
 */
#include "Vec/Windows.h"

#include <cmath>
#include <numbers>

namespace Vec
{
namespace
{

constexpr double kHammingOffset = 0.54;
constexpr double kHammingDepth = 0.46;

// The peak index is rounded down, so an even count has two equal middle factors: 4 elements get 0,
// 2/3, 2/3, 0, and 5 get 0, 0.5, 1, 0.5, 0.
template <class T>
void Bartlett(std::uint32_t count, T* data)
{
    const T slope = 2.0f / static_cast<float>(count - 1);
    const std::uint32_t peak = (count - 1) / 2;
    for (std::uint32_t i = 0; i < count; ++i)
        data[i] *= i <= peak ? static_cast<T>(i) * slope : 2 - static_cast<T>(i) * slope;
}

/// Multiplies by offset - first * cos(angle) - second * cos(2 * angle), over one turn.
template <class T>
void CosineSum(std::uint32_t count, T* data, T offset, T first, T second)
{
    // Worked out in float and then widened, so the double form steps by the same angle as the
    // float form.
    const T step = 2 * std::numbers::pi_v<float> / static_cast<float>(count - 1);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const T angle = static_cast<T>(i) * step;
        data[i] *= offset - first * std::cos(angle) - second * std::cos(2 * angle);
    }
}

// Dividing by the value at the centre makes the factor 1 there; at both ends the root is 0, the
// series gives 1 and the factor is 1 / peak.
template <class T>
void Kaiser(std::uint32_t count, T* data, double alpha)
{
    const double half = (count - 1.0) / 2;
    const double peak = SumBesselI0(alpha * half).sum;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const double distance = i - half;
        data[i] *= static_cast<T>(SumBesselI0(alpha * std::sqrt(half * half - distance * distance)).sum / peak);
    }
}

} // namespace

void WinBartlett_32f_I(std::uint32_t count, float* srcDst)
{
    Bartlett(count, srcDst);
}

void WinBartlett_64f_I(std::uint32_t count, double* srcDst)
{
    Bartlett(count, srcDst);
}

void WinHann_32f_I(std::uint32_t count, float* srcDst)
{
    CosineSum<float>(count, srcDst, 0.5f, 0.5f, 0);
}

void WinHann_64f_I(std::uint32_t count, double* srcDst)
{
    CosineSum<double>(count, srcDst, 0.5, 0.5, 0);
}

void WinHamming_32f_I(std::uint32_t count, float* srcDst)
{
    CosineSum<float>(count, srcDst, kHammingOffset, kHammingDepth, 0);
}

void WinHamming_64f_I(std::uint32_t count, double* srcDst)
{
    CosineSum<double>(count, srcDst, kHammingOffset, kHammingDepth, 0);
}

void WinBlackman_32f_I(std::uint32_t count, float* srcDst, float alpha)
{
    CosineSum<float>(count, srcDst, (alpha + 1) / 2, 0.5f, alpha / 2);
}

// With alpha -0.16 the terms are 0.42, 0.5 and -0.08, and the subtracted negative adds 0.08 *
// cos(2 * angle): 0 at the ends, 1 in the middle.
void WinBlackman_64f_I(std::uint32_t count, double* srcDst, float alpha)
{
    CosineSum<double>(count, srcDst, (alpha + 1.0) / 2, 0.5, alpha / 2.0);
}

void WinKaiser_32f_I(std::uint32_t count, float* srcDst, float alpha)
{
    Kaiser(count, srcDst, alpha);
}

void WinKaiser_64f_I(std::uint32_t count, double* srcDst, float alpha)
{
    Kaiser(count, srcDst, alpha);
}

BesselSeries SumBesselI0(double x, std::uint32_t termLimit, double tolerance)
{
    BesselSeries series{.sum = 1.0, .terms = 1};
    for (double root = 1.0; series.terms < termLimit; ++series.terms)
    {
        // Term k is the square of (x / 2)^k / k!, so the root is carried from term to term and no
        // factorial is formed. For x = 2 the roots are 1, 1/2, 1/6 and the sum runs 2, 2.25,
        // 2.278.
        root *= x / 2 / series.terms;
        series.sum += root * root;
        if (root * root < tolerance * series.sum)
            break;
    }
    return series;
}

} // namespace Vec
