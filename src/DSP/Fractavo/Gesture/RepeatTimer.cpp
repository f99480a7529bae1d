/*
 * Keeps a single pending repeat boundary: Push arms or empties the timer, and Advance moves whole
 * samples from the time left to the time elapsed.
 */
#include "DSP/Fractavo/Gesture/RepeatTimer.h"

#include "DSP/Fractavo/Gesture/Curves.h"

namespace DSP::Fractavo
{

RepeatEvent* RepeatTimer::Push(const RepeatEvent& event)
{
    m_bInUse = !event.cancelled;
    if (m_bInUse)
        m_event = {.timeUntilDue = event.timeUntilDue, .length = event.timeUntilDue, .channel = event.channel};
    return &m_event;
}

void RepeatTimer::Advance(double samples)
{
    if (!m_bInUse)
        return;
    // Both fields move by the same rounded amount, so their sum stays at the length.
    const double whole = Round(samples);
    m_event.timeUntilDue -= whole;
    m_event.elapsed += whole;
}

} // namespace DSP::Fractavo
