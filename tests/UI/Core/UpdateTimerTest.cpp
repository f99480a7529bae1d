/*
 * Checks the host's update timer, which the run loop drives: each tick calls the idle hook and
 * ticks the canvas while holding the UI code token. The fixture logs the hook as "idle" and can
 * run one extra action inside it, which lets the tests pump the loop again, throw or delete the
 * window in the middle of a tick.
 */
#include "FrameFixture.h"
#include "UI/Core/CanvasUICodeToken.h"
#include "Util/System/RunLoop.h"

using namespace UI;
using namespace Testing;

namespace
{

struct LoggingToken : CanvasUICodeToken
{
    explicit LoggingToken(EventLog& eventLog) : log(eventLog) {}
    Util::CriticalSection* GetCriticalSection() override { return nullptr; }
    void OnEnter() override { log.Add("enter"); }
    void OnLeave() override { log.Add("leave"); }

    EventLog& log;
};

class UpdateTicks : public FrameFixture
{
protected:
    UpdateTicks()
    {
        host->SetIdleHook([](void* pContext) { static_cast<UpdateTicks*>(pContext)->Idle(); }, this);
        host->StartUpdateTimer(33);
    }

    void Idle()
    {
        Add("idle");
        // Cleared before it runs, so an action that pumps the loop cannot be started a second time
        // from within.
        if (const auto action = std::exchange(onNextIdle, nullptr))
            action();
    }

    void Pump(unsigned uMs)
    {
        clock.Advance(uMs);
        Util::RunLoop::Main().RunOnce();
    }

    size_t TicksAfter(unsigned uMs)
    {
        Pump(uMs);
        return Take().size();
    }

    std::function<void()> onNextIdle;
};

} // namespace

TEST_F(UpdateTicks, BeginAtOnceAndKeepTheirGridWhenThePumpIsLate)
{
    // Has no effect on the running timer; an interval of 1 would tick within the next 32 ms.
    host->StartUpdateTimer(1);
    EXPECT_EQ(TicksAfter(0), 1u);
    EXPECT_EQ(TicksAfter(32), 0u);
    // At 50 ms the tick due at 33 comes late. The next still comes at 66, not at 50 + 33 = 83.
    EXPECT_EQ(TicksAfter(18), 1u);
    EXPECT_EQ(TicksAfter(16), 1u);

    // Setting the same interval changes nothing, while a new one ticks at once and counts from
    // there.
    host->SetUpdateInterval(33);
    EXPECT_EQ(TicksAfter(0), 0u);
    host->SetUpdateInterval(5);
    EXPECT_EQ(TicksAfter(0), 1u);
    EXPECT_EQ(TicksAfter(5), 1u);

    host->Close();
    EXPECT_EQ(TicksAfter(100), 0u);
}

TEST_F(UpdateTicks, TickTheCanvasButNotTheHookInsideTheHooksModalLoop)
{
    host->SetUICodeToken(std::make_shared<LoggingToken>(*this));
    frame->SetTimer(Make("a"), 0, TimerMode::OneShot);
    onNextIdle = [&] {
        // The inner pump fires the window's timer but adds no second "idle" or "enter", and the
        // token is left only after the hook returns.
        Pump(33);
        Add("answered");
    };
    Pump(0);
    EXPECT_EQ(Take(), (Lines{"enter", "idle", "a timer 1", "answered", "leave"}));
}

TEST_F(UpdateTicks, SurviveAHookThatThrowsOrDeletesTheWindow)
{
    host->SetUICodeToken(std::make_shared<LoggingToken>(*this));
    onNextIdle = [] { throw std::runtime_error("failed"); };
    EXPECT_ANY_THROW(Pump(0));

    onNextIdle = [&] { host.reset(); };
    // The first pump deletes the host from inside its own hook and still leaves the token; the
    // second must find no timer.
    Pump(33);
    Pump(33);
    EXPECT_EQ(Take(), (Lines{"enter", "idle", "leave", "enter", "idle", "leave"}));
}
