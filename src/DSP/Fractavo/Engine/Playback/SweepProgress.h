#pragma once

#include "DSP/Fractavo/Engine/EngineLimits.h"
#include "DSP/Fractavo/Gesture/ProgressMaster.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo
{

/// The progress that the effects after the repeats follow: the filters, the envelope, the lo-fi and the band-pass of
/// the echoes. Audio thread.
///
/// Where a gesture begins anew its progress jumps back to the start of the sweep. These effects glide from the value
/// at the end of one segment to the value at the end of the next, so the jump would be as sudden as the segment after
/// it is short: one sample where a note falls just after the line. Over the declick that follows a new beginning they
/// follow a line from where the sweep stood instead, whatever the segments.
class SweepProgress final : public ProgressMaster
{
public:
    /// `glide` in samples.
    SweepProgress(ProgressMaster& progress, std::uint32_t glide) : m_progress(progress), m_glide(glide) {}

    /// The gesture begins anew on `channel`, from a sweep that stood at `from`.
    void Restart(std::uint32_t channel, checked_float from)
    {
        if (channel < kMaxChannels)
            m_channels[channel] = {.from = from, .since = 0};
    }

    /// A start from the input has nothing to glide from.
    void Cancel(std::uint32_t channel)
    {
        if (channel < kMaxChannels)
            m_channels[channel].from = {};
    }

    /// After the effects ran over a segment of `frames`.
    void Advance(std::uint32_t channel, std::uint32_t frames)
    {
        if (channel >= kMaxChannels || !m_channels[channel].from.IsValid())
            return;
        // Past the glide, the count stops a chunk beyond it, where no segment can reach back into the glide.
        Channel& state = m_channels[channel];
        state.since = std::min(state.since + frames, m_glide + kMaxChunkFrames);
    }

    checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) override
    {
        // The effects ask for every channel of the element; those beyond the gesture's never glide.
        const checked_float progress = m_progress.GetProgress(channel, offset);
        if (channel >= kMaxChannels)
            return progress;
        const Channel& state = m_channels[channel];
        if (!state.from.IsValid() || !progress.IsValid() || state.since + offset >= m_glide)
            return progress;
        const float share = static_cast<float>(state.since + offset) / static_cast<float>(m_glide);
        return state.from.Value() + (progress.Value() - state.from.Value()) * share;
    }

    checked_float GetSegmentProgress(std::uint32_t channel) override
    {
        const checked_float progress = m_progress.GetSegmentProgress(channel);
        if (channel >= kMaxChannels)
            return progress;
        const Channel& state = m_channels[channel];
        const std::uint32_t since = state.since - GetSegmentPlace(channel).done;
        if (!state.from.IsValid() || !progress.IsValid() || since >= m_glide)
            return progress;
        const float share = static_cast<float>(since) / static_cast<float>(m_glide);
        return state.from.Value() + (progress.Value() - state.from.Value()) * share;
    }

    bool IsProgressOverridden() const override { return m_progress.IsProgressOverridden(); }
    float GetTempo() const override { return m_progress.GetTempo(); }

private:
    struct Channel
    {
        checked_float from;
        std::uint32_t since = 0;
    };

    ProgressMaster& m_progress;
    std::uint32_t m_glide;
    std::array<Channel, kMaxChannels> m_channels{};
};

} // namespace DSP::Fractavo
