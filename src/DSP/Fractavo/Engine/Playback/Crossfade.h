#pragma once

#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/Object/checked_value.h"

#include <algorithm>
#include <cmath>

namespace DSP::Fractavo
{

/// Of the crossfade and of the edges of a repeat, in samples.
inline std::uint32_t DeclickLength(float sampleRate)
{
    constexpr float kSeconds = 0.003f;
    return Truncate<std::uint32_t>(sampleRate * kSeconds);
}

/// The share of the gesture, against the live input, in one channel's output.
/// It rises in a line after a start, and falls in a line towards the next start or stop. Where that start or stop moves
/// later while the share falls, the share rises again from where it stood, as steeply as it falls: it never jumps up,
/// not even to a fade-in that the fall turned down. Where it moves earlier, the share falls from where it stood to the
/// sample where the start or stop now takes effect, a little more steeply than before: it never jumps down either.
class Crossfade
{
public:
    explicit Crossfade(std::uint32_t length)
        : m_length(length),
          m_slope(length > 1 ? 1.0f / (static_cast<float>(length) - 1.0f) : 1.0f),
          m_fallSlope(m_slope),
          m_sinceStart(length)
    {}

    void BeginFadeIn()
    {
        m_sinceStart = 0;
        m_ceiling = m_segmentCeiling = 0.0f;
        m_last = 0.0f;
        m_fallSlope = m_slope;
        m_bTurnedDown = false;
    }
    void EndFadeIn()
    {
        m_sinceStart = m_length;
        m_ceiling = m_segmentCeiling = 1.0f;
        m_last = 1.0f;
        m_fallSlope = m_slope;
        m_bTurnedDown = false;
    }

    /// In samples from now; invalid when no start or stop is pending.
    void SetFadeOut(checked_float untilEvent)
    {
        // Mostly nothing is pending, before or after, and nothing changes: where nothing is pending, the fall already
        // has its usual slope. Kept small, so that this much goes in line.
        if (untilEvent.IsValid() || m_untilEvent.IsValid())
            MoveFadeOut(untilEvent);
    }
    checked_float GetFadeOut() const { return m_untilEvent; }

    /// False when GainAt is `resting` for all of the next `frames` samples.
    bool IsFading(std::uint32_t frames, std::uint32_t done = 0) const
    {
        return m_sinceStart < m_length || (done == 0 ? m_ceiling : m_segmentCeiling) < 1.0f ||
               (m_untilEvent.IsValid() && m_untilEvent.Value() < static_cast<float>(m_length + frames));
    }

    /// The share of the fade-in alone, 1 once it is over.
    float FadeInAt(std::uint32_t offset) const
    {
        if (m_sinceStart + offset >= m_length)
            return 1.0f;
        return m_length > 1 ? static_cast<float>(m_sinceStart + offset) / (static_cast<float>(m_length) - 1.0f) : 0.0f;
    }
    bool IsFadingIn() const { return m_sinceStart < m_length; }

    /// `resting` is the share where nothing fades: 1 while the gesture plays, 0 when it does not. `done` is how many
    /// samples of the segment that the call belongs to were played in earlier calls.
    float GainAt(std::uint32_t offset, float resting, std::uint32_t done = 0) const
    {
        // The start or stop takes effect on the sample where its line falls, so the fade counts whole samples to
        // that one: counted to the line itself, the fade's last step would grow by the line's part of a sample.
        const auto length = static_cast<float>(m_length);
        const float left = std::floor(m_untilEvent.Value()) - static_cast<float>(offset);
        const bool fadingOut = m_untilEvent.IsValid() && left >= 0.0f && left < length;
        const float line = m_fallSlope > m_slope ? left * m_fallSlope : left / (length - 1.0f);
        const float fadeOut = m_length > 1 ? line : 1.0f;

        // A start or stop that falls due while the gesture still fades in turns the fade-in down where they meet. From
        // there on the share keeps below its ceiling, as after a fade-in.
        if (m_sinceStart + offset < m_length && !m_bTurnedDown)
            return fadingOut ? std::min(FadeInAt(offset), fadeOut) : FadeInAt(offset);
        return std::min(fadingOut ? fadeOut : resting, CeilingAt(offset, done));
    }

    /// Moves on by `frames`, over which the share rested at `resting` where nothing faded, as for GainAt.
    void Advance(std::uint32_t frames, float resting, std::uint32_t done = 0)
    {
        if (frames == 0)
            return;
        if (Rests(resting, done))
        {
            // Nothing counts down.
            if (done == 0)
            {
                m_segmentCeiling = m_ceiling;
                m_bMovedLater = false;
            }
            m_ceiling = std::min(1.0f, resting + m_slope);
            m_last = resting;
            return;
        }
        const float last = GainAt(frames - 1, resting, done);
        if (done == 0)
        {
            m_segmentCeiling = m_ceiling;
            m_bMovedLater = false;
        }
        m_ceiling = std::min(1.0f, last + m_slope);
        m_last = last;
        if (m_sinceStart < m_length)
        {
            m_bTurnedDown = m_bTurnedDown || last < FadeInAt(frames - 1);
            m_sinceStart += frames;
        }

        const float left = m_untilEvent.Value() - static_cast<float>(frames);
        m_untilEvent = m_untilEvent.IsValid() && left >= 0.0f ? checked_float(left) : checked_float();
        if (!m_untilEvent.IsValid())
            m_fallSlope = m_slope;
    }

private:
    void MoveFadeOut(checked_float untilEvent)
    {
        // Where the host moves its song position at a block that ends inside a segment, the start or stop may move
        // later between two calls of the segment (by half a sample or more, beyond what rounding moves it).
        constexpr float kLater = 0.5f;
        const bool both = untilEvent.IsValid() && m_untilEvent.IsValid();
        const bool later = both && untilEvent.Value() > m_untilEvent.Value() + kLater;
        m_bMovedLater = m_bMovedLater || later;
        // It may also move earlier, by a part of a sample or more, which would drop the share by a whole step or more
        // at once where its line crosses a whole sample. What a straight transport's rounding moves it by never does.
        constexpr float kRounding = 0.01f;
        const bool earlier =
            both && std::floor(untilEvent.Value() + kRounding) < std::floor(m_untilEvent.Value()) && m_last > 0.0f;
        if (earlier)
            m_fallSlope = std::max(m_slope, m_last / (std::floor(untilEvent.Value()) + 1.0f));
        else if (!both || later)
            m_fallSlope = m_slope;
        m_untilEvent = untilEvent;
    }

    // Where nothing fades in or out and the ceiling holds nothing down, the share is `resting` all through, which
    // most calls find without GainAt. A share of 0 rests under any ceiling, since none lies below 0.
    bool Rests(float resting, std::uint32_t done) const
    {
        return m_sinceStart >= m_length && !m_untilEvent.IsValid() &&
               (resting == 0.0f || (done == 0 ? m_ceiling : m_segmentCeiling) == 1.0f);
    }

    // The ceiling rises from where it stood when the segment began, so that a segment that comes in several calls
    // rises as it would in one; but where the start or stop moved later since the last call, it rises from where that
    // call left the share, which the segment's own line may lie far above.
    float CeilingAt(std::uint32_t offset, std::uint32_t done) const
    {
        const float from = done == 0 ? m_ceiling : m_segmentCeiling;
        const float ceiling = std::min(1.0f, from + static_cast<float>(done + offset) * m_slope);
        if (done == 0 || !m_bMovedLater)
            return ceiling;
        return std::min(ceiling, m_ceiling + static_cast<float>(offset) * m_slope);
    }

    std::uint32_t m_length;
    float m_slope;     ///< of the fade in a line over m_length samples
    float m_fallSlope; ///< of the fade-out, steeper than m_slope where the start or stop moved earlier
    std::uint32_t m_sinceStart;
    checked_float m_untilEvent;
    float m_ceiling = 1.0f;        ///< the most that the share may be at the next sample
    float m_segmentCeiling = 1.0f; ///< m_ceiling as it stood where the current segment began
    float m_last = 1.0f;           ///< the share at the last sample played
    bool m_bTurnedDown = false;    ///< a fade-out has met the fade-in
    bool m_bMovedLater = false;    ///< the start or stop moved later inside the current segment
};

} // namespace DSP::Fractavo
