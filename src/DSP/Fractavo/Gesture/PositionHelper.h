#pragma once

#include "DSP/Fractavo/Gesture/Parameters.h"
#include "Util/Object/checked_value.h"

#include <array>
#include <span>
#include <vector>

namespace DSP::Fractavo
{

struct GridPoint
{
    std::uint32_t index = 0;
    float position = 0.0f;   ///< a fraction of the bar
    std::uint32_t level = 0; ///< 0 on the quarter notes, 1 on the other eighths, and so on
    bool notLast = true;

    bool operator==(const GridPoint&) const = default;
};

/// The places in a bar at which a slice may start, for every GridSize. Both ends of the bar are points.
/// A lookup that finds nothing gives index 0 or position 0. Immutable, so any thread may read it.
class PositionHelper
{
public:
    PositionHelper();

    /// Empty for less than two divisions.
    static std::vector<GridPoint> BuildGrid(std::uint32_t divisions);

    /// Also the index of the point at the end of the bar.
    static std::uint32_t Divisions(std::uint32_t gridSize);

    checked_value<GridPoint> GetGridPoint(std::uint32_t gridSize, std::uint32_t index) const;
    float GetPositionOfIndex(std::uint32_t gridSize, std::uint32_t index) const;

    /// Of two points that are equally near, the earlier.
    float GetNearestPosition(std::uint32_t gridSize, float position) const;
    std::uint32_t FindFirstAtOrAbove(std::uint32_t gridSize, float position) const;
    std::uint32_t FindLastAtOrBelow(std::uint32_t gridSize, float position) const;

private:
    std::span<const GridPoint> Points(std::uint32_t gridSize) const;

    std::array<std::vector<GridPoint>, GridSize::Count> m_grids;
};

} // namespace DSP::Fractavo
