/*
 * Reduces an array to one number with the standard algorithms. The searches for extremes guard the
 * empty array, for which the algorithms return an end pointer that must not be read. MinMax_32f
 * and the index functions share ReportExtreme for that guard.
 */
#include "Vec/Reductions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vec
{
namespace
{

// For an empty array extreme equals src, so the index is 0 and value stays untouched.
std::uint32_t ReportExtreme(std::uint32_t count, const float* src, const float* extreme, float* value)
{
    if (count > 0 && value)
        *value = *extreme;
    return static_cast<std::uint32_t>(extreme - src);
}

} // namespace

float Sum_32f(std::uint32_t count, const float* src)
{
    // Adds strictly from left to right in float, so the result depends on the order of the
    // elements.
    return std::accumulate(src, src + count, 0.0f);
}

float Norm_L2_32f(std::uint32_t count, const float* src)
{
    // The type of the initial 0.0 makes the running total double; 0.0f would keep it in float.
    return static_cast<float>(std::sqrt(std::inner_product(src, src + count, src, 0.0)));
}

float DotProd_32f(std::uint32_t count, const float* a, const float* b)
{
    // Unlike accumulate, transform_reduce may regroup the terms, which permits vectorising but can
    // change the last bits of the result.
    return std::transform_reduce(a, a + count, b, 0.0f);
}

double DotProd_64f(std::uint32_t count, const double* a, const double* b)
{
    return std::transform_reduce(a, a + count, b, 0.0);
}

float Max_32f(std::uint32_t count, const float* src)
{
    return count > 0 ? *std::max_element(src, src + count) : 0.0f;
}

double Max_64f(std::uint32_t count, const double* src)
{
    return count > 0 ? *std::max_element(src, src + count) : 0.0;
}

float Min_32f(std::uint32_t count, const float* src)
{
    return count > 0 ? *std::min_element(src, src + count) : 0.0f;
}

double Min_64f(std::uint32_t count, const double* src)
{
    return count > 0 ? *std::min_element(src, src + count) : 0.0;
}

void MinMax_32f(std::uint32_t count, const float* src, float* min, float* max)
{
    // Makes two passes, and either out pointer may be null.
    MinIndx_32f(count, src, min);
    MaxIndx_32f(count, src, max);
}

std::uint32_t MaxIndx_32f(std::uint32_t count, const float* src, float* value)
{
    // max_element keeps the earliest of equal elements: 1, 5, 5 gives index 1.
    return ReportExtreme(count, src, std::max_element(src, src + count), value);
}

std::uint32_t MinIndx_32f(std::uint32_t count, const float* src, float* value)
{
    return ReportExtreme(count, src, std::min_element(src, src + count), value);
}

} // namespace Vec
