#pragma once

#include "DSP/Fractavo/Effects/SegmentRamp.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// A gain that glides in a line over each segment, from where it stood to the value that the segment's end asks for.
/// A segment may come in several calls; where a message cuts one short, the next glides on from where it got to.
/// One channel's; audio thread.
class SegmentGlide
{
public:
    explicit SegmentGlide(float value = 0.0f) : m_from(value), m_to(value) {}

    /// At the start of a segment of `length` samples, which ends at `to`.
    void Begin(std::uint32_t length, float to)
    {
        m_from = Now();
        m_to = to;
        m_ramp = SegmentRamp(length);
        m_length = length;
        m_reached = 0;
    }

    /// The ramp and its ends, for a loop over the samples `done` and on: Between(from, to, done + i).
    const SegmentRamp& Ramp() const { return m_ramp; }
    float From() const { return m_from; }
    float To() const { return m_to; }

    /// After the samples of the segment up to `reached`.
    void Reach(std::uint32_t reached) { m_reached = reached; }

private:
    float Now() const
    {
        if (m_reached >= m_length)
            return m_to;
        if (m_reached == 0)
            return m_from;
        return m_ramp.Between(m_from, m_to, static_cast<std::int32_t>(m_reached) - 1);
    }

    float m_from;
    float m_to;
    SegmentRamp m_ramp{0};
    std::uint32_t m_length = 0;
    std::uint32_t m_reached = 0;
};

} // namespace DSP::Fractavo
