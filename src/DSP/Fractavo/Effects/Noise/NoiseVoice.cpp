#include "DSP/Fractavo/Effects/Noise/NoiseVoice.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{

void NoiseVoice::Start(const GestureEvent* endEvent)
{
    m_handedOverLevel = IsIdle() ? 0.0f : Level();
    m_pEndEvent = endEvent;
    m_bPlaying = true;
    m_bReleasing = false;
    m_fadedIn = 0;
}

void NoiseVoice::Release()
{
    if (!m_bPlaying || m_bReleasing)
        return;
    // Whoever asked last, and where in their segment, plays no part: the host's blocks would.
    if (const checked_float now = GetProgressAt(0.0); now.IsValid())
        m_frozenProgress = now.Value();
    m_bReleasing = true;
    m_leftToFadeOut = m_fadeLength;
}

void NoiseVoice::Clear()
{
    m_handedOverLevel = 0.0f;
    m_bPlaying = false;
    m_pEndEvent = nullptr;
}

void NoiseVoice::FadeIn(float* buffer, std::uint32_t frames)
{
    const std::uint32_t faded = std::min(frames, m_fadeLength - m_fadedIn);
    for (std::uint32_t i = 0; i < faded; ++i)
        buffer[i] *= FadeGain(m_fadedIn + i);
    m_fadedIn += faded;
}

void NoiseVoice::FadeOut(float* buffer, std::uint32_t frames)
{
    if (!m_bReleasing)
        return;

    const std::uint32_t faded = std::min(frames, m_leftToFadeOut);
    for (std::uint32_t i = 0; i < faded; ++i)
        buffer[i] *= FadeGain(m_leftToFadeOut - i);
    std::fill(buffer + faded, buffer + frames, 0.0f);

    m_leftToFadeOut -= faded;
    if (m_leftToFadeOut == 0)
    {
        m_bReleasing = false;
        Clear();
    }
}

// As the new sound rises in a line, the one before falls so that the two keep its power: being unrelated, they add as
// powers. So a sound struck again while it plays carries on at its level rather than dipping.
void NoiseVoice::FadeHandedOver(float* buffer, std::uint32_t frames) const
{
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const float rise = std::min(FadeGain(m_fadedIn + i), 1.0f);
        buffer[i] *= m_handedOverLevel * std::sqrt(1.0f - rise * rise);
    }
}

// What the fades leave of the sound at its next sample.
float NoiseVoice::Level() const
{
    const float in = m_fadedIn < m_fadeLength ? FadeGain(m_fadedIn) : 1.0f;
    return in * ReleaseGain();
}

float NoiseVoice::FadeGain(std::uint32_t steps) const
{
    return static_cast<float>(steps) / static_cast<float>(m_fadeLength);
}

} // namespace DSP::Fractavo
