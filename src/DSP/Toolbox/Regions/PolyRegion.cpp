/*
 * Stores polygons as indexes into a shared list of loops and answers geometric questions about
 * them. The joint bounds are kept up to date as polygons are added or moved, and come from the
 * outer loops alone. Containment is found by counting how many edges a ray crosses, after a quick
 * check against the loop's bounds.
 */
#include "DSP/Toolbox/Regions/PolyRegion.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr std::size_t kRectangleVertices = 5;

/// Whether a ray from the point towards higher frequencies crosses the edge. An edge owns only its later end, so
/// that a ray through a vertex counts once.
bool RayCrosses(Vertex point, Vertex a, Vertex b)
{
    // An edge from time 0 to 10 is met at 10 but not at 0, so the edge that continues from 10 is
    // not counted again there.
    if ((point.f > a.f && point.f > b.f) || (point.t > a.t) == (point.t > b.t))
        return false;
    if (a.f > point.f && b.f > point.f)
        return true;
    if (b.t < a.t)
        std::swap(a, b);
    // With a as the earlier end, the result is negative when the point lies below the edge. For an
    // edge from (0, 0) to (10, 10), the point (5, 2) gives 20 - 50 = -30 and crosses; a point on
    // the edge gives 0 and does not.
    return (b.t - a.t) * (point.f - a.f) - (point.t - a.t) * (b.f - a.f) < 0;
}

bool LoopContains(const EdgeLoop& loop, Vertex point)
{
    const RegionBounds bounds = RegionBounds::Of(loop);
    if (!bounds.time.Contains(point.t) || !bounds.frequency.Contains(point.f))
        return false;

    // Each crossing flips the answer, so an odd number means inside.
    bool inside = false;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        inside ^= RayCrosses(point, loop[i], loop[i + 1]);
    return inside;
}

/// Whether the way from `from` to `to` runs along time as far as `corner`, and from there along frequency.
bool TurnsAt(Vertex from, Vertex corner, Vertex to)
{
    return IsWithin(kVertexTolerance, corner.f, from.f) && IsWithin(kVertexTolerance, corner.t, to.t);
}

} // namespace

bool Vertex::IsFinite() const
{
    return std::isfinite(t) && std::isfinite(f);
}

void Extent::Include(double value)
{
    if (!std::isnan(value))
        Include(Extent{value, value});
}

void Extent::Include(const Extent& other)
{
    // An empty extent is replaced outright, as its placeholder limits must not enter the result:
    // adding 5 to the default would otherwise give 1 to 5 instead of 5 to 5.
    if (IsEmpty())
        *this = other;
    else if (!other.IsEmpty())
        *this = {std::min(lo, other.lo), std::max(hi, other.hi)};
}

RegionBounds RegionBounds::Of(const EdgeLoop& loop)
{
    RegionBounds bounds;
    for (const Vertex& vertex : loop)
        bounds.Include(vertex);
    return bounds;
}

void RegionBounds::Include(const Vertex& vertex)
{
    time.Include(vertex.t);
    frequency.Include(vertex.f);
}

void RegionBounds::Include(const RegionBounds& other)
{
    time.Include(other.time);
    frequency.Include(other.frequency);
}

PolyRegion::PolyRegion(std::vector<Poly> polys, std::vector<EdgeLoop> loops)
    : m_polys(std::move(polys)), m_loops(std::move(loops))
{
    for (const Poly& poly : m_polys)
        m_bounds.Include(RegionBounds::Of(m_loops[poly.outer]));
}

void PolyRegion::AddPoly(EdgeLoop outer)
{
    // The bounds and the index are taken before the loop is moved into the list.
    m_bounds.Include(RegionBounds::Of(outer));
    m_polys.push_back({.outer = static_cast<std::uint32_t>(m_loops.size())});
    m_loops.push_back(std::move(outer));
}

void PolyRegion::AddHole(EdgeLoop hole)
{
    // Needs a poly to attach to, so AddPoly must have come first.
    m_polys.back().holes.push_back(static_cast<std::uint32_t>(m_loops.size()));
    m_loops.push_back(std::move(hole));
}

void PolyRegion::Translate(double samples, double hertz)
{
    for (EdgeLoop& loop : m_loops)
        for (Vertex& vertex : loop)
            vertex = {vertex.t + samples, vertex.f + hertz};
    // An empty extent stays empty, as both limits move by the same amount.
    m_bounds.time = {m_bounds.time.lo + samples, m_bounds.time.hi + samples};
    m_bounds.frequency = {m_bounds.frequency.lo + hertz, m_bounds.frequency.hi + hertz};
}

bool PolyRegion::Equals(const PolyRegion& other) const
{
    return m_polys == other.m_polys && m_loops == other.m_loops;
}

bool PolyRegion::IsRectangle(std::uint32_t polyIndex) const
{
    if (polyIndex >= m_polys.size() || !m_polys[polyIndex].holes.empty())
        return false;
    const EdgeLoop& loop = m_loops[m_polys[polyIndex].outer];
    // The closing vertex must repeat the first exactly; the tolerance applies only to the sides.
    if (loop.size() != kRectangleVertices || loop.front() != loop.back())
        return false;

    const Vertex start = loop[0];
    const Vertex next = loop[1];
    const Vertex opposite = loop[2];
    const Vertex previous = loop[3];
    // An outline may leave its start along time or along frequency. The second case is checked by
    // walking from the opposite corner back to the start, where the same test fits.
    if (TurnsAt(start, next, opposite))
        return TurnsAt(opposite, previous, start);
    return TurnsAt(opposite, next, start) && TurnsAt(start, previous, opposite);
}

checked_uint PolyRegion::FindPolyContaining(double t, double f) const
{
    // Where polys overlap, the lowest index wins.
    for (std::uint32_t index = 0; index < m_polys.size(); ++index)
        if (LoopContains(m_loops[m_polys[index].outer], {t, f}))
            return index;
    return {};
}

std::vector<Extent> PolyRegion::GetTimeSpans() const
{
    std::vector<Extent> extents;
    extents.reserve(m_polys.size());
    for (const Poly& poly : m_polys)
        extents.push_back(RegionBounds::Of(m_loops[poly.outer]).time);
    std::ranges::stable_sort(extents, {}, &Extent::lo);

    std::vector<Extent> spans;
    for (const Extent& extent : extents)
    {
        // After sorting, only the last span can still grow. Extents 0 to 10, 5 to 20 and 30 to 40
        // become 0 to 20 and 30 to 40, and extents that merely touch are joined.
        if (spans.empty() || extent.lo > spans.back().hi)
            spans.push_back(extent);
        else
            spans.back().Include(extent);
    }
    return spans;
}
