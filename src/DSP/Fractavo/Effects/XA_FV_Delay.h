#pragma once

#include "DSP/Fractavo/Effects/Effect.h"
#include "DSP/Fractavo/Effects/GoodDelay/Delay.h"
#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"
#include "DSP/Fractavo/Gesture/NoteValue.h"

#include <optional>

namespace DSP::Fractavo
{

/// The stereo delay of a gesture: turns note values and fractions into the settings of two delay lines.
///
/// The times are worked out when a choice changes and at every reset. They do not follow the tempo in between,
/// which would bend the pitch of the echoes. The switch is the owner's to read: the tail rings whatever it says.
class XA_FV_Delay final : public Effect<XA_FV_Delay>
{
public:
    /// Asks `progress` for the tempo at once.
    XA_FV_Delay(const ElementImpl& parent, ProgressMaster& progress) : XA_FV_Delay(parent, progress, progress) {}

    /// With a band-pass that follows `bandpassProgress`.
    XA_FV_Delay(const ElementImpl& parent, ProgressMaster& progress, ProgressMaster& bandpassProgress);

    /// Replaces the buffer with the balance of it and its echoes. `channel` is 0 or 1.
    void Process(float* buffer, std::uint32_t frames, std::uint32_t channel);

    /// Writes what Process would leave in a buffer of silence, at less cost while the echoes have died away. Where
    /// every frame would hold the same sample, it leaves `buffer` alone and answers that sample.
    std::optional<float> ProcessSilence(float* buffer, std::uint32_t frames, std::uint32_t channel);

    void OnTempoChanged(double /*tempo*/) {}

    /// Whether echoes are still in either line.
    bool Rings() const { return m_left.Rings() || m_right.Rings(); }
    bool Rings(std::uint32_t channel) const { return LineOf(channel).Rings(); }

    /// As Reset, for the line of one channel alone.
    void ResetChannel(std::uint32_t channel);

    /// Works the times of one channel's line out again at the tempo of now, as a reset does, and leaves its echoes
    /// alone: they glide to the new time.
    void UpdateTimes(std::uint32_t channel);

    /// The echoes of one channel, `factor` times as loud.
    void ScaleMemory(std::uint32_t channel, float factor) { LineOf(channel).ScaleMemory(factor); }

    /// The filter of the echoes. It is not among this element's children.
    XA_FV_Bandpass& GetBandpass() { return m_bandpass; }

    /// Between DelayTime choices and note values. A note value that is not on offer gives the first choice.
    static NoteValue TimeIndexToNoteValue(std::uint32_t time);
    static std::uint32_t NoteValueToTimeIndex(const NoteValue& value);

private:
    void OnReset() override;
    GoodDelay::Delay& LineOf(std::uint32_t channel) { return channel == 0 ? m_left : m_right; }
    const GoodDelay::Delay& LineOf(std::uint32_t channel) const { return channel == 0 ? m_left : m_right; }
    void OnTimeChanged(std::uint32_t index, std::uint32_t time);
    void OnSweepChanged(std::uint32_t index, float value);
    void AddTimeParams();
    void AddSweepParams();

    ProgressMaster& m_progress;
    XA_FV_Bandpass m_bandpass;
    GoodDelay::Delay m_left;
    GoodDelay::Delay m_right;

    std::array<std::uint32_t, DelayParam::UIntCount> m_times{};
    float m_leftTimeAlpha = 0.0f;
    float m_rightTimeAlpha = 0.0f;
    Sweep m_feedback;
    Sweep m_balance;

    // Gestures store these, but both lines follow the Left ones above.
    Sweep m_rightFeedback;
    Sweep m_rightBalance;
};

// The lines get no commands and a segment is less than a block, so Element::Process would only add its cost. In the
// header, so that a call of a segment goes straight to its line.
inline void XA_FV_Delay::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    if (frames > 0)
        LineOf(channel).ProcessBlock(frames, &buffer);
}

inline std::optional<float> XA_FV_Delay::ProcessSilence(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    if (frames == 0)
        return std::nullopt;
    GoodDelay::Delay& line = LineOf(channel);
    if (!line.ProcessSilence(buffer, frames))
        return std::nullopt;
    return line.SilentSample();
}

} // namespace DSP::Fractavo
