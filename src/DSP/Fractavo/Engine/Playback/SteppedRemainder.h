#pragma once

#include <cmath>
#include <limits>

namespace DSP::Fractavo
{

/// std::fmod(x, period) for an x that mostly moves forward by small steps, as a song position does. While the step
/// from the last x and the sum of it and the last remainder are exact, the remainder follows without a division,
/// and comes out the same: x less a whole number of periods, in [0, period). Audio thread.
class SteppedRemainder
{
public:
    /// `x` and `period` are at least 0.
    double Of(double x, double period)
    {
        if (!(period == m_period && x >= m_x) || !Step(x - m_x, x))
            m_remainder = std::fmod(x, period);
        m_x = x;
        m_period = period;
        return m_remainder;
    }

private:
    // Knuth's two-sum: the rounding error of a sum, worked out exactly.
    static bool AddsExactly(double a, double b, double sum)
    {
        const double bPart = sum - a;
        const double aPart = sum - bPart;
        return (a - aPart) + (b - bPart) == 0.0;
    }

    bool Step(double step, double x)
    {
        const double next = m_remainder + step;
        if (!AddsExactly(x, -m_x, step) || !AddsExactly(m_remainder, step, next))
            return false;
        if (next < m_period)
            m_remainder = next;
        else if (next < 2.0 * m_period)
            m_remainder = next - m_period; // exact, since the two are within a factor of 2
        else
            return false;
        return true;
    }

    double m_x = 0.0;
    double m_period = std::numeric_limits<double>::quiet_NaN();
    double m_remainder = 0.0;
};

} // namespace DSP::Fractavo
