#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"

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

} // namespace Model
