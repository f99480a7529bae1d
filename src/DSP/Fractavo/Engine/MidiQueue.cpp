/*
 * Sorts messages as they arrive and, when they are read, moves each note-off ahead of the note-ons
 * of its key at the same offset.
 */
#include "DSP/Fractavo/Engine/MidiQueue.h"

#include <algorithm>
#include <utility>

namespace DSP::Fractavo
{
namespace
{

bool IsOfUse(const MIDIMessage& message)
{
    return message.type == MIDIMessage::NoteOff || message.type == MIDIMessage::NoteOn ||
           message.type == MIDIMessage::ControlChange || message.type == MIDIMessage::PitchBend;
}

auto SortKey(const MIDIMessage& message)
{
    return std::pair(message.sampleOffset, message.data2);
}

} // namespace

void MidiQueue::Add(const MIDIMessage& message)
{
    // The size check keeps the insert within the reserved capacity; upper_bound leaves equal keys
    // in order of arrival.
    if (IsOfUse(message) && m_messages.size() < kMaxPendingMidi)
        m_messages.insert(std::ranges::upper_bound(m_messages, SortKey(message), {}, SortKey), message);
}

void MidiQueue::ReleaseBeforeStrike()
{
    auto firstAtOffset = m_messages.begin();
    for (auto message = m_messages.begin(); message != m_messages.end(); ++message)
    {
        if (message->sampleOffset != firstAtOffset->sampleOffset)
            firstAtOffset = message;
        if (message->type != MIDIMessage::NoteOff)
            continue;

        const auto strike = std::find_if(firstAtOffset, message, [note = message->data1](const MIDIMessage& earlier) {
            return earlier.type == MIDIMessage::NoteOn && earlier.data1 == note;
        });
        // A note-on with data 2 of 100 sorts before its note-off with 127: the note-off goes first
        // and those between shift by one. Without a strike nothing moves.
        std::rotate(strike, message, message + 1);
    }
}

} // namespace DSP::Fractavo
