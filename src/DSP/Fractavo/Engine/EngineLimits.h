#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// Further channels pass the engine by.
inline constexpr std::uint32_t kMaxChannels = 2;
inline constexpr std::uint32_t kLeft = 0;
inline constexpr std::uint32_t kRight = 1;

/// Effects follow a gesture's progress in chunks of at most this many samples.
inline constexpr std::uint32_t kMaxChunkFrames = 32;

/// In samples. An event that re-armed itself for the present moment would never let time move on.
inline constexpr float kShortestEventInterval = 1.0f;

} // namespace DSP::Fractavo
