#pragma once

#include "Util/Object/checked_value.h"

#include <cstdint>
#include <span>

namespace DSP::Fractavo
{

/// Where a call lies in its segment: `done` samples in, of `length`. A segment may come in several calls, when the
/// host's block ends inside it; a length of 0 makes the call the whole segment.
struct SegmentPlace
{
    std::uint32_t done = 0;
    std::uint32_t length = 0;

    bool Begins() const { return done == 0; }
    std::uint32_t LengthWith(std::uint32_t frames) const { return length > done + frames ? length : done + frames; }
};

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

    /// While a call runs on `channel`: the samples of its segment that earlier calls played, and all of the segment's,
    /// from where it began to where it will end unless a message cuts it short. What glides over a segment glides
    /// over all of it. Each call is a segment of its own until FollowSegments.
    SegmentPlace GetSegmentPlace(std::uint32_t channel) const
    {
        return channel < m_segmentPlaces.size() ? m_segmentPlaces[channel] : SegmentPlace{};
    }

    /// The places that the engine keeps, one per channel, for as long as this lives.
    void FollowSegments(std::span<const SegmentPlace> places) { m_segmentPlaces = places; }

    /// Whether a MIDI control, and not time, drives the progress.
    virtual bool IsProgressOverridden() const = 0;

    /// In beats per minute.
    virtual float GetTempo() const = 0;

private:
    std::span<const SegmentPlace> m_segmentPlaces;
};

} // namespace DSP::Fractavo
