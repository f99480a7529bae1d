#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace Model
{

using DSP::Fractavo::ElementType;
using DSP::Fractavo::GestureParamAddress;
using DSP::Fractavo::GestureRecord;
using DSP::Fractavo::KeyType;
using DSP::Fractavo::kSlotCount;
using DSP::Fractavo::ZevizevLength;

/// One gesture for each MIDI note.
using Bank = std::vector<GestureRecord>;

/// Equal to the bit, so that one plays exactly like the other: -0 and 0 differ here. Padding that differs only makes
/// two records seem different.
inline bool IsSameRecord(const GestureRecord& a, const GestureRecord& b)
{
    using DSP::Fractavo::GestureSettings;
    static_assert(std::is_trivially_copyable_v<GestureSettings>);
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what must be equal, see above.
    return std::memcmp(static_cast<const GestureSettings*>(&a), static_cast<const GestureSettings*>(&b),
                       sizeof(GestureSettings)) == 0 &&
           a.GetName() == b.GetName();
}

} // namespace Model
