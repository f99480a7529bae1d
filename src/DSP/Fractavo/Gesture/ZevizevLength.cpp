/*
 * Converts repeat lengths to and from text and compares them. FromString first checks whether the
 * text has the shape of a note; if not, it leaves the text to the note value parser. Both
 * directions use one table of note names, and octave numbers start at -2. A note is written with a
 * space and both spellings, as "C#/Db 3", but read without a space and with one spelling, as
 * "C#3".
 */
#include "DSP/Fractavo/Gesture/ZevizevLength.h"

#include "Util/Text/String.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kSemitones = 12;
constexpr int kLowestOctave = -2;
constexpr std::uint32_t kNamedOctaves = 11;
constexpr char kLowestTypedOctave = '2';
constexpr char kHighestTypedOctave = '5';

constexpr std::array<const char*, kSemitones> kNoteNames = {"C",     "C#/Db", "D",     "D#/Eb", "E",     "F",
                                                            "F#/Gb", "G",     "G#/Ab", "A",     "A#/Bb", "B"};

// A letter, perhaps a sharp or a flat, and an octave.
bool LooksLikeMidiNote(std::string_view text)
{
    const bool hasAccidental = text.size() == 3 && (text[1] == '#' || text[1] == 'b');
    if (text.size() != 2 && !hasAccidental)
        return false;
    // The signed cast makes bytes above 127 negative, so the start of a multibyte character fails
    // here whether or not plain char is signed.
    return static_cast<signed char>(text.front()) >= 'A' && text.back() >= kLowestTypedOctave &&
           text.back() <= kHighestTypedOctave;
}

} // namespace

String ZevizevLength::ToString() const
{
    return kind == Kind::Rhythm ? noteValue.ToString() : MidiNoteToString(midiNote);
}

checked_value<ZevizevLength> ZevizevLength::FromString(const String& text)
{
    const std::string_view bytes = text.View();
    if (LooksLikeMidiNote(bytes))
    {
        // Only the letter is raised, because the flat sign must stay a small b to match the table:
        // "db3" gives "Db".
        const String name = String(bytes.front()).ToUpper() + String(bytes.substr(1, bytes.size() - 2));
        // For "Db3" the octave is 3 + 2 = 5, and the note is 5 * 12 + 1 = 61.
        const auto octave = static_cast<std::uint32_t>(bytes.back() - '0' - kLowestOctave);
        return ZevizevLength(octave * kSemitones + NoteNameToSemitone(name).Value());
    }

    const checked_value<NoteValue> value = NoteValue::FromString(text);
    if (!value.IsValid())
        return {};
    return ZevizevLength(value.Value());
}

bool ZevizevLength::operator==(const ZevizevLength& other) const
{
    if (kind != other.kind)
        return false;
    // The field that the kind does not use may differ without making two items unequal.
    return (kind == Kind::Rhythm && noteValue == other.noteValue) ||
           (kind == Kind::MidiNote && midiNote == other.midiNote);
}

String MidiNoteToString(std::uint32_t note)
{
    String text = kNoteNames[note % kSemitones];
    const std::uint32_t octave = note / kSemitones;
    // Notes from 132 up get a name without an octave.
    if (octave < kNamedOctaves)
        text += " " + String::Number(static_cast<int>(octave) + kLowestOctave);
    return text;
}

checked_uint NoteNameToSemitone(const String& name)
{
    for (std::uint32_t semitone = 0; semitone < kSemitones; ++semitone)
    {
        // An entry such as "C#/Db" is split so that either spelling matches, but only as a whole.
        const std::vector<String> spellings = String::SplitAtChar('/', kNoteNames[semitone]);
        if (std::ranges::find(spellings, name) != spellings.end())
            return semitone;
    }
    return {};
}

} // namespace DSP::Fractavo
