/*
 * Counts two presses on a fresh counter per case and checks whether the second extends the first's
 * run or starts over at 1.
 */
#include "UI/Native/X11/Input/ClickCounter.h"

#include <gtest/gtest.h>

using UI::Native::X11::ClickCounter;

TEST(ClickCounter, ARunEndsWithAPauseAMoveAnotherButtonOrAnotherView)
{
    // Lies 100 short of the 32-bit limit, so kStart + 400 wraps to 299 and the elapsed time must
    // survive that.
    constexpr uint32_t kStart = UINT32_MAX - 100;
    const std::pair<ClickCounter::Press, unsigned> cases[] = {{{1, 1, {14, 6}, kStart + 400}, 2},
                                                              {{1, 1, {10, 10}, kStart + 401}, 1},
                                                              {{1, 1, {10, 15}, kStart}, 1},
                                                              {{1, 3, {10, 10}, kStart}, 1},
                                                              {{2, 1, {10, 10}, kStart}, 1}};
    for (const auto& [second, uExpected] : cases)
    {
        ClickCounter counter;
        counter.Count({1, 1, {10, 10}, kStart});
        EXPECT_EQ(counter.Count(second), uExpected);
    }
}
