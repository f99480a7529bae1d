#pragma once

#include <utility>

/// Signal signatures spell an unsigned parameter this way.
using uint = unsigned int;

/// An optional argument or result; `{}` is the absent one. Unlike std::optional, an absent value may be read: it is 0.
template <class T>
struct checked_value
{
    constexpr checked_value() = default;
    constexpr checked_value(T value) : m_val(std::move(value)), m_bValid(true) {}

    constexpr bool IsValid() const { return m_bValid; }
    constexpr T Value() const { return ValueOr(T{}); }
    constexpr T ValueOr(const T& fallback) const { return m_bValid ? m_val : fallback; }
    constexpr void Invalidate() { *this = checked_value(); }

    friend constexpr bool operator==(const checked_value& a, const checked_value& b)
    {
        return a.m_bValid == b.m_bValid && (!a.m_bValid || a.m_val == b.m_val);
    }

    T m_val{};
    bool m_bValid = false;
};

using checked_uint = checked_value<unsigned int>;
using checked_float = checked_value<float>;
