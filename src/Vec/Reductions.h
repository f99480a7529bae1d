#pragma once

#include <cstdint>

/// Sums and extremes of whole arrays. An empty array gives 0 and leaves the out arguments alone.
namespace Vec
{

float Sum_32f(std::uint32_t count, const float* src);
/// The square root of the sum of squares, summed in double.
float Norm_L2_32f(std::uint32_t count, const float* src);
float DotProd_32f(std::uint32_t count, const float* a, const float* b);
double DotProd_64f(std::uint32_t count, const double* a, const double* b);

float Max_32f(std::uint32_t count, const float* src);
double Max_64f(std::uint32_t count, const double* src);
float Min_32f(std::uint32_t count, const float* src);
double Min_64f(std::uint32_t count, const double* src);
void MinMax_32f(std::uint32_t count, const float* src, float* min, float* max);

/// The index of the first extreme element; its value is stored too unless `value` is null.
std::uint32_t MaxIndx_32f(std::uint32_t count, const float* src, float* value);
std::uint32_t MinIndx_32f(std::uint32_t count, const float* src, float* value);

} // namespace Vec
