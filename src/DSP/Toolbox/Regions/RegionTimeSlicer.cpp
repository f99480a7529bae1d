/*
 * Sweeps over the edges of a region in order of start time to find which stretches of a cut lie
 * inside. For each column, AdvanceTo first updates the set of edges in progress, then CollectSpans
 * pairs up the points where the cut crosses them. Cuts by frequency run the same sweep on turned
 * geometry.
 */
#include "DSP/Toolbox/Regions/RegionTimeSlicer.h"

#include <algorithm>

RegionTimeSlicer::RegionTimeSlicer(const std::vector<EdgeLoop>& loops)
{
    // An edge that takes no time is never cut.
    for (const EdgeLoop& loop : loops)
    {
        // Edges join neighbours in the list only, so a loop is closed only if its last vertex
        // repeats its first.
        for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        {
            if (loop[i].t < loop[i + 1].t)
                m_edges.push_back({loop[i], loop[i + 1]});
            else if (loop[i + 1].t < loop[i].t)
                m_edges.push_back({loop[i + 1], loop[i]});
        }
    }
    std::ranges::sort(m_edges, {}, [](const Edge& edge) { return edge.start.t; });
}

std::unique_ptr<RegionTimeSlicer> RegionTimeSlicer::Create(const PolyRegion& region)
{
    return std::make_unique<RegionTimeSlicer>(region.GetLoops());
}

void RegionTimeSlicer::Slice(std::span<TimeColumn> columns)
{
    for (TimeColumn& column : columns)
    {
        AdvanceTo(column.position);
        CollectSpans(column);
    }
}

void RegionTimeSlicer::AdvanceTo(double t)
{
    // The sweep cannot run backwards, so an earlier time starts it over from the first edge.
    if (m_time && t < *m_time)
    {
        m_active.clear();
        m_nextEdge = 0;
    }
    m_time = t;

    while (m_nextEdge < m_edges.size() && m_edges[m_nextEdge].start.t < t)
        m_active.push_back(m_edges[m_nextEdge++]);
    // With the strict test above, a boundary that passes through a vertex is crossed once there:
    // of edges 2 to 5 and 5 to 9, only the first is active at 5.
    std::erase_if(m_active, [t](const Edge& edge) { return edge.end.t < t; });
}

void RegionTimeSlicer::CollectSpans(TimeColumn& column)
{
    m_crossings.clear();
    for (const Edge& edge : m_active)
        m_crossings.push_back(edge.FrequencyAt(column.position));
    std::ranges::stable_sort(m_crossings);

    column.spans.clear();
    // Even-odd rule: crossings at 100, 200, 300 and 400 give the spans 100 to 200 and 300 to 400,
    // with the gap outside.
    for (std::size_t i = 0; i + 1 < m_crossings.size(); i += 2)
        column.spans.push_back({m_crossings[i], m_crossings[i + 1]});
}

void SliceRegionByTime(const PolyRegion& region, std::span<TimeColumn> columns)
{
    RegionTimeSlicer(region.GetLoops()).Slice(columns);
}

// A quarter turn of the plane makes falling frequency into passing time.
void SliceRegionByFrequency(const PolyRegion& region, std::span<TimeColumn> rows)
{
    std::vector<EdgeLoop> turned = region.GetLoops();
    for (EdgeLoop& loop : turned)
        for (Vertex& vertex : loop)
            vertex = {.t = -vertex.f, .f = vertex.t};

    RegionTimeSlicer slicer(turned);
    for (TimeColumn& row : rows)
    {
        // Negated like the vertices, so descending frequencies become ascending times and the
        // sweep does not restart.
        TimeColumn column{.position = -row.position};
        slicer.Slice({&column, 1});
        row.spans = std::move(column.spans);
    }
}
