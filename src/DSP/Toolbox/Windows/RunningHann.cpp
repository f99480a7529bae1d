/*
 * Keeps two running quantities over a circular delay line: a plain sum and a complex bin that
 * turns by one step per sample. Their scaled sum is the weighted mean. Recompute rebuilds both
 * from the stored samples whenever the pass counter wraps, and the bank starts its filters at
 * different counts so that they rebuild at different times.
 */
#include "DSP/Toolbox/Windows/RunningHann.h"

#include <cmath>
#include <numbers>

template <class T>
RunningHann<T>::RunningHann(std::uint32_t halfLength, T fill, std::uint32_t passes)
    : m_delay(2 * std::size_t{halfLength} + 1, fill), m_passes(passes), m_scale(1 / static_cast<double>(m_delay.size()))
{
    const double halfStep = std::numbers::pi * m_scale;
    m_rotation = {std::cos(2 * halfStep), -std::sin(2 * halfStep)};
    m_entry = {-std::cos(halfStep), std::sin(halfStep)};
    Recompute();
}

template <class T>
T RunningHann<T>::Process(T input)
{
    // With a single slot the sum and the bin would each count the sample fully and double it.
    if (m_delay.size() == 1)
        return input;

    // After as many steps as there are slots, the rotation has made a full turn. The leaving
    // sample then weighs the same as the entering one, so a single difference replaces it.
    const double change = static_cast<double>(input) - m_delay[m_position];
    m_bin = m_entry * change + m_bin * m_rotation;
    m_sum += change;
    m_delay[m_position] = input;

    if (++m_position == m_delay.size())
    {
        m_position = 0;
        m_passes = (m_passes + 1) % kRecomputePeriod;
        if (m_passes == 0)
            Recompute();
    }
    return static_cast<T>((m_sum + m_bin.re) * m_scale);
}

// Runs only while the oldest sample is in the first slot.
template <class T>
void RunningHann<T>::Recompute()
{
    m_bin = {};
    m_sum = 0;
    // The oldest sample's weight is the conjugate of the newest one's. Turning backwards from
    // there reaches m_entry at the last slot.
    Vec::Complex_Double weight = m_entry.Conjugate();
    for (const double sample : m_delay)
    {
        m_bin = m_bin + weight * sample;
        m_sum += sample;
        weight = weight * m_rotation.Conjugate();
    }
}

template <class T>
void RunningHanns<T>::Init(std::uint32_t count, std::uint32_t halfLength, T fill)
{
    constexpr auto kLastPass = static_cast<float>(RunningHann<T>::kRecomputePeriod - 1);
    m_filters.clear();
    m_filters.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k)
    {
        // Four filters start at passes 0, 32, 64 and 95.
        const float passes = std::round(static_cast<float>(k) * kLastPass / static_cast<float>(count));
        m_filters.emplace_back(halfLength, fill, static_cast<std::uint32_t>(passes));
    }
}

template class RunningHann<float>;
template class RunningHanns<float>;
