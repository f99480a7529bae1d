#pragma once

#include "DSP/Fractavo/Gesture/GestureEvent.h"

#include <array>

namespace DSP::Fractavo
{

/// The pending events of one channel, in one fixed place per type. Times and song positions are samples. Audio thread.
class EventQueue
{
public:
    EventQueue(float sampleRate, std::uint32_t channel);

    /// Replaces the pending event of that type. The result stays valid, and later shows whichever event replaces this.
    GestureEvent* Insert(const GestureEvent& event);

    /// The earliest event, if it falls due in less than `samples`.
    GestureEvent* NextDue(double songPosition, double tempo, double samples);

    void Advance(double samples);

    /// The time until the gesture's pending start or stop.
    checked_float StopCountdown(double songPosition, double tempo) const;

    /// The gesture's pending start or stop; null when none is pending.
    const GestureEvent* PendingStartStop() const;

    /// The time until the song's next line of `line`, 0 on the line itself.
    double UntilLine(const NoteValue& line, double songPosition, double tempo) const;

private:
    struct Place
    {
        bool inUse = false;
        GestureEvent event;
    };

    double DueTime(const GestureEvent& event, double songPosition, double tempo) const;

    float m_sampleRate;
    std::uint32_t m_channel;
    std::array<Place, static_cast<std::size_t>(GestureEvent::Type::Count)> m_places;
};

} // namespace DSP::Fractavo
