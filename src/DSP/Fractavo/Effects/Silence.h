#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace DSP::Fractavo
{

/// Lets a feedback path die away to exactly zero, long before it would reach the slow denormal numbers.
template <class Real>
Real FlushTiny(Real value)
{
    constexpr float kInaudible = 1e-10f;
    return std::abs(value) < kInaudible ? Real{0} : value;
}

/// Whether every sample is zero, of either sign.
inline bool IsSilent(std::span<const float> samples)
{
    std::uint32_t bits = 0;
    for (const float sample : samples)
        bits |= std::bit_cast<std::uint32_t>(sample);
    return (bits << 1) == 0;
}

} // namespace DSP::Fractavo
