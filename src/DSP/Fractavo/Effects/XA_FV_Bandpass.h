#pragma once

#include "DSP/Fractavo/Effects/Biquad.h"
#include "DSP/Fractavo/Effects/Effect.h"

#include <vector>

namespace DSP::Fractavo
{

/// The band-pass of a delay's echoes, and of the noise layer. Left and right sweep separately.
/// Between gestures it stays where the last one left it; before the first it passes nothing.
class XA_FV_Bandpass final : public Effect<XA_FV_Bandpass>
{
public:
    XA_FV_Bandpass(const ElementImpl& parent, ProgressMaster& progress);

    /// Does nothing while the filter is off. Every channel but 0 takes the Right settings.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// Whether Process would change anything on `channel`.
    bool Filters(std::uint32_t channel) const { return IsActive() && channel < GetNumChannels(); }

    /// Whether Process would leave silence on `channel` as it is.
    bool Rests(std::uint32_t channel) const { return !Filters(channel) || m_channels[channel].biquad.Rests(); }

    /// The same as Process over so many frames of silence, while the channel Rests. Mostly it is off then, which it
    /// tells without a call.
    void PassSilence(std::uint32_t frames, std::uint32_t channel)
    {
        if (Filters(channel))
            MoveOnThroughSilence(frames, channel);
    }

    /// As Reset, for one channel alone.
    void ResetChannel(std::uint32_t channel);

    /// The channel's memory, as if all it has filtered had been `factor` times as loud.
    void ScaleMemory(std::uint32_t channel, double factor);

private:
    struct Side
    {
        Sweep cutoff;
        Sweep q;
    };

    struct Channel
    {
        Biquad biquad;
        Biquad::Settings last;
    };

    void OnReset() override;
    void MoveOnThroughSilence(std::uint32_t frames, std::uint32_t channel);
    const Side& SideOf(std::uint32_t channel) const { return channel == 0 ? m_left : m_right; }
    auto SettingsAt(std::uint32_t channel)
    {
        return [this, channel](std::uint32_t offset) { return SettingsAt(channel, offset); };
    }
    Biquad::Settings SettingsAt(std::uint32_t channel, std::uint32_t offset);
    double GetCutoff(std::uint32_t channel, checked_float progress);
    double GetQ(std::uint32_t channel, checked_float progress);

    ProgressMaster& m_progress;
    Side m_left;
    Side m_right;
    std::vector<Channel> m_channels;
    SweepsAtProgress<Biquad::Settings> m_recent; ///< what a side's sweeps gave last
    Biquad::Designs m_designs;
};

} // namespace DSP::Fractavo
