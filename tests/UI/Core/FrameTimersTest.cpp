/*
 * Checks the numbering, order and timing of frame timers by advancing a fake clock with Tick() and
 * reading the events that the windows log, including when a handler replaces timers, runs a modal
 * loop or throws.
 */
#include "FrameFixture.h"

using namespace UI;
using namespace Testing;

using Timers = FrameFixture;

TEST_F(Timers, TakeTheLowestFreeIdAndFireInItsOrder)
{
    auto* a = Make("a");
    for (int i = 0; i < 3; ++i)
        frame->SetTimer(a, 0, TimerMode::OneShot);
    frame->KillTimer(2);
    EXPECT_EQ(frame->SetTimer(Make("b"), 0, TimerMode::Repeating), 2u);

    Tick();
    Tick();
    EXPECT_EQ(Take(), (Lines{"a timer 1", "b timer 2", "a timer 3", "b timer 2"}));
}

TEST_F(Timers, RestartFromTheTickThatFiredThemEvenAcrossTheWrap)
{
    WrapClockIn(50);
    frame->SetTimer(Make("a"), 100, TimerMode::Repeating);
    // The timer is due at 100 but fires at 10 + 89 + 31 = 130 and restarts from there, so 229 is
    // too early and 230 fires. Counting from 100 would have fired at 200.
    for (const auto& [uStep, uFirings] : {std::pair{10u, 0u}, {89, 0}, {31, 1}, {99, 0}, {1, 1}})
    {
        Tick(uStep);
        EXPECT_EQ(Take().size(), uFirings) << "after a step of " << uStep;
    }
}

TEST_F(Timers, OneThatAHandlerSetsInPlaceOfItsOwnWaitsForTheNextTick)
{
    auto* a = Make("a");
    auto* b = Make("b");
    frame->SetTimer(a, 0, TimerMode::OneShot);
    frame->SetTimer(b, 0, TimerMode::OneShot);
    a->onEvent = [&] {
        a->onEvent = nullptr;
        // The new timer gets the freed id 1 again, yet must not fire in the pass that is still
        // running.
        frame->KillTimer(1);
        frame->SetTimer(a, 0, TimerMode::Repeating);
    };

    Tick();
    EXPECT_EQ(Take(), (Lines{"a timer 1", "b timer 2"}));
    Tick();
    Tick();
    EXPECT_EQ(Take(), (Lines{"a timer 1", "a timer 1"}));
}

TEST_F(Timers, OthersGoOnInsideAHandlersModalLoopAndNoneFiresTwice)
{
    auto* a = Make("a");
    frame->SetTimer(a, 10, TimerMode::OneShot);
    frame->SetTimer(Make("b"), 10, TimerMode::Repeating);
    a->onEvent = [&] { Wait(20); };

    Tick(10);
    EXPECT_EQ(Take(), (Lines{"a timer 1", "b timer 2", "b timer 2"}));
}

TEST_F(Timers, GoOnAfterAHandlerHasThrown)
{
    auto* a = Make("a");
    frame->SetTimer(a, 10, TimerMode::Repeating);
    a->onEvent = [] { throw std::runtime_error("failed"); };
    EXPECT_ANY_THROW(Tick(10));
    // The second throw shows that the timer still runs.
    EXPECT_ANY_THROW(Tick(10));
}
