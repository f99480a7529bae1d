#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace DSP::Fractavo
{

/// std::fmod(x, period) for a whole x that mostly moves forward by small steps, as a sample position does. The step
/// from the last x is exact, being a difference of whole numbers; while its sum with the last remainder is exact too,
/// the remainder follows without a division, and comes out the same: x less a whole number of periods, in [0, period).
/// Audio thread.
class SteppedRemainder
{
public:
    /// Beyond this, a whole number no longer has a double of its own.
    static constexpr std::int64_t kMaxWhole = std::int64_t{1} << 53;

    /// `x` is from 0 to kMaxWhole, and `period` at least 0.
    double Of(std::int64_t x, double period)
    {
        if (!(period == m_period && x >= m_x) || !Step(static_cast<double>(x - m_x)))
            m_remainder = std::fmod(static_cast<double>(x), period);
        m_x = x;
        m_period = period;
        return m_remainder;
    }

    /// The whole number nearest to `x`, halves rounded up, as std::floor(x + 0.5) gives it, without the library's
    /// floor, which is a long sequence on processors without a rounding instruction. For |x| below kMaxWhole.
    static std::int64_t Nearest(double x)
    {
        const double half = x + 0.5;
        const auto toward0 = static_cast<std::int64_t>(half);
        return static_cast<double>(toward0) > half ? toward0 - 1 : toward0;
    }

private:
    // Knuth's two-sum: the rounding error of a sum, worked out exactly.
    static bool AddsExactly(double a, double b, double sum)
    {
        const double bPart = sum - a;
        const double aPart = sum - bPart;
        return (a - aPart) + (b - bPart) == 0.0;
    }

    bool Step(double step)
    {
        const double next = m_remainder + step;
        if (!AddsExactly(m_remainder, step, next))
            return false;
        if (next < m_period)
            m_remainder = next;
        else if (next < 2.0 * m_period)
            m_remainder = next - m_period; // exact, since the two are within a factor of 2
        else
            return false;
        return true;
    }

    std::int64_t m_x = 0;
    double m_period = std::numeric_limits<double>::quiet_NaN();
    double m_remainder = 0.0;
};

} // namespace DSP::Fractavo
