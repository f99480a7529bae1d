#pragma once

#include "Util/Object/checked_value.h"

#include <cstdint>

class String;

namespace DSP::Fractavo
{

inline constexpr float kDefaultTempo = 120.0f;

/// Bars are of four beats, whatever the host says.
inline constexpr std::uint32_t kBeatsPerBar = 4;

/// A musical duration. A bar is a whole note, of four beats. Both numbers are stored in files.
struct NoteValue
{
    enum Index : std::uint32_t
    {
        EightBars,
        FourBars,
        TwoBars,
        Bar,
        Half,
        Quarter,
        Eighth,
        Sixteenth,
        ThirtySecond,
        SixtyFourth,
        Note128,
        Note256,
        Note512,
        Note1024,
        IndexCount
    };

    enum Modifier : std::uint32_t
    {
        Plain,
        Dotted,
        Triplet,
        ModifierCount
    };

    /// As "2 Bars", "1/8 D" or "1/16 T".
    String ToString() const;

    /// Reads fractions leniently: "1/16 D", "1/16D" and "16d" are the same.
    static checked_value<NoteValue> FromString(const String& text);

    bool operator==(const NoteValue&) const = default;

    std::uint32_t index = Eighth;
    std::uint32_t modifier = Plain;
};

/// In whole notes.
double NoteValueLength(const NoteValue& value);

/// The tempo is in beats per minute.
double NoteValueToSamples(const NoteValue& value, double tempo, double sampleRate);

/// The bars of a NoteValue::Index; 0 for anything shorter than one.
int BufferLengthBars(std::uint32_t index);

} // namespace DSP::Fractavo
