#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Testing
{

/// The input that the rigs play unless a test says otherwise: x[n] = n / kRampLength, so that every output sample
/// names the input sample that it came from.
inline constexpr float kRampLength = 1 << 18;

inline float Ramp(std::uint32_t time)
{
    return static_cast<float>(time) / kRampLength;
}

/// The frames from `from` up to `to` that fall to exact silence, with which every repeat begins. (It ends 144 dB down,
/// which is not quite silent.)
inline std::vector<std::uint32_t> RepeatStarts(std::span<const float> output, std::uint32_t from, std::uint32_t to)
{
    if (to > output.size())
        throw std::out_of_range("beyond the recording");
    std::vector<std::uint32_t> starts;
    for (std::uint32_t time = std::max(from, 1u); time < to; ++time)
    {
        if (output[time] == 0.0f && output[time - 1] != 0.0f)
            starts.push_back(time);
    }
    return starts;
}

/// The frame after the last one at which the rig's first channel differs from its input.
template <class Rig>
std::uint32_t EndOfGesture(const Rig& rig)
{
    auto time = static_cast<std::uint32_t>(rig.Output().size());
    while (time > 0 && rig.Output()[time - 1] == rig.input(time - 1))
        --time;
    return time;
}

} // namespace Testing
