/*
 * Steps a run loop by hand, mostly one pass at a time, and checks the order of its work. A manual
 * clock replaces real waiting in the tests that depend on time. The callbacks reenter the loop,
 * destroy timers or throw, and the last tests bring in a second thread.
 */
#include "Util/System/RunLoop.h"

#include "Support/Common/ManualClock.h"

#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{

using Util::RunLoop;
using Timer = RunLoop::Timer;

// Adds a letter to the trace for each call; it has no descriptor to wait on and never reports
// pending events.
struct TracingSource : RunLoop::Source
{
    void DispatchEvents() override { trace += 'e'; }
    void Paint() override { trace += 'p'; }
    int GetFileDescriptor() const override { return -1; }
    bool HasPendingEvents() override { return false; }

    std::string trace;
};

TEST(RunLoop, APassHandlesEventsThenWorkThenTimersThenPainting)
{
    RunLoop loop;
    TracingSource source;
    const Timer once({}, [&] { source.trace += 't'; }, loop);
    loop.Post([&] { source.trace += 'x'; }, &source);
    loop.Post([&] {
        source.trace += 'w';
        loop.Post([&] { source.trace += 'l'; });
    });
    // Drops the work posted with the source as its owner, so 'x' never shows up in the trace.
    loop.CancelPosted(&source);
    loop.AddSource(source);

    loop.RunOnce();
    loop.RunOnce();
    loop.RemoveSource(source);
    loop.RunOnce();
    // The first pass gives "ewtp". Work posted while work runs waits for the next pass, which
    // gives "elp"; the third finds no source and adds nothing.
    EXPECT_EQ(source.trace, "ewtpelp");
}

TEST(RunLoop, LateTicksAreDroppedAndTheGridIsKept)
{
    Testing::ManualClock clock;
    RunLoop loop;
    int ticks = 0;
    const Timer timer({.delayMs = 50, .intervalMs = 100}, [&] { ++ticks; }, loop);

    // The clock reaches 49, 50, 400, 449 and 450 ms. At 400 the ticks for 150, 250 and 350 are
    // late and merge into one, and the next still falls on 450, not 100 ms after the late one.
    for (const auto& [stepMs, expected] : {std::pair{49, 0}, {1, 1}, {350, 2}, {49, 2}, {1, 3}})
    {
        clock.Advance(stepMs);
        loop.RunOnce();
        EXPECT_EQ(ticks, expected);
    }
}

TEST(RunLoop, ATimerMayDestroyItselfAndOneThatIsAlsoDue)
{
    RunLoop loop;
    std::optional<Timer> first;
    std::optional<Timer> second;
    first.emplace(
        Timer::Schedule{},
        [&] {
            // Destroys the timer whose callback is running, then one that is due in the same pass
            // and must no longer fire.
            first.reset();
            second.reset();
        },
        loop);
    second.emplace(Timer::Schedule{}, [] { ADD_FAILURE(); }, loop);
    loop.RunOnce();
    EXPECT_FALSE(first);
}

TEST(RunLoop, AModalLoopRunsOtherTimersButNotTheOneThatOpenedIt)
{
    Testing::ManualClock clock;
    RunLoop loop;
    int opened = 0;
    int ticks = 0;
    const auto openModal = [&] {
        ++opened;
        // Only the ticker moves the clock, 10 ms a tick, so the opener falls due again inside this
        // nested loop. Were it run there, opened would exceed 1.
        EXPECT_TRUE(loop.RunUntil([&] { return ticks == 3; }));
    };
    const auto tick = [&] {
        ++ticks;
        clock.Advance(10);
    };
    const Timer opener({.intervalMs = 10}, openModal, loop);
    const Timer ticker({.intervalMs = 10}, tick, loop);

    loop.RunOnce();
    EXPECT_EQ(opened, 1);
}

TEST(RunLoop, SurvivesACallbackThatThrows)
{
    Testing::ManualClock clock;
    RunLoop loop;
    const Timer timer({.intervalMs = 10}, [] { throw 1; }, loop);
    EXPECT_THROW(loop.RunOnce(), int);
    clock.Advance(10);
    // The second throw shows that the first left the timer scheduled and the loop ready for
    // another pass.
    EXPECT_THROW(loop.RunOnce(), int);
}

TEST(RunLoopThreads, OthersStayOutDuringAClaimOrAPass)
{
    RunLoop loop;
    const auto runsElsewhere = [&] { return std::async(std::launch::async, [&] { return loop.RunOnce(); }).get(); };
    {
        const RunLoop::ThreadClaim claim(loop);
        EXPECT_FALSE(runsElsewhere());
        EXPECT_TRUE(loop.RunOnce());
    }
    // A pass on another thread must return false at once; if it waited for this one, both threads
    // would be stuck, since this one waits for its answer.
    loop.Post([&] { EXPECT_FALSE(runsElsewhere()); });
    loop.RunOnce();
    EXPECT_TRUE(runsElsewhere());
}

TEST(RunLoopThreads, WorkPostedElsewhereReachesAWaitingLoop)
{
    RunLoop loop;
    int done = 0;
    // Declared after the loop and the counter, so it is joined before they go. The counter needs
    // no atomic, because the posted work changes it on the loop's thread.
    const std::jthread poster([&] {
        for (int i = 0; i < 100; ++i)
        {
            const Timer passing({}, [] {}, loop);
            loop.Post([&] { ++done; });
        }
    });
    EXPECT_TRUE(loop.RunUntil([&] { return done == 100; }));
}

} // namespace
