#pragma once

#include <cstddef>

namespace DSP::Fractavo
{

/// How many of a channel's latest repeats the position meter reports.
inline constexpr std::size_t kTriggeredPositionCount = 16;

/// Where a repeat's slice lies, in fractions of the captured bar.
struct checked_TriggeredPosition
{
    bool operator==(const checked_TriggeredPosition&) const = default;

    float start = 0.0f;
    float intensity = 1.0f; ///< the engine always reports 1
    float length = 0.0f;
    bool valid = false;
};

} // namespace DSP::Fractavo
