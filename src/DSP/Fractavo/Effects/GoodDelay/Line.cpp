#include "DSP/Fractavo/Effects/GoodDelay/Line.h"

#include "DSP/Fractavo/Effects/Silence.h"
#include "DSP/Fractavo/Gesture/Curves.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo::GoodDelay
{

namespace
{

// The interpolator looks at one sample before the read head and two after it.
constexpr std::size_t kTaps = 4;

// Inlined into Run's loop, it is worked out for four samples at once, with the same operations on each.
[[gnu::always_inline]] inline float Interpolate(const float* taps, float t)
{
    const float cubic = taps[3] - taps[2] - taps[0] + taps[1];
    const float square = taps[0] - taps[1] - cubic;
    const float t2 = t * t;
    return FlushTiny(cubic * t * t2 + square * t2 + (taps[2] - taps[0]) * t + taps[1]);
}

// Between samples the interpolator's gain exceeds 1, so high feedback would grow without bound.
// A NaN would circle for ever, and becomes 0.
float Limit(float sample)
{
    constexpr float kCeiling = 16.0f;
    const float number = std::isnan(sample) ? 0.0f : sample;
    const float capped = number < kCeiling ? number : kCeiling;
    return capped > -kCeiling ? capped : -kCeiling;
}

} // namespace

Line::Line(std::uint32_t length) : m_samples(length), m_silentRun(length) {}

void Line::Clear()
{
    if (!HoldsOnlySilence())
        std::ranges::fill(m_samples, 0.0f);
    m_silentRun = m_samples.size();
    m_writePosition = 0;
}

void Line::SetDelay(float delay)
{
    m_readPosition = static_cast<float>(m_writePosition) - (delay + 1.0f);
    if (m_readPosition < 0.0f)
        m_readPosition += Length();
}

float Line::Tick(float input, float feedback)
{
    const float delayed = Read();
    m_readPosition += 1.0f;
    if (m_readPosition > Length())
        m_readPosition -= Length();

    const float written = Limit(input + feedback * delayed);
    m_samples[m_writePosition] = written;
    m_silentRun = written == 0.0f ? m_silentRun + 1 : 0;
    if (++m_writePosition == m_samples.size())
        m_writePosition = 0;
    return delayed;
}

void Line::Run(std::span<const float> input, float* delayed, float feedback)
{
    const std::size_t frames = input.size();
    if (IsSilent(input) && SkipSilence(frames))
    {
        std::fill_n(delayed, frames, 0.0f);
        return;
    }
    if (!IsStraightAhead(frames) || !CanReadFirst(frames))
    {
        std::ranges::transform(input, delayed, [&](float sample) { return Tick(sample, feedback); });
        return;
    }

    const auto whole = static_cast<std::uint32_t>(m_readPosition);
    const float fraction = m_readPosition - static_cast<float>(whole);
    const float* taps = &m_samples[whole - 1];
    for (std::size_t i = 0; i < frames; ++i)
        delayed[i] = Interpolate(taps + i, fraction);

    float* written = &m_samples[m_writePosition];
    for (std::size_t i = 0; i < frames; ++i)
        written[i] = Limit(input[i] + feedback * delayed[i]);
    m_silentRun = IsSilent({written, frames}) ? m_silentRun + frames : 0;
    Advance(frames);
}

// Every sample in the line is 0, so every tap reads 0 and every sample written is 0: only the heads move.
bool Line::SkipSilence(std::size_t frames)
{
    if (!HoldsOnlySilence() || !IsStraightAhead(frames))
        return false;
    Advance(frames);
    return true;
}

void Line::Advance(std::size_t frames)
{
    m_readPosition += static_cast<float>(frames);
    m_writePosition += frames;
}

// True if, for so many frames, no head wraps and the read position loses no bit of its fraction.
bool Line::IsStraightAhead(std::size_t frames) const
{
    const auto distance = static_cast<float>(frames);
    if (m_readPosition < 1.0f || (m_readPosition + distance) - distance != m_readPosition)
        return false;

    return FirstTap() + frames + kTaps - 1 <= m_samples.size() && m_writePosition + frames < m_samples.size();
}

// True if nothing is read that has yet to be written, so that all of the reading can come before all of the writing.
bool Line::CanReadFirst(std::size_t frames) const
{
    return FirstTap() + frames + kTaps - 1 <= m_writePosition || FirstTap() >= m_writePosition;
}

std::size_t Line::FirstTap() const
{
    return Truncate<std::uint32_t>(m_readPosition) - 1;
}

float Line::Read() const
{
    const float position = std::clamp(m_readPosition, 0.0f, Length());
    const auto whole = static_cast<std::uint32_t>(position);
    const float fraction = position - static_cast<float>(whole);
    if (whole > 0 && whole - 1 + kTaps <= m_samples.size())
        return Interpolate(&m_samples[whole - 1], fraction);

    std::array<float, kTaps> taps;
    for (std::size_t tap = 0; tap < kTaps; ++tap)
        taps[tap] = m_samples[(m_samples.size() + whole - 1 + tap) % m_samples.size()];
    return Interpolate(taps.data(), fraction);
}

} // namespace DSP::Fractavo::GoodDelay
