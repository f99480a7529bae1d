#include "DSP/Fractavo/Gesture/EventQueue.h"

#include "DSP/Fractavo/Gesture/RepeatTimer.h"
#include "Util/Text/String.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

using Type = GestureEvent::Type;

TEST(EventQueue, AGridEventWaitsForTheNextLine)
{
    EventQueue queue(44100.0f, 0);
    EXPECT_FALSE(queue.StopCountdown(0.0, 120.0).IsValid());
    queue.Insert({.type = Type::StartStop, .timing = GestureEvent::Timing::OnGrid, .noteValue = {NoteValue::Eighth}});

    for (const auto& [position, wait] : {std::pair{22050.0, 0.0},
                                         {22050.4, 0.0},
                                         {22050.5, 0.0},
                                         {22050.99, 0.0},
                                         {22051.0, 11024.0},
                                         {22049.5, 0.5},
                                         {-77.0, 0.0},
                                         {11025e8 + 25, 11000.0}})
    {
        EXPECT_EQ(queue.StopCountdown(position, 120.0).m_val, wait);
        EXPECT_EQ(queue.NextDue(position, 120.0, wait), nullptr);
        EXPECT_EQ(queue.NextDue(position, 120.0, wait + 1.0)->timeUntilDue, wait);
    }
}

// The engine cuts every channel's piece at the countdown's whole samples, so they must be those after which the event
// falls due, also where a line lies a hair before a sample and the float nearest the time is that sample.
TEST(EventQueue, AStopCountdownHasTheWholeSamplesBeforeItsEventFallsDue)
{
    // At 96 kHz and 135 BPM a 64th note lasts 2666.67 samples, and the 33rd line lies 5e-12 before sample 88000.
    constexpr double kTempo = 135.0;
    EventQueue queue(96000.0f, 0);
    queue.Insert(
        {.type = Type::StartStop, .timing = GestureEvent::Timing::OnGrid, .noteValue = {NoteValue::SixtyFourth}});
    for (const double position : {87936.0, 87968.0, 87975.0, 87998.0})
    {
        SCOPED_TRACE(position);
        const checked_float countdown = queue.StopCountdown(position, kTempo);
        ASSERT_TRUE(countdown.IsValid());
        const double whole = std::floor(countdown.Value());
        EXPECT_EQ(whole, 87999.0 - position);
        EXPECT_EQ(queue.NextDue(position, kTempo, whole), nullptr);
        ASSERT_NE(queue.NextDue(position, kTempo, whole + 1.0), nullptr);
        EXPECT_EQ(std::floor(queue.NextDue(position, kTempo, whole + 1.0)->timeUntilDue), whole);
    }
}

TEST(EventQueue, LinesFollowTheHostsBarInEveryMetre)
{
    // At 48 kHz and 120 BPM a quarter note is 24000 samples.
    constexpr NoteValue kQuarter{NoteValue::Quarter}, kHalf{NoteValue::Half}, kBar{NoteValue::Bar},
        kTwoBars{NoteValue::TwoBars}, kDottedEighth{NoteValue::Eighth, NoteValue::Dotted};
    const struct
    {
        double barQuarters;
        NoteValue line;
        double position, wait;
    } kCases[] = {
        {3.5, kQuarter, 80000.0, 4000.0},       // 7/8: the bar line at 84000 comes before the quarter at 96000
        {3.5, kQuarter, 84000.0, 0.0},          // on that bar line
        {3.5, kQuarter, 84001.0, 23999.0},      // quarters count from the bar line
        {3.5, kBar, 84001.0, 83999.0},          // a bar is the host's bar
        {3.5, kTwoBars, 168001.0, 167999.0},    // two of them
        {3.0, kHalf, 121000.0, 23000.0},        // 6/8: the second half note of a bar is cut short by the next bar
        {2.0, kBar, 50000.0, 46000.0},          // 2/4
        {4.0, kDottedEighth, 100000.0, 8000.0}, // in four beats, lines run on from the song's start as they did
    };
    for (const auto& [barQuarters, line, position, wait] : kCases)
    {
        SCOPED_TRACE(std::to_string(barQuarters) + " quarters a bar, " + std::string(line.ToString().View()) + " at " +
                     std::to_string(position));
        EventQueue queue(48000.0f, 0);
        queue.SetBarQuarters(barQuarters);
        EXPECT_DOUBLE_EQ(queue.UntilLine(line, position, 120.0), wait);
    }
}

TEST(EventQueue, ATypeHoldsOneEventAndTiesGoToTheEarlierType)
{
    EventQueue queue(44100.0f, 1);
    GestureEvent* step = queue.Insert({.type = Type::Step, .timeUntilDue = 3.0});
    GestureEvent* end = queue.Insert({.type = Type::LengthEnd, .timeUntilDue = 10.0});
    EXPECT_EQ(queue.Insert({.type = Type::Step, .timeUntilDue = 10.0}), step);

    queue.Advance(2.5);
    EXPECT_EQ(end->elapsed, 3.0);
    EXPECT_EQ(end->channel, 1u);
    EXPECT_EQ(queue.NextDue(0.0, 120.0, 7.0), nullptr);
    EXPECT_EQ(queue.NextDue(0.0, 120.0, 8.0), end);
    end->cancelled = true;
    EXPECT_EQ(queue.NextDue(0.0, 120.0, 8.0), step);
}

TEST(EventQueue, AGridEventWaitsForItsLineWhateverComesAndGoesBesideIt)
{
    // At 44.1 kHz and 120 BPM an eighth note is 11025 samples: from 11000 its next line is 25 samples away.
    EventQueue queue(44100.0f, 0);
    const GestureEvent onGrid = {
        .type = Type::StartStop, .timing = GestureEvent::Timing::OnGrid, .noteValue = {NoteValue::Eighth}};
    queue.Insert(onGrid);
    queue.Insert({.type = Type::Step, .timeUntilDue = 40.0})->cancelled = true;
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 25.0), nullptr);
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 26.0)->timeUntilDue, 25.0);

    // Replaced by an event in samples, which the queue counts down, and then by one on the grid again, which it does
    // not.
    queue.Insert({.type = Type::StartStop, .timeUntilDue = 30.0});
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 31.0)->timeUntilDue, 30.0);
    queue.Advance(4.0);
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 31.0)->timeUntilDue, 26.0);
    const GestureEvent* again = queue.Insert(onGrid);
    queue.Insert({.type = Type::LengthEnd, .timeUntilDue = 50.0});
    queue.Advance(4.0);
    EXPECT_EQ(again->elapsed, 0.0);
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 25.0), nullptr);
    EXPECT_EQ(queue.NextDue(11000.0, 120.0, 26.0)->type, Type::StartStop);
}

TEST(RepeatTimer, CountsDownUntilACancelledEventEmptiesIt)
{
    RepeatTimer timer;
    const RepeatEvent* boundary = timer.Push({.timeUntilDue = 40.0});
    timer.Advance(8.0);
    EXPECT_EQ(timer.NextDue(32.0), nullptr);
    EXPECT_EQ(timer.NextDue(33.0), boundary);
    EXPECT_EQ(boundary->length - boundary->elapsed, 32.0);

    timer.Push({.cancelled = true});
    EXPECT_EQ(timer.NextDue(33.0), nullptr);
}

} // namespace
} // namespace DSP::Fractavo
