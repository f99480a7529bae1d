#include "DSP/Fractavo/Effects/GoodDelay/Line.h"

#include "DSP/Fractavo/Effects/Silence.h"
#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/System/Contract.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <array>

namespace DSP::Fractavo::GoodDelay
{

namespace
{

// The rows of taps, one on from another, that the samples of a gliding piece read from; a glide crosses fewer samples
// than that in a piece, unless it runs fast.
constexpr std::int32_t kRows = 3;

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

Line::Line(std::uint32_t length) : m_storage(length), m_samples(m_storage), m_silentRun(length) {}

void Line::Clear()
{
    if (!HoldsOnlySilence())
        std::ranges::fill(m_samples, 0.0f);
    m_silentRun = m_samples.size();
    m_writePosition = 0;
}

void Line::Scale(float factor)
{
    if (HoldsOnlySilence())
        return;
    for (float& sample : m_samples)
        sample = Limit(sample * factor);
}

void Line::SetDelay(float delay)
{
    m_readPosition = ReadPositionFor(delay, m_writePosition);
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

// True if nothing is read that has yet to be written, so that all of the reading can come before all of the writing.
// Inlined, since Run asks it on every call.
[[gnu::always_inline]] inline bool Line::CanReadFirst(std::size_t frames) const
{
    return FirstTap() + frames + kTaps - 1 <= m_writePosition || FirstTap() >= m_writePosition;
}

FRACTAVO_WIDER_VECTORS void Line::Run(std::span<const float> input, float* delayed, float feedback)
{
    const std::size_t frames = input.size();
    // Whether the line holds only silence is known at once; only then is the input looked through.
    if (HoldsOnlySilence() && IsSilent(input) && SkipSilence(frames))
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

    Write(input, delayed, feedback);
    Advance(frames);
}

// The write head must not wrap within the input.
[[gnu::always_inline]] inline void Line::Write(std::span<const float> input, const float* delayed, float feedback)
{
    float* written = &m_samples[m_writePosition];
    const std::size_t frames = input.size();
    for (std::size_t i = 0; i < frames; ++i)
        written[i] = Limit(input[i] + feedback * delayed[i]);

    // Mostly the newest sample is not zero. Where it is, the whole piece mostly is too, and one pass over its bits
    // tells that sooner than a search back sample by sample.
    std::size_t zerosAtEnd = 0;
    if (frames > 0 && written[frames - 1] == 0.0f)
        zerosAtEnd = IsSilent({written, frames}) ? frames : 1;
    while (zerosAtEnd < frames && written[frames - 1 - zerosAtEnd] == 0.0f)
        ++zerosAtEnd;
    m_silentRun = zerosAtEnd == frames ? m_silentRun + frames : zerosAtEnd;
}

// Each sample's taps from the rows that begin at `lowest` and the next kRows - 1 samples, all inside the line. The
// rows overlap, so that one window of samples holds a sample's taps on each of them.
[[gnu::always_inline]] inline void Line::ReadRows(std::span<const std::int32_t> firstTaps, std::int32_t lowest,
                                                  const float* fractions, float* delayed) const
{
    const auto frames = static_cast<std::int32_t>(firstTaps.size());
    const float* rows = &m_samples[static_cast<std::size_t>(lowest)];
    for (std::int32_t i = 0; i < frames; ++i)
    {
        const std::int32_t rise = firstTaps[i] - i - lowest;
        const bool up = rise > 0, upTwice = rise > 1;
        // The whole window read, so that the choices are between numbers, which the compiler vectorises.
        static_assert(kTaps + kRows - 1 == 6);
        const float* window = rows + i;
        const std::array<float, 6> seen{window[0], window[1], window[2], window[3], window[4], window[5]};
        const auto tapAt = [&](std::size_t tap) { return upTwice ? seen[tap + 2] : up ? seen[tap + 1] : seen[tap]; };
        const std::array<float, kTaps> taps{tapAt(0), tapAt(1), tapAt(2), tapAt(3)};
        delayed[i] = Interpolate(taps.data(), fractions[i]);
    }
}

// Each sample's taps, wherever they lie inside the line, into a row each first.
[[gnu::always_inline]] inline void Line::GatherTaps(std::span<const std::int32_t> firstTaps, const float* fractions,
                                                    float* delayed) const
{
    const auto frames = static_cast<std::int32_t>(firstTaps.size());
    std::array<std::array<float, kGlideFrames>, kTaps> taps;
    for (std::int32_t i = 0; i < frames; ++i)
        for (std::size_t tap = 0; tap < kTaps; ++tap)
            taps[tap][i] = m_samples[static_cast<std::size_t>(firstTaps[i]) + tap];
    for (std::int32_t i = 0; i < frames; ++i)
    {
        const std::array<float, kTaps> these{taps[0][i], taps[1][i], taps[2][i], taps[3][i]};
        delayed[i] = Interpolate(these.data(), fractions[i]);
    }
}

// While no sample reads what an earlier one of the piece writes, and no tap wraps, all its reads can come first: a loop
// of read positions, one of reads, and one of writes, each doing what Tick does for its sample.
template <std::size_t kExtent>
[[gnu::always_inline]] inline void Line::GlideFrames(std::span<const float, kExtent> input,
                                                     std::span<const float, kExtent> delays, float* delayed,
                                                     float feedback)
{
    // In 32 bits, indexes too, which vector instructions convert and which share the lanes of the floats; a line is
    // far shorter than that. Taps that would wrap go the slow way with the clashes, which keeps these loops free of
    // choices between numbers: those the compiler does not vectorise.
    const auto frames = static_cast<std::int32_t>(input.size());
    const auto firstWritten = static_cast<std::int32_t>(m_writePosition);
    const auto length = static_cast<std::int32_t>(m_samples.size());
    const float lineLength = Length();
    constexpr auto kTapCount = static_cast<std::int32_t>(kTaps);

    // A read position behind the start of the line wraps to its end, as SetDelay wraps it. When all of the piece's
    // do, or none, that is one addition for all of them.
    std::array<float, kGlideFrames> positions, fractions;
    std::int32_t behindStart = 0;
    for (std::int32_t i = 0; i < frames; ++i)
    {
        const auto writePosition = static_cast<float>(firstWritten + i);
        positions[i] = writePosition - (delays[i] + 1.0f);
        behindStart += static_cast<std::int32_t>(positions[i] < 0.0f);
    }
    if (behindStart == frames)
    {
        for (std::int32_t i = 0; i < frames; ++i)
            positions[i] = positions[i] + lineLength;
    }

    // A glide moves the read head by far less than a sample each sample, so the first tap of a sample mostly lies one
    // on from that of the sample before: the taps of the piece then lie side by side in the line, on one row, or on the
    // next one once the head has crossed a sample, or the next but one. Those rows begin at the lower of the rows of
    // its first and its last sample. A sample that lies on none, or a row that would leave the line, sends the piece
    // astray, and its taps are gathered instead.
    const auto firstTapAt = [&](std::int32_t i) {
        const float clamped = lineLength < positions[i] ? lineLength : positions[i]; // as ReadAt clamps from 1 up
        return static_cast<std::int32_t>(clamped) - 1;
    };
    const std::int32_t lowest = std::min(firstTapAt(0), firstTapAt(frames - 1) - (frames - 1));
    std::int32_t astray = static_cast<std::int32_t>(lowest < 0) |
                          static_cast<std::int32_t>(lowest + (kRows - 1) + (frames - 1) + kTapCount > length);

    std::array<std::int32_t, kGlideFrames> firstTaps;
    std::int32_t clashes = static_cast<std::int32_t>(behindStart != 0 && behindStart != frames);
    for (std::int32_t i = 0; i < frames; ++i)
    {
        const float clamped = lineLength < positions[i] ? lineLength : positions[i];
        const auto whole = static_cast<std::int32_t>(clamped);
        fractions[i] = clamped - static_cast<float>(whole);
        firstTaps[i] = whole - 1;
        // What the samples before this one write; it may read what they have yet to overwrite.
        const std::int32_t writtenBefore = firstWritten + i;
        const std::int32_t endTap = firstTaps[i] + kTapCount;
        clashes |= static_cast<std::int32_t>(!(positions[i] >= 1.0f)) | static_cast<std::int32_t>(endTap > length) |
                   (static_cast<std::int32_t>(firstTaps[i] < writtenBefore) &
                    static_cast<std::int32_t>(endTap > firstWritten));
        const std::int32_t rise = firstTaps[i] - i - lowest;
        astray |= static_cast<std::int32_t>(rise < 0) | static_cast<std::int32_t>(rise >= kRows);
    }
    if (clashes)
    {
        for (std::int32_t i = 0; i < frames; ++i)
        {
            SetDelay(delays[i]);
            delayed[i] = Tick(input[i], feedback);
        }
        return;
    }

    // Every tap lies inside the line, where ReadAt interpolates the same way.
    const auto taps = std::span(firstTaps).first(input.size());
    if (astray)
        GatherTaps(taps, fractions.data(), delayed);
    else
        ReadRows(taps, lowest, fractions.data(), delayed);
    Write(input, delayed, feedback);

    m_readPosition = positions[frames - 1] + 1.0f;
    if (m_readPosition > Length())
        m_readPosition -= Length();
    m_writePosition += input.size();
    if (m_writePosition == m_samples.size())
        m_writePosition = 0;
}

// A whole piece apart, so that the compiler knows how long its loops are. Wider vectors, where the processor has them,
// do the same operations on more samples at once.
FRACTAVO_WIDER_VECTORS void Line::GlidePiece(std::span<const float> input, std::span<const float> delays,
                                             float* delayed, float feedback)
{
    if (input.size() == kGlideFrames)
        GlideFrames(input.first<kGlideFrames>(), delays.first<kGlideFrames>(), delayed, feedback);
    else
        GlideFrames(input, delays, delayed, feedback);
}

// A piece ends where the write head wraps, so that its writes lie side by side.
void Line::Glide(std::span<const float> input, std::span<const float> delays, float* delayed, float feedback)
{
    // A piece works in arrays of kGlideFrames on the stack.
    FRACTAVO_EXPECT(input.size() <= kGlideFrames && delays.size() >= input.size());
    for (std::size_t done = 0; done < input.size();)
    {
        const std::size_t count = std::min(input.size() - done, m_samples.size() - m_writePosition);
        GlidePiece(input.subspan(done, count), delays.subspan(done, count), delayed + done, feedback);
        done += count;
    }
}

float Line::ReadAt(float readPosition) const
{
    const float position = std::clamp(readPosition, 0.0f, Length());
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
