#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"

#include <memory>
#include <optional>
#include <span>

/// A cut through a region at one position, and the spans along the cut that lie inside, in ascending order.
struct TimeColumn
{
    double position = 0;
    std::vector<Extent> spans;
};

/// Finds the frequencies that a region covers at given times, by sweeping over its edges.
///
/// An edge counts after its start and up to and including its end. The sweep carries on from one call to the next
/// while time moves forward, so a whole render costs a single pass.
class RegionTimeSlicer
{
public:
    explicit RegionTimeSlicer(const std::vector<EdgeLoop>& loops);

    static std::unique_ptr<RegionTimeSlicer> Create(const PolyRegion& region);
    static void Destroy(std::unique_ptr<RegionTimeSlicer>& slicer) { slicer.reset(); }

    /// Replaces the spans of every column. Positions must ascend.
    void Slice(std::span<TimeColumn> columns);

private:
    struct Edge
    {
        Vertex start;
        Vertex end;

        double FrequencyAt(double t) const { return start.f + (t - start.t) * (end.f - start.f) / (end.t - start.t); }
    };

    void AdvanceTo(double t);
    void CollectSpans(TimeColumn& column);

    std::vector<Edge> m_edges; ///< By start time.
    std::size_t m_nextEdge = 0;
    std::vector<Edge> m_active;
    std::optional<double> m_time;
    std::vector<double> m_crossings;
};

void SliceRegionByTime(const PolyRegion& region, std::span<TimeColumn> columns);

/// The other way round: positions are frequencies in descending order, and the spans are times.
void SliceRegionByFrequency(const PolyRegion& region, std::span<TimeColumn> rows);
