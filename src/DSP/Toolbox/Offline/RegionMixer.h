#pragma once

#include "DSP/Toolbox/Blocks/DataTail.h"

namespace DSP
{

/// Confines an element's work in frequency: takes the processed audio inside a region and the original outside it.
///
/// This base is for a region of all frequencies, where there is nothing to mix.
class RegionMixer
{
public:
    static constexpr std::uint32_t kDefaultBlockSize = 8192;

    virtual ~RegionMixer() = default;

    virtual std::uint32_t GetBlockSize() const { return kDefaultBlockSize; }
    virtual std::uint32_t GetLatency() const { return 0; }

    /// Mixes one whole block into `wet`. Both begin at `position` in the source, and blocks follow one another.
    virtual void Mix(DataTail& /*dry*/, DataTail& /*wet*/, std::uint64_t /*position*/) {}
};

} // namespace DSP
