#include "DSP/Toolbox/Sweep/SweepEdge.h"

#include "DSP/Toolbox/Sweep/Geometry.h"

#include <cmath>
#include <tuple>

namespace PolygonClipping
{
namespace
{

double PositionOnLine(const SweepEdge& edge, Vertex sweepPoint)
{
    // Edges that have just met count as exactly there, however their crossing was rounded.
    if (edge.segment.IsLevel() || edge.enteredAt == sweepPoint)
        return sweepPoint.t;
    const auto [top, bottom] = edge.segment;
    return top.t + (sweepPoint.f - top.f) * (bottom.t - top.t) / (bottom.f - top.f);
}

bool CompareOverlapping(const SweepEdge& a, const SweepEdge& b)
{
    if (a.segment.bottom != b.segment.bottom)
        return IsSweptBefore(a.segment.bottom, b.segment.bottom);
    if (a.segment.top != b.segment.top)
        return IsSweptBefore(a.segment.top, b.segment.top);
    return a.id < b.id;
}

bool CompareMeeting(const SweepEdge& a, const SweepEdge& b, Vertex meeting, Vertex sweepPoint)
{
    // An edge that ends at the meeting point has no direction below it, but above it the order is the opposite.
    const bool oneEndsHere = PointsNear(a.segment.bottom, meeting) || PointsNear(b.segment.bottom, meeting);
    const auto end = oneEndsHere ? &Segment::top : &Segment::bottom;
    const double turn = Area2(meeting, a.segment.*end, b.segment.*end);
    if (NearlyEqual(turn, 0))
        return a.id < b.id;

    const bool isLeftBelow = turn > 0;
    const bool isReached = meeting.t < sweepPoint.t || NearlyEqual(meeting.t, sweepPoint.t);
    return isLeftBelow == isReached;
}

} // namespace

bool IsSweptBefore(Vertex a, Vertex b)
{
    return a.f != b.f ? a.f > b.f : a.t < b.t;
}

bool Segment::PassesThrough(Vertex point) const
{
    // Along a long edge, rounding alone spans more area than Collinear allows.
    const double length = std::hypot(bottom.t - top.t, bottom.f - top.f);
    return Collinear(top, bottom, point) || std::abs(Area2(top, bottom, point)) <= kSweepTolerance * length;
}

bool Segment::LiesAlong(const Segment& other) const
{
    return (PassesThrough(other.top) && PassesThrough(other.bottom)) ||
           (other.PassesThrough(top) && other.PassesThrough(bottom));
}

std::optional<Vertex> EdgesIntersect(const Segment& a, const Segment& b)
{
    auto [contact, point] = SegSegInt(a.top, a.bottom, b.top, b.bottom);
    if (contact == Contact::None)
        return std::nullopt;

    // Rounding must not move the point off the height of a vertex or a level edge: it would be swept out of turn.
    for (const Vertex end : {a.top, a.bottom, b.top, b.bottom})
        if (PointsNear(point, end))
            return end;
    if (b.IsLevel())
        point.f = b.top.f;
    return point;
}

bool Coverage::IsInResult(RegionCombineMode mode) const
{
    switch (mode)
    {
    case RegionCombineMode::Intersect:
        return inA && inB;
    case RegionCombineMode::Union:
        return inA || inB;
    case RegionCombineMode::Subtract:
        return inA && !inB;
    case RegionCombineMode::Xor:
        return inA != inB;
    }
    return false;
}

EdgeClass ClassifyEdge(const SweepEdge& edge, RegionCombineMode mode)
{
    const bool insideRight = edge.toTheRight.IsInResult(mode);
    const bool insideLeft = edge.toTheRight.Across(edge.id).IsInResult(mode);
    if (insideLeft == insideRight)
        return EdgeClass::Idle;
    return insideRight ? EdgeClass::Left : EdgeClass::Right;
}

bool CompareSweepEdges(const SweepEdge& a, const SweepEdge& b, Vertex sweepPoint)
{
    if (a.id == b.id)
        return false;
    const double positionA = PositionOnLine(a, sweepPoint);
    const double positionB = PositionOnLine(b, sweepPoint);
    if (positionA != positionB && !NearlyEqual(positionA, positionB))
        return positionA < positionB;
    if (a.segment.LiesAlong(b.segment))
        return CompareOverlapping(a, b);
    return CompareMeeting(a, b, {positionA, sweepPoint.f}, sweepPoint);
}

bool SweepEvent::operator<(const SweepEvent& other) const
{
    if (point != other.point)
        return IsSweptBefore(point, other.point);
    return std::tie(kind, edge) < std::tie(other.kind, other.edge);
}

} // namespace PolygonClipping
