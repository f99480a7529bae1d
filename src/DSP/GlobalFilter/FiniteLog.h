#pragma once

#include <cmath>

namespace DSP::Fractavo
{

// Logarithms that answer a huge negative number for 0, so that interpolating with them gives no NaN.

inline constexpr float kVanishing = 1e-36f;
inline constexpr float kLogOfVanishing = -1e35f;

inline float FiniteLog(float value)
{
    return std::abs(value) < kVanishing ? kLogOfVanishing : std::log(value);
}

inline float FiniteLog10(float value)
{
    return std::abs(value) < kVanishing ? kLogOfVanishing : std::log10(value);
}

} // namespace DSP::Fractavo
