/*
 * Checks process facts, the clock, the random generator and the denormal guard. The clock and the
 * guard are tested inside a scope that changes their behaviour and again after it, to show that
 * the change ends there.
 */
#include "Util/System/SystemInfo.h"

#include "Support/Common/ManualClock.h"
#include "Util/System/Random.h"
#include "Util/System/ScopedProcessingGuard.h"
#include "Util/System/Thread.h"

#include <cfloat>
#include <ctime>
#include <gtest/gtest.h>

using namespace Util;

TEST(SystemInfo, KnowsTheProcessAndTheThread)
{
    EXPECT_EQ(GetBundleDisplayName(), "util_tests");
    EXPECT_TRUE(GetThreadPriority().IsValid());
}

TEST(Clock, CountsFrom2001UnlessReplaced)
{
    constexpr double kSecondsFrom1970To2001 = 978307200;
    // Seconds by which the library's clock runs ahead of the system's, once both count from 1970.
    const auto lead = [] { return GetTimeMs() / 1000.0 + kSecondsFrom1970To2001 - std::time(nullptr); };
    {
        Testing::ManualClock clock;
        clock.Advance(100'000);
        EXPECT_NEAR(lead(), 100, 5);
    }
    EXPECT_NEAR(lead(), 0, 5);
}

TEST(Random, ASeedFixesTheSequence)
{
    Random random(1);
    for (const unsigned expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(random.NextInt(), expected);

    float highest = 0;
    for (int i = 0; i < 200000; ++i)
        highest = std::max(highest, random.NextFloat());
    // The range includes 1 itself. The fixed seed makes the outcome the same in each run.
    EXPECT_EQ(highest, 1.0f);
}

TEST(ScopedProcessingGuard, FlushesDenormalsOnlyInsideItsScope)
{
    // Volatile makes the division happen at run time, under the guard's mode. Half of the smallest
    // normal float is denormal.
    volatile float smallest = FLT_MIN;
    volatile float half = 1;
    {
        const ScopedProcessingGuard guard;
        half = smallest / 2;
    }
    EXPECT_EQ(float{half}, 0.0f);
    EXPECT_GT(smallest / 2, 0.0f);
}
