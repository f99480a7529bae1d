/*
 * Multiplies, inverts and measures arrays of complex numbers, and moves data between interleaved
 * pairs, separate real arrays and polar form. The arithmetic comes from the operators of Complex,
 * which Map and Zip apply to one element at a time. Those operators take and return values, so an
 * in-place product reads both parts of an element before either is overwritten.
 */
#include "Vec/Complex.h"

#include "Vec/ElementWise.h"

#include <cmath>
#include <functional>

namespace Vec
{
namespace
{

using Detail::Map;
using Detail::Zip;

template <class T>
void InvertAbove(std::uint32_t count, Complex<T>* values, T level)
{
    if (!values || level <= 0)
        return;
    // Comparing squares spares a root per element. With a level of 1, 3 + 4i has power 25 and
    // becomes 0.12 - 0.16i, its conjugate over its power. Below the level the phase is dropped and
    // the result is real.
    Map(count, values, values, [level](Complex<T> z) {
        const T power = z.Power();
        return power < level * level ? Complex<T>{1 / level, 0} : Complex<T>{z.re / power, -z.im / power};
    });
}

// Turns re = {1, 2} and im = {3, 4} into 1, 3, 2, 4. `pairs` needs room for 2 * count values and
// must not overlap the sources, whose later elements would be overwritten before they are read.
template <class T>
void Weave(std::size_t count, const T* re, const T* im, T* pairs)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        pairs[2 * i] = re[i];
        pairs[2 * i + 1] = im[i];
    }
}

template <class T>
void Split(std::size_t count, const T* pairs, T* re, T* im)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        re[i] = pairs[2 * i];
        im[i] = pairs[2 * i + 1];
    }
}

} // namespace

void Mul_32fc_I(std::uint32_t count, const Complex_Float* src, Complex_Float* srcDst)
{
    Zip(count, src, srcDst, srcDst, std::multiplies());
}

void Mul_64fc_I(std::uint32_t count, const Complex_Double* src, Complex_Double* srcDst)
{
    Zip(count, src, srcDst, srcDst, std::multiplies());
}

void Mul_32fc(std::uint32_t count, const Complex_Float* a, const Complex_Float* b, Complex_Float* dst)
{
    Zip(count, a, b, dst, std::multiplies());
}

void AddProduct_32fc(std::uint32_t count, const Complex_Float* a, const Complex_Float* b, Complex_Float* srcDst)
{
    // Complex has no compound assignment, so the sum is written in full.
    for (std::size_t i = 0; i < count; ++i)
        srcDst[i] = srcDst[i] + a[i] * b[i];
}

void InvThresh_32fc_I(std::uint32_t count, Complex_Float* srcDst, float level)
{
    InvertAbove(count, srcDst, level);
}

void InvThresh_64fc_I(std::uint32_t count, Complex_Double* srcDst, double level)
{
    InvertAbove(count, srcDst, level);
}

void Magnitude_32fc(std::uint32_t count, const Complex_Float* src, float* dst)
{
    Map(count, src, dst, [](Complex_Float z) { return std::sqrt(z.Power()); });
}

void Magnitude_64f(std::uint32_t count, const double* re, const double* im, double* dst)
{
    Zip(count, re, im, dst, [](double x, double y) { return std::sqrt(x * x + y * y); });
}

void PowerSpectr_32fc(std::uint32_t count, const Complex_Float* src, float* dst)
{
    Map(count, src, dst, [](Complex_Float z) { return z.Power(); });
}

void CartToPolar_32fc(std::uint32_t count, const Complex_Float* src, float* magnitude, float* phase)
{
    // The source is read again for the phase, so `magnitude` must not share its memory.
    Magnitude_32fc(count, src, magnitude);
    // The phase is in radians from -pi to pi; atan2 also accepts a real part of 0.
    Map(count, src, phase, [](Complex_Float z) { return std::atan2(z.im, z.re); });
}

void PolarToCart_32fc(std::uint32_t count, const float* magnitude, const float* phase, Complex_Float* dst)
{
    // Scales a point on the unit circle, so a negative radius points the opposite way.
    Zip(count, magnitude, phase, dst,
        [](float radius, float angle) { return Complex_Float{std::cos(angle), std::sin(angle)} * radius; });
}

void RealToCplx_16s(std::uint32_t count, const std::int16_t* re, const std::int16_t* im, std::int16_t* dst)
{
    Weave(count, re, im, dst);
}

void RealToCplx_32f(std::uint32_t count, const float* re, const float* im, float* dst)
{
    Weave(count, re, im, dst);
}

void CplxToReal_16s(std::uint32_t count, const std::int16_t* src, std::int16_t* re, std::int16_t* im)
{
    Split(count, src, re, im);
}

void CplxToReal_32f(std::uint32_t count, const float* src, float* re, float* im)
{
    Split(count, src, re, im);
}

} // namespace Vec
