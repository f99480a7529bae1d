#pragma once

#include "Util/Object/checked_value.h"

#include <cstdint>
#include <vector>

/// A point of the time-frequency plane, in samples and Hz.
struct Vertex
{
    double t = 0;
    double f = 0;

    bool IsFinite() const;
    bool operator==(const Vertex&) const = default;
};

/// An outline whose last vertex repeats its first. Edge i joins vertices i and i + 1.
using EdgeLoop = std::vector<Vertex>;

/// A closed interval of time or frequency; empty while `hi` is below `lo`.
struct Extent
{
    double lo = 1;
    double hi = 0;

    bool IsEmpty() const { return hi < lo; }
    bool Contains(double value) const { return lo <= value && value <= hi; }
    /// Not-a-number is ignored.
    void Include(double value);
    void Include(const Extent& other);

    bool operator==(const Extent&) const = default;
};

struct RegionBounds
{
    Extent time;
    Extent frequency;

    static RegionBounds Of(const EdgeLoop& loop);

    void Include(const Vertex& vertex);
    void Include(const RegionBounds& other);

    bool operator==(const RegionBounds&) const = default;
};

/// One polygon, as indexes into its region's loops.
struct Poly
{
    std::uint32_t outer = 0;
    std::vector<std::uint32_t> holes;

    bool operator==(const Poly&) const = default;
};

/// The geometry of an area of the time-frequency plane: polygons with holes.
class PolyRegion
{
public:
    PolyRegion() = default;
    /// Every index in `polys` must name one of `loops`.
    PolyRegion(std::vector<Poly> polys, std::vector<EdgeLoop> loops);

    const std::vector<Poly>& GetPolys() const { return m_polys; }
    const std::vector<EdgeLoop>& GetLoops() const { return m_loops; }
    const RegionBounds& GetBounds() const { return m_bounds; }

    void AddPoly(EdgeLoop outer);
    /// Cuts a hole into the poly added last.
    void AddHole(EdgeLoop hole);
    void Translate(double samples, double hertz);

    /// The same loops and indexes in the same order, not merely the same area.
    bool Equals(const PolyRegion& other) const;
    /// Whether a poly has no hole and four sides that run along the axes.
    bool IsRectangle(std::uint32_t polyIndex) const;
    /// The first poly whose outer loop contains the point; holes are not consulted.
    checked_uint FindPolyContaining(double t, double f) const;
    /// The stretches of time that the polys cover, sorted and disjoint.
    std::vector<Extent> GetTimeSpans() const;

private:
    std::vector<Poly> m_polys;
    std::vector<EdgeLoop> m_loops;
    RegionBounds m_bounds;
};

/// Coordinates closer than this are the same.
constexpr double kVertexTolerance = 1e-5;

/// False if either value is not a number.
constexpr bool IsWithin(double tolerance, double a, double b)
{
    return a < b ? a + tolerance > b : b + tolerance > a;
}
