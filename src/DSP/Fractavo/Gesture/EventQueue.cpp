#include "DSP/Fractavo/Gesture/EventQueue.h"

#include "DSP/Fractavo/Gesture/Curves.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr double kNever = 99999999.0;

// A line that falls between two samples has two nearest samples, and a host may put a note that it quantised on either.
// The one after the line lies less than a whole sample behind it, so anything less than a sample past a line is on the
// line; a sample or more past it is the next line's. Before a line an event always waits for it.
constexpr double kOnTheLine = 1.0;

} // namespace

EventQueue::EventQueue(float sampleRate, std::uint32_t channel) : m_sampleRate(sampleRate), m_channel(channel) {}

GestureEvent* EventQueue::Insert(const GestureEvent& event)
{
    const Places place = PlaceOf(event.type);
    m_inUse |= place;
    m_onGrid = IsOnGrid(event) ? m_onGrid | place : m_onGrid & ~place;
    m_inSamples = event.timing == GestureEvent::Timing::InSamples ? m_inSamples | place : m_inSamples & ~place;

    GestureEvent& queued = m_events[static_cast<std::size_t>(event.type)];
    queued = event;
    if (queued.timing != GestureEvent::Timing::InSamples)
        queued.timeUntilDue = 0.0;
    queued.channel = m_channel;
    queued.elapsed = 0.0;
    queued.length = queued.timeUntilDue;
    queued.cancelled = false;
    return &queued;
}

// Most events wait for a number of samples, whose time is at hand. Only one on the grid needs the song's lines worked
// out, in a call that the usual search should not keep its registers for.
GestureEvent* EventQueue::NextDue(double songPosition, double tempo, double samples)
{
    if (IsEmpty())
        return nullptr;
    if (m_onGrid != 0)
        return NextDueWithGrid(songPosition, tempo, samples);
    return Earliest([](const GestureEvent& event) { return event.timeUntilDue; }, samples);
}

checked_value<double> EventQueue::TimeUntilNext(double songPosition, double tempo, double samples) const
{
    double earliest = samples;
    ForEach(m_events, m_inUse, [&](const GestureEvent& event) {
        if (!event.cancelled)
            earliest = std::min(earliest, DueTime(event, songPosition, tempo));
    });
    return earliest < samples ? checked_value<double>(earliest) : checked_value<double>();
}

[[gnu::noinline]] GestureEvent* EventQueue::NextDueWithGrid(double songPosition, double tempo, double samples)
{
    return Earliest([&](const GestureEvent& event) { return DueTime(event, songPosition, tempo); }, samples);
}

template <class TimeOf>
GestureEvent* EventQueue::Earliest(TimeOf timeOf, double samples)
{
    GestureEvent* earliest = nullptr;
    double earliestTime = kNever;
    ForEach(m_events, m_inUse, [&](GestureEvent& event) {
        if (event.cancelled)
        {
            const Places place = PlaceOf(event.type);
            m_inUse &= ~place;
            m_onGrid &= ~place;
            m_inSamples &= ~place;
            return;
        }

        const double time = timeOf(event);
        if (time < earliestTime)
        {
            earliest = &event;
            earliestTime = time;
        }
    });

    if (!earliest || earliestTime >= samples)
        return nullptr;
    earliest->timeUntilDue = earliestTime;
    return earliest;
}

void EventQueue::Advance(double samples)
{
    if (!IsEmpty())
        CountDown(Round(samples));
}

void EventQueue::CountDown(double wholeSamples)
{
    ForEach(m_events, m_inSamples, [&](GestureEvent& event) {
        event.timeUntilDue -= wholeSamples;
        event.elapsed += wholeSamples;
    });
}

checked_value<double> EventQueue::StartCountdown(double songPosition, double tempo) const
{
    checked_value<double> first;
    for (const GestureEvent::Type type : {GestureEvent::Type::StartStop, GestureEvent::Type::NoiseStartStop})
    {
        if (!StartsIn(type))
            continue;
        const double due = DueTime(EventOf(type), songPosition, tempo);
        if (!first.IsValid() || due < first.Value())
            first = due;
    }
    return first;
}

// Lines of a bar or longer fall on the host's bars, counted in bars; shorter ones run from each bar line, and the bar
// line that ends a bar comes before a line that would fall beyond it. In a bar of four beats both are the song's own
// lines from its start.
double EventQueue::UntilLine(const NoteValue& line, double songPosition, double tempo) const
{
    // Before the song begins there is no grid to wait for.
    const double quarter = NoteValueToSamples({NoteValue::Quarter, NoteValue::Plain}, tempo, m_sampleRate);
    const double bar = m_barQuarters * quarter;
    double spacing = NoteValueToSamples(line, tempo, m_sampleRate);
    double toBarLine = spacing;
    double intoLines = songPosition;
    if (spacing >= kBeatsPerBar * quarter)
        spacing *= m_barQuarters / kBeatsPerBar;
    else if (m_barQuarters != kBeatsPerBar)
    {
        intoLines = std::fmod(songPosition, bar);
        toBarLine = bar - intoLines;
    }
    const double sinceLine = songPosition < 0.0 ? 0.0 : std::fmod(intoLines, spacing);
    return sinceLine < kOnTheLine ? 0.0 : std::min(spacing - sinceLine, toBarLine);
}

} // namespace DSP::Fractavo
