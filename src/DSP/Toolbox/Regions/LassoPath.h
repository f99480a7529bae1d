#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"

/// An outline being drawn point by point, in the form that PolygonSweep takes.
class LassoPath
{
public:
    explicit LassoPath(const std::vector<Vertex>& points = {});

    void AddPoint(Vertex point);
    /// For a pointer that may be standing still: the point replaces its copies at the end of the outline.
    void AddPointDroppingRepeats(Vertex point);

    /// Always exactly one loop, which is not closed.
    const std::vector<EdgeLoop>& GetLoops() const { return m_loops; }
    /// All zero until the first point.
    const RegionBounds& GetBounds() const { return m_bounds; }

private:
    std::vector<EdgeLoop> m_loops{EdgeLoop()};
    RegionBounds m_bounds{.time = {0, 0}, .frequency = {0, 0}};
};
