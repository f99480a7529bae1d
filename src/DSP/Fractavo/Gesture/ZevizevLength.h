#pragma once

#include "DSP/Fractavo/Gesture/NoteValue.h"

namespace DSP::Fractavo
{

inline constexpr std::uint32_t kMidiNoteCount = 128;

/// The length of a repeat: a rhythmic value, or the period of a MIDI note, which makes the repeats sound at its pitch.
struct ZevizevLength
{
    enum class Kind : std::uint32_t
    {
        Rhythm,
        MidiNote
    };

    constexpr ZevizevLength() = default;
    constexpr explicit ZevizevLength(const NoteValue& value) : noteValue(value) {}
    constexpr explicit ZevizevLength(std::uint32_t note) : kind(Kind::MidiNote), midiNote(note) {}

    /// A bare index would be taken for a MIDI note.
    ZevizevLength(NoteValue::Index) = delete;

    String ToString() const;

    /// Reads a note from "C2" to "B5", as "E4", "c#3" or "Db3", or else a note value.
    static checked_value<ZevizevLength> FromString(const String& text);

    /// Compares only what the kind gives a meaning to. Items of an unknown kind equal nothing.
    bool operator==(const ZevizevLength& other) const;

    Kind kind = Kind::Rhythm;
    std::uint32_t midiNote = 0;
    NoteValue noteValue;
};

/// Note 60 is "C 3", note 61 "C#/Db 3".
String MidiNoteToString(std::uint32_t note);

/// "C" is 0, "C#" and "Db" are 1, and so on. Case counts.
checked_uint NoteNameToSemitone(const String& name);

} // namespace DSP::Fractavo
