#pragma once

#include <cstdint>

/// Windows for filter design and spectral analysis. Unlike those of Vec, the cosine windows are sampled half a step
/// in from their ends, so that none of their weights is zero and overlapping copies add up to a constant.
namespace DSP
{

/// What a window's weights are divided by.
enum class WindowNormalisation : std::uint32_t
{
    Rms,
    Mean,
    None
};

/// The Hann window raised to a power.
void RaisedCosineWindow(float* window, std::uint32_t size, WindowNormalisation normalisation, float power);
void BlackmanWindow(float* window, std::uint32_t size);

/// Multiplies data by the Kaiser window, whose weights run from 1 / I0(beta) at the ends to 1 in the middle.
void KaiserWindowMul_32f(float* data, std::uint32_t size, WindowNormalisation normalisation, double beta);
void KaiserWindowMul_64f(double* data, std::uint32_t size, WindowNormalisation normalisation, double beta);

/// The Kaiser-Bessel-derived window, whose halves are power-complementary. The size must be even.
void KBDWindow_64f(double* window, std::uint32_t size, double alpha);
/// Returns half the size.
std::uint32_t KBDWindow_32f(float* window, std::uint32_t size, double alpha);
/// Returns the total weight of the Kaiser kernel that the window is derived from.
double KBDWindowSum_32f(float* window, std::uint32_t size, float alpha);

/// The modified Bessel function I0, to full precision wherever a double can hold it.
double BesselI0(double x);
/// How many terms of I0's series give ten digits, up to 50.
std::uint32_t BesselI0Terms(double x);

} // namespace DSP
