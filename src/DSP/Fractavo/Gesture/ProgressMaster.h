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

    /// From 0 to 1, `offset` samples into the current call; invalid while no gesture runs on the channel.
    virtual checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) = 0;

    /// The progress where the current segment began. A segment runs from one thing that happens in the stream to the
    /// next; when the host's block ends inside one, the rest of it comes in the next call. A setting that an effect
    /// holds for a whole segment is taken from here, so that it does not change where the host happens to cut.
    virtual checked_float GetSegmentProgress(std::uint32_t channel) { return GetProgress(channel, 0); }

    /// While a call runs on with a segment that an earlier one began: the samples that the earlier ones played.
    virtual std::uint32_t GetSegmentDone(std::uint32_t /*channel*/) const { return 0; }

    /// While a call runs: the samples of the whole segment, from where it began to where it will end unless a message
    /// cuts it short. What glides over a segment glides over all of them. 0 when each call is a segment of its own.
    virtual std::uint32_t GetSegmentLength(std::uint32_t /*channel*/) const { return 0; }

    /// Whether a MIDI control, and not time, drives the progress.
    virtual bool IsProgressOverridden() const = 0;

    /// In beats per minute.
    virtual float GetTempo() const = 0;
};

} // namespace DSP::Fractavo
