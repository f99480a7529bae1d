#pragma once

#include "DSP/Toolbox/Blocks/DataTail.h"

namespace DSP
{

class RegionSource;

/// A raised-cosine cross-fade between the original and the rendered audio at one end of a rectangle. It keeps its
/// own copy of the original, which the render overwrites.
class EdgeFade
{
public:
    enum class Direction
    {
        IntoRegion,
        OutOfRegion
    };

    EdgeFade(Direction direction, std::uint64_t start, std::uint32_t length);

    /// Reads as much of the fade as the source has.
    bool Load(RegionSource& source, std::uint32_t channels);
    /// Fades those frames of a block at `position` that it covers.
    void Apply(float* const* block, std::uint64_t position, std::uint32_t frames) const;

private:
    Direction m_direction;
    std::uint64_t m_start;
    std::uint32_t m_length;
    DataTail m_original;
};

} // namespace DSP
