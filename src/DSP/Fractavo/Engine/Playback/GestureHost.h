#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseHost.h"
#include "DSP/Fractavo/Effects/XA_FV_Dry.h"
#include "DSP/Fractavo/Gesture/GestureEvent.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// What the gesture processor needs of its owner, and all that it may ask of it.
///
/// The gesture processor sits below the engine that owns it, yet its events wait in the engine's queues and its starts
/// load the engine's slots. Through this interface alone it climbs back up, so that those calls can be found in one
/// place, and a test can stand in for the engine. It is called per note and per event, never per sample. Audio thread.
class GestureHost
{
public:
    virtual ~GestureHost() = default;

    /// Returns the queued copy, which stays valid and counts down until it is cancelled.
    virtual GestureEvent* ScheduleEvent(const GestureEvent& event) = 0;

    /// Loads the slot's settings into the elements, the gesture processor's own parameters among them.
    virtual void TriggerSlot(std::uint32_t slot, ResetNoise resetNoise) = 0;

    /// The owner's dry element: the gesture's "Dry Active" switches it, and each start begins it afresh.
    virtual XA_FV_Dry& GetDry() = 0;
};

} // namespace DSP::Fractavo
