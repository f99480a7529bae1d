#pragma once

#include "Util/System/PrefaultedArray.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace DSP::Fractavo::GoodDelay
{

/// A circle of samples with a write head, and a read head between samples whose output is fed back.
/// Distances are in samples. It knows when it holds only silence, and then costs next to nothing.
class Line
{
public:
    /// `length` must exceed the longest delay by two samples.
    explicit Line(std::uint32_t length);

    /// Empties the line and puts the write head at its start. SetDelay must follow.
    void Clear();

    /// Every sample it holds, `factor` times as loud, and no louder than a written one may be.
    void Scale(float factor);

    /// The read head trails by this delay and one sample more.
    void SetDelay(float delay);

    /// Takes one sample in and returns the delayed one.
    float Tick(float input, float feedback);

    /// The same as one Tick for each input sample.
    void Run(std::span<const float> input, float* delayed, float feedback);

    /// The same as a SetDelay with `delays[i]` and a Tick for each input sample. At most kGlideFrames at a time.
    void Glide(std::span<const float> input, std::span<const float> delays, float* delayed, float feedback);

    static constexpr std::size_t kGlideFrames = 32;

    /// If the line holds only silence and the heads can move straight ahead, moves them as Run would over so many
    /// silent frames, whose delayed samples would all be 0, and answers true. Otherwise it changes nothing.
    /// In the header, with the checks it makes, since a silent delay asks it on every call.
    bool SkipSilence(std::size_t frames)
    {
        // Every sample in the line is 0, so every tap reads 0 and every sample written is 0: only the heads move.
        if (!HoldsOnlySilence() || !IsStraightAhead(frames))
            return false;
        Advance(frames);
        return true;
    }

    bool HoldsOnlySilence() const { return m_silentRun >= m_samples.size(); }

private:
    // The interpolator looks at one sample before the read head and two after it.
    static constexpr std::size_t kTaps = 4;

    float Length() const { return static_cast<float>(m_samples.size()); }

    // True if, for so many frames, no head wraps and the read position loses no bit of its fraction. A read position
    // at the end of the line or past it has taps past its end.
    bool IsStraightAhead(std::size_t frames) const
    {
        const auto distance = static_cast<float>(frames);
        if (m_readPosition < 1.0f || !(m_readPosition < Length()) ||
            (m_readPosition + distance) - distance != m_readPosition)
            return false;

        return FirstTap() + frames + kTaps - 1 <= m_samples.size() && m_writePosition + frames < m_samples.size();
    }
    bool CanReadFirst(std::size_t frames) const;
    // Where the read position lies inside the line, from 1 on, as IsStraightAhead makes sure.
    std::size_t FirstTap() const { return static_cast<std::uint32_t>(m_readPosition) - 1; }
    void Advance(std::size_t frames)
    {
        m_readPosition += static_cast<float>(frames);
        m_writePosition += frames;
    }
    float Read() const { return ReadAt(m_readPosition); }
    float ReadAt(float readPosition) const;
    float ReadPositionFor(float delay, std::size_t writePosition) const
    {
        const float position = static_cast<float>(writePosition) - (delay + 1.0f);
        return position < 0.0f ? position + Length() : position;
    }
    void Write(std::span<const float> input, const float* delayed, float feedback);
    void GlidePiece(std::span<const float> input, std::span<const float> delays, float* delayed, float feedback);
    void ReadRows(std::span<const std::int32_t> firstTaps, std::int32_t lowest, const float* fractions,
                  float* delayed) const;
    void GatherTaps(std::span<const std::int32_t> firstTaps, const float* fractions, float* delayed) const;
    template <std::size_t kExtent>
    void GlideFrames(std::span<const float, kExtent> input, std::span<const float, kExtent> delays, float* delayed,
                     float feedback);

    /// Zero, and with all its pages there from the start, so that the audio thread's first writes do not fault.
    Util::PrefaultedArray<float> m_storage;
    std::span<float> m_samples;
    std::size_t m_writePosition = 0;
    float m_readPosition = 0.0f;
    std::size_t m_silentRun; ///< at least so many of the newest samples are zero
};

} // namespace DSP::Fractavo::GoodDelay
