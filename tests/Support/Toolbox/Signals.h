#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <span>
#include <vector>

/// Test signals, and measurements made straight from their definitions.
namespace Testing
{

using Signal = std::vector<float>;

inline Signal WhiteNoise(std::size_t frames, unsigned seed = 1)
{
    std::mt19937 random(seed);
    Signal signal(frames);
    for (float& sample : signal)
        sample = std::uniform_real_distribution<float>(-1, 1)(random);
    return signal;
}

inline Signal Sine(std::size_t frames, double cyclesPerFrame, double delay = 0)
{
    Signal signal(frames);
    for (std::size_t i = 0; i < frames; ++i)
        signal[i] = static_cast<float>(std::sin(2 * std::numbers::pi * cyclesPerFrame * (i - delay)));
    return signal;
}

inline Signal Delayed(Signal signal, std::size_t frames)
{
    signal.insert(signal.begin(), frames, 0);
    signal.resize(signal.size() - frames);
    return signal;
}

/// Over the frames from `from` up to `to`; infinite if a value is not a number.
inline double LargestDifference(const Signal& a, const Signal& b, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    double largest = a.size() == b.size() ? 0 : INFINITY;
    for (std::size_t i = from; i < std::min({to, a.size(), b.size()}); ++i)
        largest = std::isnan(a[i] - b[i]) ? INFINITY : std::max<double>(largest, std::abs(a[i] - b[i]));
    return largest;
}

/// A kernel's frequency response.
inline std::complex<double> ResponseAt(std::span<const float> kernel, double cyclesPerFrame)
{
    std::complex<double> sum;
    for (std::size_t i = 0; i < kernel.size(); ++i)
        sum += std::polar(1.0, -2 * std::numbers::pi * cyclesPerFrame * i) * double{kernel[i]};
    return sum;
}

/// The amplitude of a sine in a stretch that holds a whole number of its cycles.
inline double AmplitudeAt(const Signal& signal, double cyclesPerFrame, std::size_t from, std::size_t frames)
{
    return 2 * std::abs(ResponseAt(std::span(signal).subspan(from, frames), cyclesPerFrame)) / frames;
}

} // namespace Testing
