#pragma once

#include <cstdint>

namespace DSP
{

/// Amplitude to decibels; -400 for silence and for negative values.
float LinearToDb(float amplitude);
float DbToLinear(float decibels);

/// The share of the way to its target that a one-pole smoother moves per step, for a time constant in seconds.
float OnePoleCoefficient(float time, float rate);

/// The index of the first largest element from `from` to `to`, both included.
std::uint32_t ArgMax(const float* data, std::uint32_t from, std::uint32_t to);

} // namespace DSP
