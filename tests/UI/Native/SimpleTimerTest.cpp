/*
 * Runs a timer of 100 ms on a clock moved by hand, so the tests do not depend on real time. Each
 * tick enters UI code through a token, calls back and leaves, and the token writes this down as a
 * text such as (t). The callback and the destroying thread add to the same text, which makes the
 * order of events visible.
 */
#include "UI/Native/SimpleTimer.h"

#include "Support/Common/ManualClock.h"
#include "UI/Core/CanvasUICodeToken.h"

#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <thread>

namespace
{

struct TracingToken : UI::CanvasUICodeToken
{
    Util::CriticalSection* GetCriticalSection() override { return &section; }
    void OnEnter() override { trace += '('; }
    void OnLeave() override { trace += ')'; }

    Util::CriticalSection section{"UI"};
    std::string trace;
};

class SimpleTimerThreads : public testing::Test
{
protected:
    SimpleTimerThreads() { timer.emplace(&Tick, this, 100, Util::LockMode::Try, token); }

    void RunAfter(unsigned milliseconds)
    {
        clock.Advance(milliseconds);
        Util::RunLoop::Main().RunOnce();
    }

    // The timer is declared last, so it is destroyed before the callback, token and clock that it
    // uses.
    Testing::ManualClock clock;
    shared_ptr<TracingToken> token = std::make_shared<TracingToken>();
    std::function<void()> onTick = [] {};
    std::optional<UI::SimpleTimer> timer;

private:
    static void Tick(void* context)
    {
        auto& test = *static_cast<SimpleTimerThreads*>(context);
        test.onTick();
        // Reaches the token through the fixture, as the timer may be gone after onTick.
        test.token->trace += 't';
    }
};

TEST_F(SimpleTimerThreads, TicksAtOnceAndThenAtItsIntervalInsideUICode)
{
    RunAfter(0);
    RunAfter(99);
    // One tick comes at 0 and none at 99; the next is due at 100.
    EXPECT_EQ(token->trace, "(t)");
    RunAfter(1);
    timer.reset();
    RunAfter(100);
    EXPECT_EQ(token->trace, "(t)(t)");
}

TEST_F(SimpleTimerThreads, ATickThatFindsTheLockBusyIsDropped)
{
    {
        const Util::ScopedLock held(token->section);
        // Joined inside the scope, so the lock is held for the whole pass. The lost tick is not
        // made up for at 99 ms; the next comes on schedule at 100.
        std::thread([&] { RunAfter(0); }).join();
    }
    RunAfter(99);
    EXPECT_EQ(token->trace, "");
    RunAfter(1);
    EXPECT_EQ(token->trace, "(t)");
}

TEST_F(SimpleTimerThreads, TheCallbackMayDestroyItsTimer)
{
    onTick = [&] { timer.reset(); };
    RunAfter(0);
    RunAfter(100);
    EXPECT_EQ(token->trace, "(t)");
    // The timer has given back its share of the token, even though it was destroyed during its own
    // tick.
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SimpleTimerThreads, DestroyingElsewhereWaitsForTheCallback)
{
    std::latch ticking(1);
    std::latch destroying(1);
    // The two latches let the reset begin only after the callback has started.
    onTick = [&] {
        ticking.count_down();
        destroying.wait();
    };
    std::thread destroyer([&] {
        ticking.wait();
        destroying.count_down();
        timer.reset();
        token->trace += 'd';
    });
    RunAfter(0);
    destroyer.join();
    RunAfter(100);
    // The reset enters UI code itself, which gives the empty pair after the tick, and d follows
    // once it has returned.
    EXPECT_EQ(token->trace, "(t)()d");
}

} // namespace
