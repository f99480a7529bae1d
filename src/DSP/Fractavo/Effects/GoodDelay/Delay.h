#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Effects/GoodDelay/DeclickGlide.h"
#include "DSP/Fractavo/Effects/GoodDelay/Line.h"
#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"

#include <vector>

namespace DSP::Fractavo::GoodDelay
{

/// One channel of a delay whose time, balance and feedback sweep. The time glides sample by sample, which bends the
/// pitch of the echoes instead of clicking. Between gestures it keeps its last settings and rings out.
///
/// It is a mono element without switches, and unlike the other effects it can be run through Element::Process.
class Delay final : public Effect<Delay>
{
public:
    /// `channel` is the owner's channel that this serves. The echoes pass through that channel of `bandpass`.
    Delay(const ElementImpl& parent, XA_FV_Bandpass& bandpass, std::uint32_t channel, ProgressMaster& progress,
          float maxDelayMs);

    void ProcessBlock(std::uint32_t frames, float** channels) override;

    /// Writes what ProcessBlock would leave in a buffer of so many frames of silence, and answers false; or, where
    /// every frame would hold the same sample, SilentSample(), leaves `buffer` alone and answers true. A flag and not
    /// the sample itself in an optional: that comes back from the call through memory, in two parts that the caller
    /// must wait to load as one.
    bool ProcessSilence(float* buffer, std::uint32_t frames);

    /// Every sample of a call of ProcessSilence that answered true: the mix of two zeros, as Echo would work it out.
    float SilentSample() const { return (1.0f - m_wetGain.Value()) * 0.0f + 0.0f * m_wetGain.Value(); }

    /// Whether echoes are still in the line.
    bool Rings() const { return !m_line.HoldsOnlySilence(); }

    /// The echoes in the line and in its band-pass, `factor` times as loud.
    void ScaleMemory(float factor);

private:
    void OnReset() override;
    void OnDelayChanged(std::uint32_t index, float value);
    void AddSweepWithUnit(Sweep& sweep, const SweepParams& params, const char* unit, Hook<float> afterChange = nullptr);

    float ToSamples(float milliseconds) const;
    void AimAtBlockEnd(std::uint32_t frames);
    void UpdateGains();
    void FollowProgress(std::uint32_t frames);
    std::size_t Glide(std::span<float> delays);
    std::size_t GlideFrames(float* delays, std::size_t frames);
    void RunLine(std::span<const float> input);
    std::size_t GlideFeedback(std::span<const float> input);
    std::size_t GlideFeedbackInSteps(std::span<const float> input);
    void Echo(std::span<float> buffer);
    void GlideBalance(std::span<float> buffer);

    XA_FV_Bandpass& m_bandpass;
    std::uint32_t m_channel;
    ProgressMaster& m_progress;

    Sweep m_mix;
    Sweep m_time;
    Sweep m_feedback;
    Sweep m_echoRate; ///< m_time as echoes per second

    float m_maxDelayMs;
    float m_msPerSample;
    float m_targetMs = 0.0f;
    float m_currentMs = 0.0f;
    float m_glideMsPerSample = 0.0f;
    checked_float m_lastProgress; ///< of the last block that had one, since the last reset
    bool m_bProgressLost = false; ///< since the last block that had one: its gesture stopped
    bool m_bGlidingFromAJump = false;
    bool m_bBalanceFromRest = false; ///< since the last reset, until the balance is next taken
    DeclickGlide m_wetGain;
    DeclickGlide m_feedbackGain;

    Line m_line;
    std::vector<float> m_wet;
    std::vector<float> m_wetGains;
};

} // namespace DSP::Fractavo::GoodDelay
