#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"

#include <array>
#include <atomic>

namespace DSP::Fractavo
{

/// A new value for one parameter of one slot. Bools and choices travel as floats too.
struct GestureParamChange
{
    std::uint32_t slot = 0;
    GestureParamAddress address;
    float value = 0.0f;
};

/// Changes that wait for the next repeat, on their way from the UI thread to the audio thread.
///
/// The audio thread meets each twice: it admits it when its turn comes among the commands, and pops it at the repeat.
class PendingParamRing
{
public:
    static constexpr std::uint32_t kCapacity = 64;

    /// UI thread. False when the ring is full.
    bool Push(const GestureParamChange& change)
    {
        if (m_pushed - m_popped == kCapacity)
            return false;
        m_changes[m_pushed % kCapacity] = change;
        ++m_pushed;
        return true;
    }

    checked_value<GestureParamChange> AdmitNext()
    {
        if (m_admitted == m_pushed)
            return {};
        return m_changes[m_admitted++ % kCapacity];
    }

    bool PopAdmitted(GestureParamChange& change)
    {
        if (m_popped == m_admitted)
            return false;
        change = m_changes[m_popped % kCapacity];
        ++m_popped;
        return true;
    }

    void DropAdmitted() { m_popped = m_admitted; }

private:
    std::array<GestureParamChange, kCapacity> m_changes;
    std::atomic<std::uint32_t> m_pushed = 0;
    std::uint32_t m_admitted = 0;
    std::atomic<std::uint32_t> m_popped = 0;
};

} // namespace DSP::Fractavo
