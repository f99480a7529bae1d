/*
 * Converts between amplitude and decibels by way of natural logarithms, and helps with smoothing
 * and peak search.
 */
#include "DSP/Toolbox/Windows/Levels.h"

#include "Vec/Reductions.h"

#include <cmath>

namespace DSP
{

float LinearToDb(float amplitude)
{
    constexpr double kSilence = 1e-20;
    constexpr float kSilenceDb = -400.0f;
    constexpr float kDbPerNeper = 8.685889f;
    // An amplitude of 0.5 gives -0.693 * 8.686, about -6.02 dB.
    return amplitude < kSilence ? kSilenceDb : std::log(amplitude) * kDbPerNeper;
}

float DbToLinear(float decibels)
{
    constexpr float kNepersPerDb = 0.115129255f;
    return std::exp(decibels * kNepersPerDb);
}

float OnePoleCoefficient(float time, float rate)
{
    // A time of zero jumps straight to the target, without dividing by zero.
    return time == 0 ? 1.0f : 1 - std::exp(-1 / (time * rate));
}

std::uint32_t ArgMax(const float* data, std::uint32_t from, std::uint32_t to)
{
    return to > from ? from + Vec::MaxIndx_32f(to - from + 1, data + from, nullptr) : from;
}

} // namespace DSP
