#pragma once

#include "DSP/Toolbox/Regions/PolyRegion.h"

/// The parts of PolygonSweep. Here time runs to the right and frequency upwards.
namespace PolygonClipping
{

/// Positions on the sweep line closer than this are the same.
constexpr double kSweepTolerance = 1e-8;

bool NearlyEqual(double a, double b);
bool PointsNear(Vertex a, Vertex b);

/// Twice the triangle's area; positive if its corners run anticlockwise.
double Area2(Vertex a, Vertex b, Vertex c);
/// The sign of Area2, but 0 for a sliver.
int AreaSign(Vertex a, Vertex b, Vertex c);
bool Collinear(Vertex a, Vertex b, Vertex c);
/// Whether c, known to be on the line through a and b, is on the closed segment between them.
bool Between(Vertex a, Vertex b, Vertex c);

enum class Contact : char
{
    None = '0',
    Crossing = '1',
    AtVertex = 'v',
    Overlap = 'e',
    Grazing = '?' ///< At an end after rounding, but not before.
};

struct SegmentContact
{
    Contact kind = Contact::None;
    Vertex point;
};

/// How and where segment ab meets segment cd.
SegmentContact SegSegInt(Vertex a, Vertex b, Vertex c, Vertex d);
/// The same for segments known to be parallel.
SegmentContact ParallelInt(Vertex a, Vertex b, Vertex c, Vertex d);

} // namespace PolygonClipping
