#pragma once

#include "DSP/Fractavo/Effects/Noise/NoiseSound.h"

namespace DSP::Fractavo
{

/// The frequency of a pitch, at 100 cents to the MIDI note: 6900 is 440 Hz.
float CentsToFrequency(std::int32_t cents);

struct NoisePlayback
{
    double pitchCents = 0.0; ///< is played in whole cents
    bool loop = false;
};

/// Plays one sound at any pitch, each channel from a position of its own. Without a sound it plays silence.
class XA_FV_NoiseBuffer
{
public:
    XA_FV_NoiseBuffer(const String& path, float sampleRate);
    /// Plays `pSound`, which may be null.
    XA_FV_NoiseBuffer(std::shared_ptr<const NoiseSound> pSound, float sampleRate);

    /// Not on the audio thread.
    bool Load(const String& path);
    bool IsLoaded() const { return m_pSound != nullptr; }

    /// Overwrites `out`. `channel` is 0 or 1. A sound that does not loop stays silent from its last frame on.
    void Render(float* out, std::uint32_t frames, std::uint32_t channel, const NoisePlayback& playback);

    void ResetPosition(std::uint32_t channel) { m_positions[channel] = 0; }

    /// Lets the channel's sound go on where it is, as the one that a restart fades out, while its position begins
    /// anew; RenderOutgoing plays it.
    void LetGo(std::uint32_t channel) { m_outgoing[channel] = m_positions[channel]; }
    void RenderOutgoing(float* out, std::uint32_t frames, std::uint32_t channel, const NoisePlayback& playback);

private:
    /// Frames, with 32 bits of fraction.
    using Position = std::uint64_t;

    Position StepFor(double pitchCents) const;

    /// Answers the frames written.
    template <typename Sample>
    std::uint32_t Play(const NoiseSound::ChannelSamples<Sample>& samples, float* out, std::uint32_t frames,
                       Position& position, const NoisePlayback& playback);
    void RenderFrom(Position& position, float* out, std::uint32_t frames, std::uint32_t channel,
                    const NoisePlayback& playback);

    std::shared_ptr<const NoiseSound> m_pSound;
    std::array<Position, NoiseSound::kChannels> m_positions{};
    std::array<Position, NoiseSound::kChannels> m_outgoing{};
    float m_rateOffsetCents; ///< makes up for a sample rate other than the sounds' own
};

} // namespace DSP::Fractavo
