#pragma once

#include "Util/Text/String.h"

#include <cstdint>

namespace UI
{

inline constexpr uint32_t kNotesPerOctave = 12;

enum class Octave
{
    Omitted,
    Shown ///< Note 60 lies in octave 3.
};

enum class NoteForm
{
    Short, ///< "C#"
    Long   ///< "C# / Db"
};

String NoteName(uint32_t uNote, Octave octave = Octave::Shown, NoteForm form = NoteForm::Short);
bool IsBlackKey(uint32_t uNote);

} // namespace UI
