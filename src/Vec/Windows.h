#pragma once

#include <cstdint>

/// Multiply an array by a window whose two ends fall on its first and last element. They need two elements or more.
namespace Vec
{

void WinBartlett_32f_I(std::uint32_t count, float* srcDst);
void WinBartlett_64f_I(std::uint32_t count, double* srcDst);
void WinHann_32f_I(std::uint32_t count, float* srcDst);
void WinHann_64f_I(std::uint32_t count, double* srcDst);
void WinHamming_32f_I(std::uint32_t count, float* srcDst);
void WinHamming_64f_I(std::uint32_t count, double* srcDst);
/// An alpha of -0.16 gives the classic Blackman window.
void WinBlackman_32f_I(std::uint32_t count, float* srcDst, float alpha);
void WinBlackman_64f_I(std::uint32_t count, double* srcDst, float alpha);
/// Alpha is per element: the usual beta is alpha * (count - 1) / 2.
void WinKaiser_32f_I(std::uint32_t count, float* srcDst, float alpha);
void WinKaiser_64f_I(std::uint32_t count, double* srcDst, float alpha);

struct BesselSeries
{
    double sum;
    std::uint32_t terms; ///< The term that ended the series, or the limit if none was small enough.
};

constexpr std::uint32_t kBesselTermLimit = 50;

/// Sums the power series of the Bessel function I0 until a term is below `tolerance` times the sum.
BesselSeries SumBesselI0(double x, std::uint32_t termLimit = kBesselTermLimit, double tolerance = 1e-10);

} // namespace Vec
