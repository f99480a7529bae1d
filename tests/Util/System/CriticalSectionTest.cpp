/*
 * Exercises the lock and the atomic helpers from two threads at once. For the lock, a second
 * thread makes a try-lock and hands back whether it was busy.
 */
#include "Util/System/CriticalSection.h"

#include "Util/System/Atomic.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace Util;

TEST(CriticalSectionThreads, NestsOnOneThreadAndIsBusyForOthers)
{
    CriticalSection section("Test");
    const auto isBusyElsewhere = [&] {
        // get() waits for the helper thread, so its try-lock is already released when the answer
        // arrives.
        return std::async(std::launch::async, [&] { return ScopedLock(section, LockMode::Try).WasBusy(); }).get();
    };
    {
        const ScopedLock outer(section);
        EXPECT_FALSE(ScopedLock(section, LockMode::Try).WasBusy());
        EXPECT_TRUE(isBusyElsewhere());
    }
    EXPECT_FALSE(isBusyElsewhere());
}

TEST(AtomicThreads, NoChangeIsLostAndResultsAreTheNewValues)
{
    int word = 0;
    const auto count = [&] {
        for (int i = 0; i < 10000; ++i)
            AtomicIncrement(&word);
    };
    std::thread other(count);
    count();
    other.join();

    // The new value comes before the expected one: the word holds 20000, so expecting 1 fails, and
    // then 20000 is swapped for 1.
    EXPECT_FALSE(AtomicCompareAndSwap(&word, 20000, 1));
    EXPECT_TRUE(AtomicCompareAndSwap(&word, 1, 20000));
    EXPECT_EQ(AtomicDecrement(&word), 0);
}
