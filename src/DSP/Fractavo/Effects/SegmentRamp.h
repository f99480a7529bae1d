#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// The share of a segment's new value in each of its samples: a straight line that arrives with the last one.
class SegmentRamp
{
public:
    explicit SegmentRamp(std::uint32_t frames) : m_step(frames == 0 ? 0.0f : 1.0f / static_cast<float>(frames)) {}

    // Signed, because only that conversion has a vector instruction.
    float At(std::size_t frame) const { return static_cast<float>(static_cast<std::int32_t>(frame) + 1) * m_step; }

    float Between(float previous, float next, std::size_t frame) const
    {
        const float t = At(frame);
        return (1.0f - t) * previous + t * next;
    }

private:
    float m_step;
};

} // namespace DSP::Fractavo
