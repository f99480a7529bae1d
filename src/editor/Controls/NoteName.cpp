/*
 * Turns note numbers into display names: the remainder by twelve picks the name and the quotient
 * the octave.
 */
#include "editor/Controls/NoteName.h"

namespace UI
{

constexpr const char* kShortNames[kNotesPerOctave] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr const char* kLongNames[kNotesPerOctave] = {"C",       "C# / Db", "D",       "D# / Eb", "E",       "F",
                                                     "F# / Gb", "G",       "G# / Ab", "A",       "A# / Bb", "B"};
constexpr int kLowestOctave = -2;

String NoteName(uint32_t uNote, Octave octave, NoteForm form)
{
    String strName = (form == NoteForm::Long ? kLongNames : kShortNames)[uNote % kNotesPerOctave];
    // The octave follows the whole name: note 61 gives 61 / 12 = 5, so "C#3", or "C# / Db3" in the
    // long form.
    if (octave == Octave::Shown)
        strName += String("%1").Arg(kLowestOctave + static_cast<int>(uNote / kNotesPerOctave));
    return strName;
}

bool IsBlackKey(uint32_t uNote)
{
    // For a natural such as "C", index 1 is the string's terminating zero, so the read stays in
    // bounds.
    return kShortNames[uNote % kNotesPerOctave][1] == '#';
}

} // namespace UI
