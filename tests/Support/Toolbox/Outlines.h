/*
 * Builds closed edge loops and the regions made of them.
 */
#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"

namespace Testing
{

// The first corner is repeated at the end to close the loop, so a box has five points.
inline EdgeLoop Box(Extent time, Extent frequency)
{
    return {{time.lo, frequency.lo},
            {time.hi, frequency.lo},
            {time.hi, frequency.hi},
            {time.lo, frequency.hi},
            {time.lo, frequency.lo}};
}

/// One poly per loop.
inline PolyRegion RegionOf(const std::vector<EdgeLoop>& loops)
{
    PolyRegion region;
    for (const EdgeLoop& loop : loops)
        region.AddPoly(loop);
    return region;
}

} // namespace Testing
