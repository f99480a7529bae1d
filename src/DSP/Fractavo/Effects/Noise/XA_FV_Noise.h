#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Effects/Noise/NoiseHost.h"
#include "DSP/Fractavo/Effects/Noise/NoiseVoice.h"
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBufferList.h"
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseLofi.h"
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseMicroAmp.h"
#include "DSP/Fractavo/Effects/NoteMessage.h"
#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"
#include "DSP/Fractavo/Effects/XA_FV_Delay.h"

namespace DSP::Fractavo
{

/// The source of generator gestures: plays one sound from a grid line to a chosen beat, sweeping its level and pitch,
/// through a band-pass, a lo-fi, a gate and a delay of its own, which follow its progress.
///
/// It serves channels 0 and 1, and sounds whatever its own switch says. All but construction is the audio thread's.
class XA_FV_Noise final : public Effect<XA_FV_Noise>, public ProgressMaster
{
public:
    /// Loads the sounds. Does not call `host` yet.
    XA_FV_Noise(const ElementImpl& parent, NoiseHost& host);

    /// Schedules a start on the grid, or the release that "Release Mode" asks for.
    void NoteEvent(const NoteMessage& message);

    /// Handles a due event of one of the two noise types, and ignores any other.
    void ApplyEvent(GestureEvent* event);

    /// Begins the channel's fade-out at once.
    void PostStopEvent(std::uint32_t channel);

    /// Silences the channel without a fade.
    void ClearChannel(std::uint32_t channel);

    /// Writes the channel's noise and echoes into `out` and answers true, or, while neither sounds, leaves `out` alone
    /// and answers false. Mostly neither does, and the caller learns that without a call.
    bool Process(float* out, std::uint32_t frames, std::uint32_t channel)
    {
        if (frames == 0 || channel >= m_voices.size())
            return false;
        const bool idle = m_voices[channel].IsIdle();
        if (m_gateAfterTheEnd[channel] != GateAfterTheEnd::None) [[unlikely]]
            MoveGateOnAfterTheEnd(frames, channel, idle);
        if (idle && !m_delay.IsActive())
            return false;
        if (idle)
            PlayEchoes(out, frames, channel);
        else
            PlaySound(out, frames, channel);
        return true;
    }

    bool AreAllSoundsLoaded() const { return m_sounds.AreAllLoaded(); }
    void SetTempo(double tempo) { m_tempo = tempo; }
    bool IsPlaying(std::uint32_t channel) const { return channel < m_voices.size() && m_voices[channel].IsPlaying(); }

    checked_float GetProgress(std::uint32_t channel, std::uint32_t offset) override;
    checked_float GetSegmentProgress(std::uint32_t channel) override;
    bool IsProgressOverridden() const override { return false; }
    float GetTempo() const override { return static_cast<float>(m_tempo); }

    XA_FV_NoiseMicroAmp& GetMicroAmp() { return m_gate; }
    XA_FV_NoiseLofi& GetLofi() { return m_lofi; }
    XA_FV_Bandpass& GetBandpass() { return m_bandpass; }
    XA_FV_Delay& GetDelay() { return m_delay; }

    static std::uint32_t NoteValueToGridIndex(const NoteValue& value);

private:
    void OnReset() override;
    void AddChoiceParams();

    /// Which of the effects that remember what they played were in use before a start.
    struct EffectsInUse
    {
        bool bandpass = false;
        bool lofi = false;
        bool delay = false;
    };

    /// The sound that went before a start, as it was then.
    struct Outgoing
    {
        bool sounding = false; ///< it still played, or faded out
        float level = 0.0f;    ///< its level, which its echoes ring at too
        float releaseGain = 1.0f;
        EffectsInUse effects;
    };

    void ScheduleStartStop(GestureEvent::Action action, GestureEvent::Timing timing);
    void Start(std::uint32_t slot, std::uint32_t channel);
    void CarryOverEffects(std::uint32_t channel, const Outgoing& outgoing);
    float StartLevel() const;
    double LengthFrom(double songPosition) const;

    bool IsPitchActive() const { return IsOn(NoiseParam::PitchActive); }
    /// The sound of a voice that plays, after its effects and at its level.
    void PlaySound(float* out, std::uint32_t frames, std::uint32_t channel);
    /// What the delay still rings with after the sound, at the level that the sound had.
    void PlayEchoes(float* out, std::uint32_t frames, std::uint32_t channel);
    // Each from the progress where the segment began.
    double GetPitchCents(checked_float segmentProgress) const;
    float GetLevelGain(std::uint32_t channel, checked_float segmentProgress);
    void RenderSound(float* buffer, std::uint32_t frames, std::uint32_t channel, float level,
                     checked_float segmentProgress);

    /// What the gate did in the call where the channel's sound ended, which the rest of that segment does too.
    enum class GateAfterTheEnd : std::uint8_t
    {
        None,
        Gates,
        Releases
    };
    void MoveGateOnAfterTheEnd(std::uint32_t frames, std::uint32_t channel, bool idle);

    NoiseHost& m_noiseHost;
    double m_tempo = kDefaultTempo; // the delay asks for it while it is built
    XA_FV_NoiseBufferList m_sounds;
    XA_FV_Bandpass m_bandpass;
    XA_FV_NoiseLofi m_lofi;
    XA_FV_NoiseMicroAmp m_gate;
    XA_FV_Delay m_delay;

    Sweep m_level;
    Sweep m_pitch;
    std::array<std::uint32_t, NoiseParam::UIntCount> m_choices{};

    std::vector<NoiseVoice> m_voices;
    std::array<float, kMaxEffectFrames> m_handedOver{}; ///< the sound that a restart fades out, one segment of it
    std::array<float, NoiseSound::kChannels> m_handedOverLevels{}; ///< at which it played
    std::uint32_t m_currentNote = 0;
    /// Each channel's own, which lasts through its fade-out and its delay's tail: the right channel starts after the
    /// left.
    std::array<float, NoiseSound::kChannels> m_heldLevels{1.0f, 1.0f};
    std::array<GateAfterTheEnd, NoiseSound::kChannels> m_gateAfterTheEnd{};
    std::array<checked_float, NoiseSound::kChannels> m_gateProgress{}; ///< of the segment where the sound ended
};

} // namespace DSP::Fractavo
