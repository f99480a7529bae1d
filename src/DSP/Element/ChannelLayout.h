#pragma once

#include <cstdint>

namespace DSP
{

/// The wrappers' codes for the two layouts that the product offers.
inline constexpr std::uint32_t kMonoLayout = 0;
inline constexpr std::uint32_t kStereoLayout = 1;

/// 0 for a code that names no layout.
constexpr std::uint32_t ChannelCountOfLayout(std::uint32_t layout)
{
    constexpr std::uint32_t kNamedLayouts[] = {1, 2, 0, 4, 0, 6, 8};
    constexpr std::uint32_t kFirstDiscreteLayout = 7;
    constexpr std::uint32_t kLastDiscreteLayout = 28;
    constexpr std::uint32_t kFewestDiscreteChannels = 3;

    if (layout < kFirstDiscreteLayout)
        return kNamedLayouts[layout];
    return layout <= kLastDiscreteLayout ? layout - kFirstDiscreteLayout + kFewestDiscreteChannels : 0;
}

} // namespace DSP
