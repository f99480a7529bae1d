#pragma once

#include "DSP/Fractavo/Gesture/GestureEvent.h"
#include "Util/Object/checked_value.h"

#include <algorithm>
#include <cstdint>

namespace DSP::Fractavo
{

/// The life of a generator's sound on one channel: it fades in, plays until its end event or its release, and fades
/// out.
class NoiseVoice
{
public:
    explicit NoiseVoice(std::uint32_t fadeLength) : m_fadeLength(fadeLength) {}

    /// Starts anew, whatever went before. The queued `endEvent` is the clock of the progress. A sound that still
    /// plays is handed over: it goes on under the new one and fades out as that fades in.
    void Start(const GestureEvent* endEvent);

    /// While a sound that played before the start fades out under the new one.
    bool IsHandingOver() const { return m_handedOverLevel > 0.0f && m_fadedIn < m_fadeLength; }

    /// Fades the sound that is handed over, in a buffer of its own; before FadeIn of the same frames.
    void FadeHandedOver(float* buffer, std::uint32_t frames) const;

    /// Begins the fade-out, unless there is nothing to fade or it is under way.
    void Release();

    /// Falls silent at once, except for a fade-out that is under way.
    void Clear();

    bool IsPlaying() const { return m_bPlaying; }
    bool IsReleasing() const { return m_bReleasing; }
    bool IsIdle() const { return !m_bPlaying && !m_bReleasing; }

    /// What the fade-out leaves of the sound at its next sample: 1 unless it is releasing.
    float ReleaseGain() const { return m_bReleasing ? FadeGain(m_leftToFadeOut) : 1.0f; }

    /// During the fade-out it stays where the release found it. Asking changes nothing.
    checked_float GetProgress(std::uint32_t offset) const { return GetProgressAt(offset); }
    /// `offset` in samples from now, negative for the past. Asked several times a segment, so it is inline.
    checked_float GetProgressAt(double offset) const
    {
        if (m_bReleasing)
            return m_frozenProgress;
        if (!m_pEndEvent || m_pEndEvent->length == 0.0)
            return {};

        const double elapsed = m_pEndEvent->length - m_pEndEvent->timeUntilDue;
        return std::min(static_cast<float>((offset + elapsed) / m_pEndEvent->length), 1.0f);
    }

    /// Each moves its fade on, and leaves the buffer alone outside it. The end of the fade-out ends the sound.
    void FadeIn(float* buffer, std::uint32_t frames);
    void FadeOut(float* buffer, std::uint32_t frames);

private:
    float FadeGain(std::uint32_t steps) const;
    float Level() const;

    // In this order a voice takes 32 bytes, and how many voices there are is found by a shift, not a multiplication.
    const GestureEvent* m_pEndEvent = nullptr;
    std::uint32_t m_fadeLength;
    std::uint32_t m_fadedIn = 0;
    std::uint32_t m_leftToFadeOut = 0;
    float m_frozenProgress = 0.0f;
    float m_handedOverLevel = 0.0f; ///< what the fades had left of the sound that played before the start
    bool m_bPlaying = false;
    bool m_bReleasing = false;
};

} // namespace DSP::Fractavo
