/*
 * Tests how points and segments lie to each other, for a sweep over polygon edges. SegSegInt
 * solves for the meeting point of two lines and hands parallel ones to ParallelInt, which looks
 * for an end of one segment on the other. Both build on the signed area of a triangle. Tolerances
 * decide nearness and collinearity, while Between compares exactly.
 */
#include "DSP/Toolbox/Sweep/Geometry.h"

namespace PolygonClipping
{

bool NearlyEqual(double a, double b)
{
    return IsWithin(kSweepTolerance, a, b);
}

bool PointsNear(Vertex a, Vertex b)
{
    return IsWithin(kVertexTolerance, a.t, b.t) && IsWithin(kVertexTolerance, a.f, b.f);
}

double Area2(Vertex a, Vertex b, Vertex c)
{
    return (b.t - a.t) * (c.f - a.f) - (c.t - a.t) * (b.f - a.f);
}

int AreaSign(Vertex a, Vertex b, Vertex c)
{
    const double area = Area2(a, b, c);
    return (area > kVertexTolerance) - (area < -kVertexTolerance);
}

bool Collinear(Vertex a, Vertex b, Vertex c)
{
    return AreaSign(a, b, c) == 0;
}

bool Between(Vertex a, Vertex b, Vertex c)
{
    // A segment of constant t has to be measured along f, since every point on its line would
    // match in t.
    const auto axis = a.t != b.t ? &Vertex::t : &Vertex::f;
    return (a.*axis <= c.*axis && c.*axis <= b.*axis) || (b.*axis <= c.*axis && c.*axis <= a.*axis);
}

SegmentContact SegSegInt(Vertex a, Vertex b, Vertex c, Vertex d)
{
    // Only differences are multiplied, which keeps the precision late in a long recording.
    const double denominator = (d.t - c.t) * (b.f - a.f) - (b.t - a.t) * (d.f - c.f);
    if (denominator == 0)
        return ParallelInt(a, b, c, d);

    // For (0,0)-(2,2) and (0,2)-(2,0) the denominator is 8 and both numerators are 4, so each
    // segment is met halfway, at (1,1).
    const double firstNumerator = Area2(a, d, c);
    const double secondNumerator = Area2(a, b, c);
    const double alongFirst = firstNumerator / denominator;
    const double alongSecond = secondNumerator / denominator;
    const Vertex point{a.t + alongFirst * (b.t - a.t), a.f + alongFirst * (b.f - a.f)};

    if (0 < alongFirst && alongFirst < 1 && 0 < alongSecond && alongSecond < 1)
        return {Contact::Crossing, point};
    if (constexpr Extent kSegment{0, 1}; !kSegment.Contains(alongFirst) || !kSegment.Contains(alongSecond))
        return {Contact::None, point};

    const auto isEnd = [denominator](double numerator) { return numerator == 0 || numerator == denominator; };
    return {isEnd(firstNumerator) || isEnd(secondNumerator) ? Contact::AtVertex : Contact::Grazing, point};
}

SegmentContact ParallelInt(Vertex a, Vertex b, Vertex c, Vertex d)
{
    if (!Collinear(a, b, c))
        return {};
    for (const Vertex end : {c, d})
        if (Between(a, b, end))
            return {Contact::Overlap, end};
    // Needed when cd encloses ab: with ab from 1 to 2 and cd from 0 to 3, neither c nor d lies on
    // ab.
    for (const Vertex end : {a, b})
        if (Between(c, d, end))
            return {Contact::Overlap, end};
    return {};
}

} // namespace PolygonClipping
