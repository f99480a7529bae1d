#include "DSP/Toolbox/Sweep/PolygonSweep.h"

#include "DSP/Toolbox/Sweep/Geometry.h"
#include "DSP/Toolbox/Sweep/OutputChain.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

namespace PolygonClipping
{
namespace
{

constexpr std::size_t kSmallestOutline = 3;

/// A plane sweep after Bentley and Ottmann, from high frequencies to low.
///
/// At every vertex and crossing, the edges that reach the point leave the sweep line and those that go on below it
/// enter. Boundary edges that arrive hand their chains to boundary edges that depart; the rest close chains, join
/// them or start new ones. A step that returns false has found the edges in an order that cannot be.
class Sweeper
{
public:
    explicit Sweeper(RegionCombineMode mode) : m_mode(mode) {}

    bool AddLoop(const EdgeLoop& loop, std::int32_t loopId);
    bool Run();
    bool Assemble(PolyRegion& result) const;

private:
    using Position = SweepLine::iterator;

    /// The edges with an event at the sweep point.
    struct Batch
    {
        std::vector<EdgeId> starting;
        std::set<EdgeId> ending;
        std::set<EdgeId> arriving; ///< Those that end here or cross another.
    };

    /// A run of neighbours on the line.
    struct Stretch
    {
        Position first;
        Position last;

        Position begin() const { return first; }
        Position end() const { return last; }
    };

    /// The chains that reach the point and are not closed there: at most one from either side.
    struct Pending
    {
        OutputChain* right = nullptr;
        OutputChain* left = nullptr;
    };

    bool Step();
    Batch TakeBatch();
    std::optional<Stretch> FindTouched(const Batch& batch);
    std::optional<Pending> CloseArrivals(Stretch touched);
    bool JoinAroundInside(OutputChain& left, OutputChain& right);
    std::optional<Stretch> Exchange(Stretch touched, const Batch& batch);
    void ScheduleCrossing(Position right);
    std::optional<std::vector<const SweepEdge*>> Classify(Stretch departing);
    bool Connect(Pending pending, std::span<const SweepEdge* const> boundaries, Position beyond);
    bool MergeChains(OutputChain& left, OutputChain& right, Position beyond);
    bool Inherit(OutputChain& heir, const OutputChain& absorbed, EdgeId openEnd);
    SweepEdge EntryFor(EdgeId id) const { return {.id = id, .segment = m_segments.at(id), .enteredAt = m_point}; }
    std::list<OutputChain>::iterator Find(const OutputChain& chain);

    RegionCombineMode m_mode;
    std::map<EdgeId, Segment> m_segments;
    EventQueue m_events;
    std::set<std::pair<EdgeId, EdgeId>> m_scheduledCrossings;
    Vertex m_point;
    SweepLine m_line{SweepLineOrder{&m_point}};
    std::map<EdgeId, Position> m_positions; ///< Finds an edge on the line without trusting rounded coordinates.
    std::list<OutputChain> m_chains;
};

bool Sweeper::AddLoop(const EdgeLoop& loop, std::int32_t loopId)
{
    if (!std::ranges::all_of(loop, &Vertex::IsFinite))
        return false;
    for (std::uint32_t i = 0; i + 1 < loop.size(); ++i)
    {
        const EdgeId id{.loop = loopId, .vertex = i};
        const auto [top, bottom] = std::minmax(loop[i], loop[i + 1], IsSweptBefore);
        m_segments[id] = {top, bottom};
        m_events.insert({top, EventKind::Top, id});
        m_events.insert({bottom, EventKind::Bottom, id});
    }
    return true;
}

bool Sweeper::Run()
{
    while (!m_events.empty())
        if (!Step())
            return false;
    return true;
}

bool Sweeper::Assemble(PolyRegion& result) const
{
    if (!std::ranges::all_of(m_chains, &OutputChain::IsClosed))
        return false;
    result = {};
    for (const OutputChain& chain : m_chains)
        AddOutputPoly(chain, result);
    return true;
}

bool Sweeper::Step()
{
    const Batch batch = TakeBatch();
    const auto touched = FindTouched(batch);
    const auto pending = touched ? CloseArrivals(*touched) : std::nullopt;
    const auto departing = pending ? Exchange(*touched, batch) : std::nullopt;
    if (!departing)
        return false;

    ScheduleCrossing(departing->first);
    ScheduleCrossing(departing->last);
    const auto boundaries = Classify(*departing);
    return boundaries && Connect(*pending, *boundaries, departing->last);
}

Sweeper::Batch Sweeper::TakeBatch()
{
    Batch batch;
    m_point = m_events.begin()->point;
    do
    {
        const SweepEvent event = m_events.extract(m_events.begin()).value();
        if (event.kind == EventKind::Top)
            batch.starting.push_back(event.edge);
        else if (event.kind == EventKind::Bottom || m_positions.contains(event.edge))
            batch.arriving.insert(event.edge);
        if (event.kind == EventKind::Bottom)
            batch.ending.insert(event.edge);
    } while (!m_events.empty() && PointsNear(m_events.begin()->point, m_point));
    return batch;
}

/// The edges that arrive at the point or merely pass through it. They must all be neighbours.
std::optional<Sweeper::Stretch> Sweeper::FindTouched(const Batch& batch)
{
    Position seed;
    if (batch.arriving.empty())
        seed = m_line.lower_bound({.segment = {m_point, m_point}, .enteredAt = m_point});
    else if (const auto known = m_positions.find(*batch.arriving.begin()); known != m_positions.end())
        seed = known->second;
    else
        return std::nullopt;

    const auto hasEvent = [&](const SweepEdge& edge) { return batch.arriving.contains(edge.id); };
    const auto isTouched = [&](const SweepEdge& edge) { return hasEvent(edge) || edge.segment.PassesThrough(m_point); };
    Stretch touched{seed, std::find_if_not(seed, m_line.end(), isTouched)};
    while (touched.first != m_line.begin() && isTouched(*std::prev(touched.first)))
        --touched.first;

    if (std::ranges::count_if(touched, hasEvent) != std::ssize(batch.arriving))
        return std::nullopt;
    return touched;
}

/// Ends the inside areas that taper to the point.
std::optional<Sweeper::Pending> Sweeper::CloseArrivals(Stretch touched)
{
    Pending pending;
    for (const SweepEdge& edge : touched)
    {
        if (edge.edgeClass == EdgeClass::Idle)
            continue;
        if (edge.edgeClass == EdgeClass::Right && pending.left)
        {
            if (!JoinAroundInside(*std::exchange(pending.left, nullptr), *edge.chain))
                return std::nullopt;
        }
        else if (std::exchange(edge.edgeClass == EdgeClass::Left ? pending.left : pending.right, edge.chain))
        {
            return std::nullopt;
        }
    }
    return pending;
}

bool Sweeper::JoinAroundInside(OutputChain& left, OutputChain& right)
{
    if (&left == &right)
    {
        left.Close(m_point);
        return true;
    }
    left.ExtendLeft(m_point, right);
    return Inherit(left, right, right.leftBound);
}

/// Takes the touched edges off the line and puts on those that lead away from the point, in their new order.
std::optional<Sweeper::Stretch> Sweeper::Exchange(Stretch touched, const Batch& batch)
{
    std::vector<EdgeId> entering = batch.starting;
    for (const SweepEdge& edge : touched)
    {
        if (!batch.ending.contains(edge.id))
            entering.push_back(edge.id);
        m_positions.erase(edge.id);
    }

    const Position beyond = m_line.erase(touched.first, touched.last);
    for (const EdgeId id : entering)
    {
        const auto [position, isNew] = m_line.insert(EntryFor(id));
        if (!isNew || !m_positions.emplace(id, position).second)
            return std::nullopt;
    }

    // They have to fill the very gap that the touched edges left.
    Stretch departing{beyond, beyond};
    for (std::size_t i = 0; i < entering.size(); ++i)
    {
        if (departing.first == m_line.begin())
            return std::nullopt;
        --departing.first;
        if (std::ranges::count(entering, departing.first->id) == 0)
            return std::nullopt;
    }
    return departing;
}

/// Looks ahead for a crossing of an edge with its left neighbour.
void Sweeper::ScheduleCrossing(Position right)
{
    if (right == m_line.begin() || right == m_line.end())
        return;
    const Position left = std::prev(right);
    const std::optional<Vertex> crossing = EdgesIntersect(left->segment, right->segment);
    if (!crossing || IsSweptBefore(*crossing, m_point))
        return;

    // Two edges cross once at most; holding them to that also makes sure that the sweep ends.
    if (!m_scheduledCrossings.insert(std::minmax(left->id, right->id)).second)
        return;
    m_events.insert({*crossing, EventKind::Intersection, left->id});
    m_events.insert({*crossing, EventKind::Intersection, right->id});
}

/// Works out what lies beside each departing edge, and returns those that bound the result.
std::optional<std::vector<const SweepEdge*>> Sweeper::Classify(Stretch departing)
{
    std::vector<const SweepEdge*> boundaries;
    Coverage coverage = departing.first == m_line.begin() ? Coverage() : std::prev(departing.first)->toTheRight;
    for (const SweepEdge& edge : departing)
    {
        coverage = coverage.Across(edge.id);
        edge.toTheRight = coverage;
        edge.edgeClass = ClassifyEdge(edge, m_mode);
        if (edge.edgeClass == EdgeClass::Idle)
            continue;

        // Two boundaries on top of each other enclose nothing, so areas that share an edge become one.
        if (!boundaries.empty() && boundaries.back()->segment.LiesAlong(edge.segment))
        {
            edge.edgeClass = boundaries.back()->edgeClass = EdgeClass::Idle;
            boundaries.pop_back();
        }
        else
        {
            boundaries.push_back(&edge);
        }
    }

    const Position beyond = departing.last;
    if (coverage != (beyond == m_line.end() ? Coverage() : beyond->toTheRight.Across(beyond->id)))
        return std::nullopt;
    return boundaries;
}

/// The outermost departing boundaries continue the pending chains; those between start new chains in pairs.
bool Sweeper::Connect(Pending pending, std::span<const SweepEdge* const> boundaries, Position beyond)
{
    if (boundaries.empty() && pending.left && pending.right)
        return MergeChains(*pending.left, *pending.right, beyond);

    if (pending.right)
    {
        if (boundaries.empty() || boundaries.front()->edgeClass != EdgeClass::Right)
            return false;
        pending.right->right.push_back(m_point);
        pending.right->Attach(*boundaries.front());
        boundaries = boundaries.subspan(1);
    }
    if (pending.left)
    {
        if (boundaries.empty() || boundaries.back()->edgeClass != EdgeClass::Left)
            return false;
        pending.left->left.push_back(m_point);
        pending.left->Attach(*boundaries.back());
        boundaries = boundaries.first(boundaries.size() - 1);
    }

    for (; boundaries.size() >= 2; boundaries = boundaries.subspan(2))
    {
        OutputChain& chain = m_chains.emplace_back(OutputChain{.left = {m_point}, .right = {m_point}});
        chain.Attach(*boundaries[0]);
        chain.Attach(*boundaries[1]);
    }
    return boundaries.empty();
}

/// Ends an outside area that tapers to the point. If one chain runs all around that area, it is a hole.
bool Sweeper::MergeChains(OutputChain& left, OutputChain& right, Position beyond)
{
    if (&left != &right)
    {
        right.ExtendRight(m_point, left);
        return Inherit(right, left, left.rightBound);
    }

    const auto wall =
        std::find_if(beyond, m_line.end(), [](const SweepEdge& edge) { return edge.edgeClass != EdgeClass::Idle; });
    if (wall == m_line.end() || wall->chain == &left)
        return false;

    // Any holes that it has collected lie beside it, not within.
    std::list<OutputChain>& holes = wall->chain->holes;
    left.Close(m_point);
    holes.splice(holes.end(), m_chains, Find(left));
    holes.splice(holes.end(), left.holes);
    return true;
}

/// Passes the open end of an absorbed chain on, and discards that chain.
bool Sweeper::Inherit(OutputChain& heir, const OutputChain& absorbed, EdgeId openEnd)
{
    const auto position = m_positions.find(openEnd);
    if (position == m_positions.end())
        return false;
    heir.Attach(*position->second);
    m_chains.erase(Find(absorbed));
    return true;
}

std::list<OutputChain>::iterator Sweeper::Find(const OutputChain& chain)
{
    return std::ranges::find(m_chains, &chain, [](const OutputChain& candidate) { return &candidate; });
}

bool AddOperands(Sweeper& sweeper, const PolyRegion& a, const std::vector<EdgeLoop>& b)
{
    for (std::int32_t index = 0; EdgeLoop outline : b)
    {
        if (!outline.empty() && outline.back() != outline.front())
            outline.push_back(outline.front());
        if (!sweeper.AddLoop(outline, ~index++))
            return false;
    }

    const auto addLoop = [&](std::uint32_t index) {
        return sweeper.AddLoop(a.GetLoops()[index], static_cast<std::int32_t>(index));
    };
    return std::ranges::all_of(a.GetPolys(), [&](const Poly& poly) {
        return addLoop(poly.outer) && std::ranges::all_of(poly.holes, addLoop);
    });
}

} // namespace
} // namespace PolygonClipping

bool PolygonSweep(const PolyRegion& a, const std::vector<EdgeLoop>& b, RegionCombineMode mode, PolyRegion& result)
{
    using namespace PolygonClipping;

    if (b.empty() || b.back().size() < kSmallestOutline)
    {
        result = mode == RegionCombineMode::Intersect ? PolyRegion() : a;
        return true;
    }
    Sweeper sweeper(mode);
    return AddOperands(sweeper, a, b) && sweeper.Run() && sweeper.Assemble(result);
}
