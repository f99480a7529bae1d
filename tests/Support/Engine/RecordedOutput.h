#pragma once

#include <gtest/gtest.h>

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

/// What a tap from 13000 to 37000 over a ramp plays, a bar being 48000 frames and its 1/8 lines 6000 apart: the live
/// input up to the first line after the press, then the bar's first 6000 frames from each line, and the input again
/// from the line after the release.
template <class Rig>
void ExpectTheStartOfTheBarFromLineToLine(const Rig& rig)
{
    EXPECT_EQ(rig.Heard(23999), 23999.0f);
    for (const std::uint32_t start : {24000, 30000, 36000, 42000})
        EXPECT_EQ(rig.Heard(start + 1000), 999.0f) << "the repeat from " << start;
    EXPECT_EQ(EndOfGesture(rig), 48000u);
    EXPECT_EQ(rig.Heard(48000), 48000.0f);
}

} // namespace Testing
