#pragma once

#include <cstdint>

namespace UI
{

/// The positions of a knob or a scroll bar, both ends included.
struct IntRange
{
    int m_min = 0;
    int m_max = 0;

    constexpr bool IsEmpty() const { return m_max < m_min; }
    constexpr int64_t Span() const { return int64_t{m_max} - m_min; }
    constexpr int64_t Count() const { return IsEmpty() ? 0 : Span() + 1; }
    constexpr int Clamp(int64_t value) const
    {
        if (value < m_min)
            return m_min;
        return value > m_max ? m_max : static_cast<int>(value);
    }

    bool operator==(const IntRange&) const = default;
};

} // namespace UI
