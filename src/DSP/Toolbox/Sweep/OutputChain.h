#pragma once

#include "DSP/Toolbox/Sweep/SweepEdge.h"

#include <list>

namespace PolygonClipping
{

/// A piece of the result's boundary that hangs open from its top vertex, with one end on a left edge and the other
/// on a right edge. It is finished when both ends have come to the same vertex.
struct OutputChain
{
    std::vector<Vertex> left;
    std::vector<Vertex> right;
    EdgeId leftBound;
    EdgeId rightBound;
    std::list<OutputChain> holes;

    /// Makes the edge the bound on the side that its class names.
    void Attach(const SweepEdge& edge);
    void Close(Vertex point);
    bool IsClosed() const { return left.back() == right.back(); }

    /// Joins the other chain's right end to this one's left end, and takes over its holes.
    void ExtendLeft(Vertex joint, OutputChain& other);
    /// The mirror image.
    void ExtendRight(Vertex joint, OutputChain& other);

    EdgeLoop ToLoop() const;
};

/// Adds a finished chain and its holes.
void AddOutputPoly(const OutputChain& chain, PolyRegion& result);
void AddOutputHole(const OutputChain& hole, PolyRegion& result);

} // namespace PolygonClipping
