#pragma once

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo::GoodDelay
{

/// A gain of the delay that follows a sweep. Where the sweep moves it by less than a declick's step, it takes the new
/// value at once; where it jumps, as when a gesture starts again, it glides there in a line over a whole declick,
/// however short the jump. A fixed speed would be as steep as a crossfade for any jump, and laid over the crossfade
/// that a start brings, the two would add up to a click. One channel's; audio thread.
class DeclickGlide
{
public:
    /// `declick` in samples.
    DeclickGlide(float declick, float value)
        : m_length(std::max(declick, 1.0f)), m_leastJump(1.0f / m_length), m_value(value), m_target(value)
    {}

    /// Where the gain should be; once a segment.
    void Aim(float target)
    {
        m_target = target;
        const float distance = std::abs(m_target - m_value);
        if (m_speed == 0.0f && distance <= m_leastJump)
            m_value = m_target;
        else
            m_speed = std::max(m_speed, distance / m_length); // a further jump on the way speeds the glide up
    }

    /// Takes the aim at once: where nothing rings that the gain could make jump.
    void Settle()
    {
        m_value = m_target;
        m_speed = 0.0f;
    }

    bool Glides() const { return m_value != m_target; }

    /// One sample further on the glide, and the gain there.
    float Next()
    {
        m_value += std::clamp(m_target - m_value, -m_speed, m_speed);
        if (m_value == m_target)
            m_speed = 0.0f;
        return m_value;
    }

    float Value() const { return m_value; }

private:
    float m_length;
    float m_leastJump;
    float m_value;
    float m_target;
    float m_speed = 0.0f; ///< per sample, while it glides
};

} // namespace DSP::Fractavo::GoodDelay
