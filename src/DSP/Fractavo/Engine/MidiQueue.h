#pragma once

#include "DSP/Fractavo/Engine/MIDIMessage.h"

#include <span>
#include <vector>

namespace DSP::Fractavo
{

inline constexpr std::size_t kMaxPendingMidi = 2048;

/// The host's messages for the coming block. Makes no heap call once built.
class MidiQueue
{
public:
    MidiQueue() { m_messages.reserve(kMaxPendingMidi); }

    /// Keeps notes, control changes and pitch bends, for as long as there is room.
    void Add(const MIDIMessage& message);

    /// By offset, then by data 2, then by arrival; but a key that is released and struck at once is released first.
    /// Asked for every block, which mostly brings none, so that much is inline.
    std::span<const MIDIMessage> InPlayingOrder()
    {
        if (!m_messages.empty())
            ReleaseBeforeStrike();
        return m_messages;
    }

    void Clear() { m_messages.clear(); }

private:
    void ReleaseBeforeStrike();

    std::vector<MIDIMessage> m_messages;
};

} // namespace DSP::Fractavo
