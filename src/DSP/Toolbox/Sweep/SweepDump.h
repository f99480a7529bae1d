#pragma once

#include "DSP/Toolbox/Sweep/SweepEdge.h"

/// Debugging aids that print to standard output.
namespace PolygonClipping
{

void DumpSweepLine(const SweepLine& line);
void DumpEvents(const EventQueue& events);

enum class LoopFormat
{
    Script, ///< Calls that draw the loop in a test application.
    Plain   ///< One vertex per line, for plotting.
};

/// The loop must be closed.
void DumpLoopScript(const EdgeLoop& loop, LoopFormat format);
/// A script that repeats a call of PolygonSweep in a test application.
void DumpCombineScript(const PolyRegion& a, const std::vector<EdgeLoop>& b, RegionCombineMode mode);

} // namespace PolygonClipping
