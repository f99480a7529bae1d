#pragma once

#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/Object/checked_value.h"

namespace DSP::Fractavo
{

/// Of the crossfade and of the edges of a repeat, in samples.
inline std::uint32_t DeclickLength(float sampleRate)
{
    constexpr float kSeconds = 0.003f;
    return Truncate<std::uint32_t>(sampleRate * kSeconds);
}

/// The share of the gesture, against the live input, in one channel's output.
/// It rises in a line after a start, and falls in a line towards the next start or stop.
class Crossfade
{
public:
    explicit Crossfade(std::uint32_t length) : m_length(length), m_sinceStart(length) {}

    void BeginFadeIn() { m_sinceStart = 0; }
    void EndFadeIn() { m_sinceStart = m_length; }

    /// In samples from now; invalid when no start or stop is pending.
    void SetFadeOut(checked_float untilEvent) { m_untilEvent = untilEvent; }
    checked_float GetFadeOut() const { return m_untilEvent; }

    /// False when GainAt is `resting` for all of the next `frames` samples.
    bool IsFading(std::uint32_t frames) const
    {
        return m_sinceStart < m_length ||
               (m_untilEvent.IsValid() && m_untilEvent.Value() < static_cast<float>(m_length + frames));
    }

    float GainAt(std::uint32_t offset, float resting) const
    {
        const auto length = static_cast<float>(m_length);
        if (m_sinceStart + offset < m_length)
            return m_length > 1 ? static_cast<float>(m_sinceStart + offset) / (length - 1.0f) : 0.0f;

        const float left = m_untilEvent.Value() - static_cast<float>(offset);
        if (m_untilEvent.IsValid() && left >= 0.0f && left < length)
            return m_length > 1 ? left / (length - 1.0f) : 1.0f;
        return resting;
    }

    void Advance(std::uint32_t frames)
    {
        if (m_sinceStart < m_length)
            m_sinceStart += frames;

        const float left = m_untilEvent.Value() - static_cast<float>(frames);
        m_untilEvent = m_untilEvent.IsValid() && left >= 0.0f ? checked_float(left) : checked_float();
    }

private:
    std::uint32_t m_length;
    std::uint32_t m_sinceStart;
    checked_float m_untilEvent;
};

} // namespace DSP::Fractavo
