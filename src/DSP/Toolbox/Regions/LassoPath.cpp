/*
 * Grows one open outline point by point and keeps its bounds in step.
 */
#include "DSP/Toolbox/Regions/LassoPath.h"

LassoPath::LassoPath(const std::vector<Vertex>& points)
{
    for (const Vertex& point : points)
        AddPoint(point);
}

void LassoPath::AddPoint(Vertex point)
{
    EdgeLoop& loop = m_loops.front();
    // The initial zero bounds are not empty and would count as a point at the origin.
    if (loop.empty())
        m_bounds = {};
    m_bounds.Include(point);
    loop.push_back(point);
}

void LassoPath::AddPointDroppingRepeats(Vertex point)
{
    EdgeLoop& loop = m_loops.front();
    while (!loop.empty() && loop.back() == point)
        loop.pop_back();
    AddPoint(point);
}
