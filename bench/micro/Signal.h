#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Bench
{

inline constexpr float kSampleRate = 48000.0f;

/// Noise at about -10 dBFS, the same every run, so that no case times silence or a denormal tail.
inline std::vector<float> Noise(std::size_t frames, std::uint32_t seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> level(-0.3f, 0.3f);
    std::vector<float> samples(frames);
    for (float& sample : samples)
        sample = level(random);
    return samples;
}

} // namespace Bench
