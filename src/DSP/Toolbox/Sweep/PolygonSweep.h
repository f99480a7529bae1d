#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"

enum class RegionCombineMode
{
    Intersect,
    Union,
    Subtract,
    Xor
};

/// Combines a region A with outlines B drawn over it, reading both by the even-odd rule. B's loops need not be closed.
///
/// If B's last outline has fewer than three vertices, nothing counts as drawn. Returns false and leaves `result`
/// alone when the edges cannot be put in a consistent order, as when an outline repeats a vertex on the spot.
bool PolygonSweep(const PolyRegion& a, const std::vector<EdgeLoop>& b, RegionCombineMode mode, PolyRegion& result);
