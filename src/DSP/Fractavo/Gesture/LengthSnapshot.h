#pragma once

#include "DSP/Fractavo/Gesture/ZevizevLength.h"

#include <algorithm>
#include <array>
#include <span>

namespace DSP::Fractavo
{

/// A stutter-length list as a gesture stores it; XA_FV_LengthList loads and edits it.
struct LengthSnapshot
{
    static constexpr std::uint32_t kCapacity = 512;

    std::span<const ZevizevLength> Used() const { return {items.data(), std::min(count, kCapacity)}; }

    /// Items beyond the count mean nothing, and are not compared.
    bool operator==(const LengthSnapshot& other) const
    {
        return startIndex == other.startIndex && endIndex == other.endIndex && std::ranges::equal(Used(), other.Used());
    }

    std::uint32_t count = 0;
    std::array<ZevizevLength, kCapacity> items;
    std::uint32_t startIndex = 0;
    std::uint32_t endIndex = 0;
};

} // namespace DSP::Fractavo
