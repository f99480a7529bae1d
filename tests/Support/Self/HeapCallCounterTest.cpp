/*
 * Checks that the counter sees an allocation and its release on its own thread and ignores those
 * of another.
 */
#include "Support/Common/HeapCallCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The real-time tests expect a count of zero, which a deaf counter would give too.
TEST(HeapCallCounter, SeesAnAllocationAndItsFree)
{
    const Testing::HeapCallCounter counter;
    {
        const std::vector<int> numbers(100);
    }
    EXPECT_EQ(counter.Count(), 2u);
}

TEST(HeapCallCounterThreads, IgnoresOtherThreads)
{
    std::atomic<bool> counting = false;
    std::atomic<bool> allocated = false;
    const std::jthread other([&] {
        counting.wait(false);
        const std::vector<int> numbers(100);
        allocated = true;
        allocated.notify_one();
    });

    // Made after the thread, as starting one may allocate here.
    const Testing::HeapCallCounter counter;
    counting = true;
    counting.notify_one();
    // Before this, the other thread may not have allocated yet, and a zero would prove nothing.
    allocated.wait(false);
    EXPECT_EQ(counter.Count(), 0u);
}
