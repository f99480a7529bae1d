#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseHost.h"
#include "DSP/Fractavo/Effects/XA_FV_Dry.h"
#include "DSP/Fractavo/Gesture/GestureEvent.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// What the gesture processor and its micro processor need of their owner, and all that they may ask of it.
///
/// The two sit below the engine that owns them, yet their events wait in the engine's queues, their starts load the
/// engine's slots, and the parameter edits that wait for a repeat are held by the engine. Through this interface alone
/// they climb back up, so that those calls can be found in one place, and a test can stand in for the engine. It is
/// called per note, per event and per repeat, never per sample. Audio thread.
class GestureHost
{
public:
    virtual ~GestureHost() = default;

    /// Returns the queued copy, which stays valid and counts down until it is cancelled.
    virtual GestureEvent* ScheduleEvent(const GestureEvent& event) = 0;

    /// Loads the slot's settings into the elements, the gesture processor's own parameters among them.
    virtual void TriggerSlot(std::uint32_t slot) = 0;

    /// The owner's dry element: the gesture's "Dry Active" switches it, and each start begins it afresh.
    virtual XA_FV_Dry& GetDry() = 0;

    /// At the start of a repeat: hands the live gesture the edits that were held back until one began.
    virtual void ApplyQueuedGestureParams() = 0;
};

} // namespace DSP::Fractavo
