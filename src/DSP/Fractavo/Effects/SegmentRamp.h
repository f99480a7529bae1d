#pragma once

#include "DSP/Fractavo/Gesture/ProgressMaster.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// The share of a segment's new value in each of its samples: a straight line that arrives with the last one.
class SegmentRamp
{
public:
    explicit SegmentRamp(std::uint32_t frames) : m_step(frames == 0 ? 0.0f : 1.0f / static_cast<float>(frames)) {}

    // Signed and 32 bits wide, because only that conversion has a vector instruction, and so that a loop's frames
    // share the lanes of a vector with their floats.
    float At(std::int32_t frame) const { return static_cast<float>(frame + 1) * m_step; }

    float Between(float previous, float next, std::int32_t frame) const
    {
        const float t = At(frame);
        return (1.0f - t) * previous + t * next;
    }

private:
    float m_step;
};

} // namespace DSP::Fractavo
