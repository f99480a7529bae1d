#pragma once

#include <cstdint>

namespace DSP
{

/// The wrappers' codes for the two layouts that the product offers.
inline constexpr std::uint32_t kMonoLayout = 0;
inline constexpr std::uint32_t kStereoLayout = 1;

namespace LayoutCodes
{
inline constexpr std::uint32_t kNamed[] = {1, 2, 0, 4, 0, 6, 8};
inline constexpr std::uint32_t kFirstDiscrete = 7;
inline constexpr std::uint32_t kLastDiscrete = 28;
inline constexpr std::uint32_t kFewestDiscreteChannels = 3;
} // namespace LayoutCodes

/// 0 for a code that names no layout.
constexpr std::uint32_t ChannelCountOfLayout(std::uint32_t layout)
{
    using namespace LayoutCodes;
    if (layout < kFirstDiscrete)
        return kNamed[layout];
    return layout <= kLastDiscrete ? layout - kFirstDiscrete + kFewestDiscreteChannels : 0;
}

/// The most channels that any layout has. The engine plays only the first two of them.
inline constexpr std::uint32_t kMaxLayoutChannels = ChannelCountOfLayout(LayoutCodes::kLastDiscrete);
static_assert(kMaxLayoutChannels == 24);

} // namespace DSP
