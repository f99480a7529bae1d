#pragma once

#include "DSP/Fractavo/Gesture/GestureEvent.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// What the noise layer needs of the engine. Audio thread.
class NoiseHost
{
public:
    virtual ~NoiseHost() = default;

    /// Returns the queued copy, which stays valid and counts down.
    virtual GestureEvent* ScheduleEvent(const GestureEvent& event) = 0;

    /// Loads the slot's settings into the elements. What the noise layer's effects remember is the layer's own affair.
    virtual void TriggerSlot(std::uint32_t slot) = 0;

    /// In samples: where the channel stands while one of its events is being applied.
    virtual double GetSongPosition(std::uint32_t channel) const = 0;

    /// Whether a stutter gesture runs on the channel.
    virtual bool IsGesturing(std::uint32_t channel) const = 0;

    /// The switch of the stutter gesture's gate, and its XA_FV_MicroAmp::GetStateField.
    virtual bool GetMicroValue() const = 0;
    virtual const double* GetMicroAmpStateField() const = 0;
};

} // namespace DSP::Fractavo
