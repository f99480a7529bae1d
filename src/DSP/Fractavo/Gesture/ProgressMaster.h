#pragma once

#include "Util/Object/checked_value.h"

#include <cstdint>

namespace DSP::Fractavo
{

/// Tells the effects of a gesture how far it has come. Audio thread.
class ProgressMaster
{
public:
    virtual ~ProgressMaster() = default;

    /// From 0 to 1, `offset` samples into the current segment; invalid while no gesture runs on the channel.
    virtual checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) = 0;

    /// Whether a MIDI control, and not time, drives the progress.
    virtual bool IsProgressOverridden() const = 0;

    /// In beats per minute.
    virtual float GetTempo() const = 0;
};

} // namespace DSP::Fractavo
