#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <map>

namespace Audio::Decode
{

/// A cue point or a region of a file, in frames.
struct Marker
{
    unsigned m_nStart = 0;
    checked_uint m_end; ///< Valid for a region: its last frame in WAV, its end marker's in AIFF.
    String m_label;
    String m_note;
};

/// Markers by the id that the file gives them.
using MarkerMap = std::map<unsigned, Marker>;

} // namespace Audio::Decode
