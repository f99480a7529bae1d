/*
 * Builds a table of evenly spaced points in a bar for each grid size, once in the constructor, and
 * answers lookups from it. BuildGrid makes the points in rising order of position, which the
 * searches rely on. They reach the tables through Points, which gives an empty span for an unknown
 * grid size, so that their loops do nothing and their starting values come back.
 */
#include "DSP/Fractavo/Gesture/PositionHelper.h"

#include <bit>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kFewestDivisions = 4;
constexpr std::uint32_t kMostDivisions = 64;

// How often the quarter note must be halved before a line falls on the point.
std::uint32_t LevelOf(std::uint32_t index, std::uint32_t divisions)
{
    // A grid that is no power of two, or is finer than the limit, gets level 0 throughout.
    if (!std::has_single_bit(divisions) || divisions > kMostDivisions)
        return 0;
    std::uint32_t level = 0;
    // The spacing starts at a quarter note, counted in points. With 16 divisions it goes 4, 2, 1:
    // index 4 stops at once with level 0, index 2 stops at spacing 2 with level 1, and index 1
    // gets level 2.
    for (std::uint32_t spacing = divisions / kFewestDivisions; spacing > 1 && index % spacing != 0; spacing /= 2)
        ++level;
    return level;
}

} // namespace

PositionHelper::PositionHelper()
{
    for (std::uint32_t gridSize = 0; gridSize < GridSize::Count; ++gridSize)
        m_grids[gridSize] = BuildGrid(Divisions(gridSize));
}

std::vector<GridPoint> PositionHelper::BuildGrid(std::uint32_t divisions)
{
    std::vector<GridPoint> points;
    // The upper bound is included, so 16 divisions give 17 points, the last at position 1.
    for (std::uint32_t i = 0; divisions > 1 && i <= divisions; ++i)
    {
        points.push_back({.index = i,
                          .position = static_cast<float>(i) / static_cast<float>(divisions),
                          .level = LevelOf(i, divisions),
                          .notLast = i != divisions});
    }
    return points;
}

std::uint32_t PositionHelper::Divisions(std::uint32_t gridSize)
{
    return gridSize < GridSize::Count ? kFewestDivisions << gridSize : kFewestDivisions;
}

checked_value<GridPoint> PositionHelper::GetGridPoint(std::uint32_t gridSize, std::uint32_t index) const
{
    const std::span<const GridPoint> points = Points(gridSize);
    if (index >= points.size())
        return {};
    return points[index];
}

float PositionHelper::GetPositionOfIndex(std::uint32_t gridSize, std::uint32_t index) const
{
    return GetGridPoint(gridSize, index).Value().position;
}

float PositionHelper::GetNearestPosition(std::uint32_t gridSize, float position) const
{
    float nearest = 0.0f;
    for (const GridPoint& point : Points(gridSize))
    {
        if (std::abs(position - point.position) < std::abs(position - nearest))
            nearest = point.position;
    }
    return nearest;
}

std::uint32_t PositionHelper::FindFirstAtOrAbove(std::uint32_t gridSize, float position) const
{
    for (const GridPoint& point : Points(gridSize))
    {
        if (point.position >= position)
            return point.index;
    }
    // A position above 1 ends here too, so 0 means either the first point or no match.
    return 0;
}

std::uint32_t PositionHelper::FindLastAtOrBelow(std::uint32_t gridSize, float position) const
{
    std::uint32_t last = 0;
    for (const GridPoint& point : Points(gridSize))
    {
        // Positions rise, so the last match is the highest.
        if (point.position <= position)
            last = point.index;
    }
    return last;
}

std::span<const GridPoint> PositionHelper::Points(std::uint32_t gridSize) const
{
    if (gridSize >= GridSize::Count)
        return {};
    return m_grids[gridSize];
}

} // namespace DSP::Fractavo
