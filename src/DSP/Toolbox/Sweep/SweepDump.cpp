/*
 * Prints the state of a polygon sweep as text, and turns loops into drawing calls or plot data.
 * DumpCombineScript emits region A, then the click that sets the mode, then B, with DumpLoopScript
 * writing each loop.
 */
#include "DSP/Toolbox/Sweep/SweepDump.h"

#include <cstdio>

namespace PolygonClipping
{
namespace
{

char Flag(bool isInside)
{
    return isInside ? 'Y' : 'N';
}

const char* NameOf(EventKind kind)
{
    // Indexed by the enumerator's value, so the order must follow EventKind.
    constexpr const char* kNames[] = {"intersection", "bottom", "top"};
    return kNames[static_cast<int>(kind)];
}

} // namespace

void DumpSweepLine(const SweepLine& line)
{
    // The line's comparator holds a pointer to the current sweep point, so the caller need not
    // pass it.
    const Vertex point = *line.key_comp().sweepPoint;
    std::printf("sweepline (%lf,%lf): ", point.t, point.f);
    for (const SweepEdge& edge : line)
    {
        const char flags[] = {Flag(edge.toTheRight.inB), Flag(edge.toTheRight.inA), '\0'};
        std::printf("%d/%d[%s:%c] ", edge.id.loop, edge.id.vertex, flags, static_cast<char>(edge.edgeClass));
    }
    std::printf("\n");
}

void DumpEvents(const EventQueue& events)
{
    std::printf("events: (%ld)\n", std::ssize(events));
    for (const SweepEvent& event : events)
        std::printf("\t%d/%d %s\t%lf,%lf\n", event.edge.loop, event.edge.vertex, NameOf(event.kind), event.point.t,
                    event.point.f);
    std::printf("\n");
}

void DumpLoopScript(const EdgeLoop& loop, LoopFormat format)
{
    // A single vertex would leave 0 corners and make the modulo below divide by zero; an empty
    // loop would wrap the subtraction around.
    if (loop.size() < 2)
        return;
    const std::size_t corners = loop.size() - 1;

    if (format == LoopFormat::Plain)
    {
        // Four corners give i from 0 to 4, and 4 % 4 prints the first vertex again to close the
        // outline.
        for (std::size_t i = 0; i <= corners; ++i)
            std::printf("%lf\t%lf\n", loop[i % corners].t, loop[i % corners].f);
        return;
    }

    std::printf("    [self drawView:drawView startedPathAtPoint:NSMakePoint(%lf, %lf)];\n", loop[0].t, loop[0].f);
    for (std::size_t i = 1; i + 1 < corners; ++i)
        std::printf("    [self drawView:drawView addedPoint:NSMakePoint(%lf, %lf)];\n", loop[i].t, loop[i].f);
    const Vertex last = loop[corners - 1];
    std::printf("    [self drawView:drawView endedPathAtPoint:NSMakePoint(%lf, %lf)];\n", last.t, last.f);
}

void DumpCombineScript(const PolyRegion& a, const std::vector<EdgeLoop>& b, RegionCombineMode mode)
{
    for (const EdgeLoop& loop : a.GetLoops())
    {
        std::puts(&loop == a.GetLoops().data() ? "    [self setLassoMode];" : "    [self setXorMode];");
        DumpLoopScript(loop, LoopFormat::Script);
    }
    // Tags count from 1, so Intersect is 1 and Xor is 4.
    std::printf("    [[modeMatrix cellWithTag:%d] performClick:nil];\n", static_cast<int>(mode) + 1);
    for (const EdgeLoop& loop : b)
        DumpLoopScript(loop, LoopFormat::Script);
}

} // namespace PolygonClipping
