#include "DSP/Fractavo/Gesture/EventQueue.h"

#include "DSP/Fractavo/Gesture/Curves.h"

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr double kNever = 99999999.0;

// A position this close behind a grid line is the line's own sample.
constexpr double kOnTheLine = 0.5;

} // namespace

EventQueue::EventQueue(float sampleRate, std::uint32_t channel) : m_sampleRate(sampleRate), m_channel(channel) {}

GestureEvent* EventQueue::Insert(const GestureEvent& event)
{
    const auto type = static_cast<std::size_t>(event.type);
    m_inUse.set(type);

    GestureEvent& queued = m_events[type];
    queued = event;
    if (queued.timing != GestureEvent::Timing::InSamples)
        queued.timeUntilDue = 0.0;
    queued.channel = m_channel;
    queued.elapsed = 0.0;
    queued.length = queued.timeUntilDue;
    queued.cancelled = false;
    return &queued;
}

GestureEvent* EventQueue::NextDue(double songPosition, double tempo, double samples)
{
    if (IsEmpty())
        return nullptr;

    GestureEvent* earliest = nullptr;
    double earliestTime = kNever;
    for (std::size_t type = 0; type < kTypes; ++type)
    {
        GestureEvent& event = m_events[type];
        if (event.cancelled)
            m_inUse.reset(type);
        if (!m_inUse[type])
            continue;

        const double time = DueTime(event, songPosition, tempo);
        if (time < earliestTime)
        {
            earliest = &event;
            earliestTime = time;
        }
    }

    if (!earliest || earliestTime >= samples)
        return nullptr;
    earliest->timeUntilDue = earliestTime;
    return earliest;
}

void EventQueue::CountDown(double samples)
{
    const double whole = Round(samples);
    for (std::size_t type = 0; type < kTypes; ++type)
    {
        GestureEvent& event = m_events[type];
        if (m_inUse[type] && event.timing == GestureEvent::Timing::InSamples)
        {
            event.timeUntilDue -= whole;
            event.elapsed += whole;
        }
    }
}

checked_float EventQueue::StopCountdown(double songPosition, double tempo) const
{
    if (!m_inUse[kStartStop])
        return {};
    return static_cast<float>(DueTime(m_events[kStartStop], songPosition, tempo));
}

const GestureEvent* EventQueue::PendingStartStop() const
{
    return m_inUse[kStartStop] ? &m_events[kStartStop] : nullptr;
}

double EventQueue::DueTime(const GestureEvent& event, double songPosition, double tempo) const
{
    if (event.timing != GestureEvent::Timing::OnGrid)
        return event.timeUntilDue;
    return UntilLine(event.noteValue, songPosition, tempo);
}

double EventQueue::UntilLine(const NoteValue& line, double songPosition, double tempo) const
{
    // Before the song begins there is no grid to wait for.
    const double spacing = NoteValueToSamples(line, tempo, m_sampleRate);
    const double sinceLine = songPosition < 0.0 ? 0.0 : std::fmod(songPosition, spacing);
    return sinceLine < kOnTheLine ? 0.0 : spacing - sinceLine;
}

} // namespace DSP::Fractavo
