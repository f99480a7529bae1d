#pragma once

#include <cstdint>

namespace DSP::Fractavo
{

/// The boundary at which a repeat ends and the next begins. Times are samples.
struct RepeatEvent
{
    double timeUntilDue = 0.0;
    double elapsed = 0.0;
    double length = 0.0;
    std::uint32_t channel = 0;
    bool cancelled = false;
};

/// Counts down to one channel's next repeat boundary. Audio thread.
class RepeatTimer
{
public:
    /// Replaces the pending boundary; a cancelled event only empties the timer. The result stays valid.
    RepeatEvent* Push(const RepeatEvent& event);

    /// The boundary, if it falls due in less than `samples`. Asked for every call of the repeats, so it is inline.
    RepeatEvent* NextDue(double samples) { return m_bInUse && m_event.timeUntilDue < samples ? &m_event : nullptr; }
    const RepeatEvent* NextDue(double samples) const
    {
        return m_bInUse && m_event.timeUntilDue < samples ? &m_event : nullptr;
    }

    void Advance(double samples);

private:
    RepeatEvent m_event;
    bool m_bInUse = false;
};

} // namespace DSP::Fractavo
