#pragma once

#include "Vec/Complex.h"

#include <cstdint>
#include <vector>

/// The Hann-weighted mean of the last 2N + 1 samples, at a cost that does not depend on N. It delays by N samples.
///
/// The window is a constant minus a cosine, so the mean is a plain running sum plus one bin of a sliding Fourier
/// transform. Both would drift, and are therefore summed afresh now and then.
template <class T>
class RunningHann
{
public:
    /// Passes through the delay line between two fresh summations.
    static constexpr std::uint32_t kRecomputePeriod = 128;

    /// Starts as if `fill` had always been the input, `passes` into the period.
    RunningHann(std::uint32_t halfLength, T fill, std::uint32_t passes = 0);

    T Process(T input);

private:
    void Recompute();

    std::vector<T> m_delay;
    std::size_t m_position = 0;
    std::uint32_t m_passes;
    double m_scale;
    Vec::Complex_Double m_rotation; ///< Ages every sample by one step.
    Vec::Complex_Double m_entry;    ///< The weight of the newest sample.
    Vec::Complex_Double m_bin{};
    double m_sum = 0;
};

/// A bank of equal smoothers that take turns at summing afresh.
template <class T>
class RunningHanns
{
public:
    void Init(std::uint32_t count, std::uint32_t halfLength, T fill);

    RunningHann<T>& operator[](std::size_t index) { return m_filters[index]; }

private:
    std::vector<RunningHann<T>> m_filters;
};
