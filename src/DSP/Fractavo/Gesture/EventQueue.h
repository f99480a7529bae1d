#pragma once

#include "DSP/Fractavo/Gesture/GestureEvent.h"

#include <array>
#include <bit>
#include <cmath>

namespace DSP::Fractavo
{

/// The pending events of one channel, in one fixed place per type. Times and song positions are samples. Audio thread.
class EventQueue
{
public:
    EventQueue(float sampleRate, std::uint32_t channel);

    /// Replaces the pending event of that type. The result stays valid, and later shows whichever event replaces this.
    GestureEvent* Insert(const GestureEvent& event);

    /// Whether no event is pending. Most chunks of a channel have none, and need not look further.
    bool IsEmpty() const { return m_inUse == 0; }

    /// The earliest event, if it falls due in less than `samples`.
    GestureEvent* NextDue(double songPosition, double tempo, double samples);
    /// Samples until the earliest event that is not cancelled, if it falls due in less than `samples`. Unlike NextDue
    /// it changes nothing.
    checked_value<double> TimeUntilNext(double songPosition, double tempo, double samples) const;

    /// Counts the events that wait for a number of samples down by `samples`, rounded to whole samples.
    void Advance(double samples);
    /// As Advance, by whole frames, which need no rounding. Every segment that the engine plays ends here.
    void AdvanceFrames(std::uint32_t frames)
    {
        if (!IsEmpty())
            CountDown(frames);
    }

    /// The time until the gesture's pending start or stop. Its whole samples are those that pass before the event
    /// takes effect, which the engine cuts every channel's piece at. Asked for every piece with events, so it is
    /// inline.
    checked_float StopCountdown(double songPosition, double tempo) const
    {
        const GestureEvent* pending = PendingStartStop();
        if (!pending)
            return {};
        return WholeSamplesKept(DueTime(*pending, songPosition, tempo));
    }

    /// The gesture's pending start or stop; null when none is pending.
    const GestureEvent* PendingStartStop() const
    {
        return InUse(GestureEvent::Type::StartStop) ? &EventOf(GestureEvent::Type::StartStop) : nullptr;
    }

    /// Whether a start is pending, of the gesture or of the generator. Asked for every piece, so it is inline.
    bool HasStart() const
    {
        return StartsIn(GestureEvent::Type::StartStop) || StartsIn(GestureEvent::Type::NoiseStartStop);
    }

    /// The time until the first pending start of either; invalid when none is pending.
    checked_value<double> StartCountdown(double songPosition, double tempo) const;

    /// The length of the host's bar in quarter notes, whose lines the grid keeps: 4 unless the host says otherwise.
    void SetBarQuarters(double quarters) { m_barQuarters = quarters; }

    /// The time until the song's next line of `line`; 0 on the line itself and less than a sample past it.
    double UntilLine(const NoteValue& line, double songPosition, double tempo) const;

private:
    /// One bit for each type of event, the earlier type in the lower bit.
    using Places = std::uint32_t;
    static_assert(static_cast<std::size_t>(GestureEvent::Type::Count) <= 32, "a bit for each type of event");
    static Places PlaceOf(GestureEvent::Type type) { return Places{1} << static_cast<std::uint32_t>(type); }
    bool InUse(GestureEvent::Type type) const { return (m_inUse & PlaceOf(type)) != 0; }
    const GestureEvent& EventOf(GestureEvent::Type type) const { return m_events[static_cast<std::size_t>(type)]; }
    /// Calls `visit` with the event of each of `places` in `events`, the earlier type first. The search and the count
    /// run for every piece that has events: a loop over the few places in use goes the same way each time, where one
    /// over every place would branch on whether each is in use, and often the wrong way.
    template <class Events, class Visit>
    static void ForEach(Events& events, Places places, Visit visit)
    {
        for (; places != 0; places &= places - 1)
            visit(events[static_cast<std::size_t>(std::countr_zero(places))]);
    }

    void CountDown(double wholeSamples);
    GestureEvent* NextDueWithGrid(double songPosition, double tempo, double samples);
    /// The earliest event in use, if the time that `timeOf` gives it is less than `samples`; drops the cancelled
    /// ones on the way.
    template <class TimeOf>
    GestureEvent* Earliest(TimeOf timeOf, double samples);
    static bool IsOnGrid(const GestureEvent& event) { return event.timing == GestureEvent::Timing::OnGrid; }
    /// Where a line lies a hair before a whole sample, its event takes effect on the sample before, and the float
    /// nearest the time is the whole sample: the fade and the other channel's cut would go one sample past the event.
    /// The float then keeps the whole samples of the time.
    static float WholeSamplesKept(double due)
    {
        const auto time = static_cast<float>(due);
        return std::floor(time) > std::floor(due) ? std::nextafter(time, 0.0f) : time;
    }
    bool StartsIn(GestureEvent::Type type) const
    {
        const GestureEvent& event = EventOf(type);
        return InUse(type) && !event.cancelled && event.action == GestureEvent::Action::Start;
    }
    double DueTime(const GestureEvent& event, double songPosition, double tempo) const
    {
        if (event.timing != GestureEvent::Timing::OnGrid)
            return event.timeUntilDue;
        return UntilLine(event.noteValue, songPosition, tempo);
    }

    float m_sampleRate;
    std::uint32_t m_channel;
    double m_barQuarters = kBeatsPerBar;
    std::array<GestureEvent, static_cast<std::size_t>(GestureEvent::Type::Count)> m_events;
    Places m_inUse = 0;     ///< the places that hold an event; a cancelled one leaves at the next search
    Places m_onGrid = 0;    ///< of them, those whose event waits for a line of the grid
    Places m_inSamples = 0; ///< and those whose event waits for a number of samples, which the queue counts down
};

} // namespace DSP::Fractavo
