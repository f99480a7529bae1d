#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace BankMeter
{

using Stereo = std::array<std::vector<float>, 2>;

/// A stretch of frames, [from, to), clipped to the audio where it is used.
struct Span
{
    std::size_t from = 0;
    std::size_t to = 0;
};

/// Below any level that these measures report.
inline constexpr double kSilence = -150.0;

} // namespace BankMeter
