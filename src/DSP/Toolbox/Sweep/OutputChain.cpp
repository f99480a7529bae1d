#include "DSP/Toolbox/Sweep/OutputChain.h"

#include "DSP/Toolbox/Sweep/Geometry.h"

#include <algorithm>

namespace PolygonClipping
{
namespace
{

/// Climbs one side of a chain and comes down the other. Both sides begin with the top vertex.
void AppendOverTheTop(std::vector<Vertex>& path, const std::vector<Vertex>& up, const std::vector<Vertex>& down)
{
    path.insert(path.end(), up.rbegin(), up.rend());
    path.insert(path.end(), down.begin() + 1, down.end());
}

} // namespace

void OutputChain::Attach(const SweepEdge& edge)
{
    edge.chain = this;
    (edge.edgeClass == EdgeClass::Left ? leftBound : rightBound) = edge.id;
}

void OutputChain::Close(Vertex point)
{
    left.push_back(point);
    right.push_back(point);
}

void OutputChain::ExtendLeft(Vertex joint, OutputChain& other)
{
    left.push_back(joint);
    AppendOverTheTop(left, other.right, other.left);
    holes.splice(holes.end(), other.holes);
}

void OutputChain::ExtendRight(Vertex joint, OutputChain& other)
{
    right.push_back(joint);
    AppendOverTheTop(right, other.left, other.right);
    holes.splice(holes.end(), other.holes);
}

EdgeLoop OutputChain::ToLoop() const
{
    EdgeLoop loop = left;
    loop.insert(loop.end(), right.rbegin() + 1, right.rend());
    // A point that the sweep came to twice would be an edge of no length, which the next sweep would refuse.
    loop.erase(std::unique(loop.begin(), loop.end(), PointsNear), loop.end());
    loop.back() = loop.front();
    return loop;
}

void AddOutputPoly(const OutputChain& chain, PolyRegion& result)
{
    result.AddPoly(chain.ToLoop());
    for (const OutputChain& hole : chain.holes)
        AddOutputHole(hole, result);
}

void AddOutputHole(const OutputChain& hole, PolyRegion& result)
{
    result.AddHole(hole.ToLoop());
}

} // namespace PolygonClipping
