#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// Further channels pass the engine by.
inline constexpr std::uint32_t kMaxChannels = 2;

/// Effects follow a gesture's progress in segments of at most this many samples.
inline constexpr std::uint32_t kMaxSegmentFrames = 32;

} // namespace DSP::Fractavo
