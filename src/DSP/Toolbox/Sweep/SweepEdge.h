#pragma once

#include "DSP/Toolbox/Sweep/PolygonSweep.h"

#include <compare>
#include <optional>
#include <set>

namespace PolygonClipping
{

struct OutputChain;

/// Names the edge that leaves a vertex of a loop. Loop k of operand A has the id k, loop k of operand B the id ~k.
struct EdgeId
{
    static constexpr std::int32_t kNoLoop = -100000;

    std::int32_t loop = kNoLoop;
    std::uint32_t vertex = 0;

    bool IsOfB() const { return loop < 0; }
    auto operator<=>(const EdgeId&) const = default;
};

/// The sweep runs downwards, and from left to right at equal height.
bool IsSweptBefore(Vertex a, Vertex b);

/// An edge in the direction of the sweep.
struct Segment
{
    Vertex top;
    Vertex bottom;

    bool IsLevel() const { return top.f == bottom.f; }
    bool PassesThrough(Vertex point) const;
    bool LiesAlong(const Segment& other) const;
};

/// Where two edges meet, if they do.
std::optional<Vertex> EdgesIntersect(const Segment& a, const Segment& b);

/// Which operands an area lies in.
struct Coverage
{
    bool inB = false;
    bool inA = false;

    /// The area on the other side of an edge.
    Coverage Across(EdgeId edge) const { return {.inB = inB != edge.IsOfB(), .inA = inA == edge.IsOfB()}; }
    bool IsInResult(RegionCombineMode mode) const;
    bool operator==(const Coverage&) const = default;
};

enum class EdgeClass : char
{
    Left = 'L',  ///< The result lies to its right.
    Right = 'R', ///< The result lies to its left.
    Idle = 'I'   ///< It does not bound the result.
};

/// An edge that the sweep line cuts. The mutable fields take no part in the line's order.
struct SweepEdge
{
    EdgeId id;
    Segment segment;
    Vertex enteredAt; ///< The event point at which it last took its place on the line.
    mutable Coverage toTheRight;
    mutable EdgeClass edgeClass = EdgeClass::Idle;
    mutable OutputChain* chain = nullptr; ///< The piece of boundary that it continues, unless it is idle.
};

EdgeClass ClassifyEdge(const SweepEdge& edge, RegionCombineMode mode);

/// Whether `a` lies left of `b` when the sweep has reached a point. Edges that meet on the line stand in the order
/// that they have below it once the sweep has come to their meeting point, and in the order above it until then.
bool CompareSweepEdges(const SweepEdge& a, const SweepEdge& b, Vertex sweepPoint);

struct SweepLineOrder
{
    const Vertex* sweepPoint;

    bool operator()(const SweepEdge& a, const SweepEdge& b) const { return CompareSweepEdges(a, b, *sweepPoint); }
};

using SweepLine = std::set<SweepEdge, SweepLineOrder>;

enum class EventKind
{
    Intersection,
    Bottom,
    Top
};

struct SweepEvent
{
    Vertex point;
    EventKind kind;
    EdgeId edge;

    bool operator<(const SweepEvent& other) const;
};

using EventQueue = std::set<SweepEvent>;

} // namespace PolygonClipping
