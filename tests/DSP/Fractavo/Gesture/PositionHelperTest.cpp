/*
 * Checks the grid points of a bar, the level of each point and how a free position finds a point
 * near it.
 */
#include "DSP/Fractavo/Gesture/PositionHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

TEST(PositionHelper, LevelsCountTheHalvingsOfTheQuarterNote)
{
    const PositionHelper grids;
    EXPECT_TRUE(grids.GetGridPoint(GridSize::Quarter, 4).Value() == (GridPoint{4, 1.0f, 0, false}));
    EXPECT_TRUE(grids.GetGridPoint(GridSize::Sixteenth, 6).Value() == (GridPoint{6, 0.375f, 1, true}));
    // Index 16 of 64 is a quarter line; 24 needs one halving, 20 two, 22 three and 23 four.
    for (const auto& [index, level] : {std::pair{16u, 0u}, {24, 1}, {20, 2}, {22, 3}, {23, 4}})
        EXPECT_EQ(grids.GetGridPoint(GridSize::SixtyFourth, index).Value().level, level);
    EXPECT_FALSE(grids.GetGridPoint(GridSize::Quarter, 5).IsValid());
    EXPECT_FALSE(grids.GetGridPoint(GridSize::Count, 0).IsValid());
}

TEST(PositionHelper, LookupsFallBackToTheStartOfTheBar)
{
    // Halfway, 0.125 goes to the lower point. Past 1.0 no point follows, so above is 0 while below
    // is the last, 4; NaN gives 0 everywhere.
    const struct
    {
        float position, nearest;
        std::uint32_t above, below;
    } cases[] = {{0.125f, 0.0f, 1, 0}, {0.3f, 0.25f, 2, 1}, {0.5f, 0.5f, 2, 2},
                 {-0.1f, 0.0f, 0, 0},  {1.5f, 1.0f, 0, 4},  {NAN, 0.0f, 0, 0}};
    const PositionHelper grids;
    for (const auto& [position, nearest, above, below] : cases)
    {
        EXPECT_EQ(grids.GetNearestPosition(GridSize::Quarter, position), nearest) << position;
        EXPECT_EQ(grids.FindFirstAtOrAbove(GridSize::Quarter, position), above) << position;
        EXPECT_EQ(grids.FindLastAtOrBelow(GridSize::Quarter, position), below) << position;
    }
}

} // namespace
} // namespace DSP::Fractavo
