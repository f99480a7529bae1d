#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"

#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/System/Contract.h"
#include "Vec/Slices.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kInitialLength = 44100;

// Into 0 to 1, where a positive whole number of turns stays at 1.
double WrapPhase(double phase)
{
    return phase > 0.0 ? phase - (std::ceil(phase) - 1.0) : phase - std::floor(phase);
}

// In turns of the buffer per sample, negative backwards. A bar that is longer than the buffer is read more slowly
// than it was written. It does not depend on how many samples a call reads: a read that the end of a block cuts in two
// goes on at the same pace, and rounds as it would in one.
double StepOf(const SliceRead& read)
{
    return (1.0 / read.period) * (read.direction == Direction::Backward ? -1.0 : 1.0);
}

} // namespace

std::uint32_t MaxBufferLength(float sampleRate)
{
    constexpr std::uint32_t kLeast = 16 * 44100;
    constexpr float kSecondsPerMinute = 60.0f;
    constexpr float kMinutesPerSlowestBeat = 0.05263158f;
    return std::max(kLeast,
                    Truncate<std::uint32_t>(sampleRate * kSecondsPerMinute * kMinutesPerSlowestBeat * kBeatsPerBar));
}

XA_FV_Buffer::XA_FV_Buffer(std::uint32_t channels, float sampleRate)
    : m_maxLength(MaxBufferLength(sampleRate)), m_length(kInitialLength), m_tracks(channels)
{
    for (Track& track : m_tracks)
    {
        track.samples = Util::PrefaultedArray<float>(m_maxLength);
        track.replaced.resize(kMaxWriteFrames);
    }
}

void XA_FV_Buffer::SetLength(std::uint32_t length)
{
    m_length = std::min(length, m_maxLength);
}

void XA_FV_Buffer::Write(std::span<const float> source, std::uint32_t position, std::uint32_t channel, ReadFollows read)
{
    if (m_length == 0)
        return;
    Track& track = m_tracks[channel];
    const auto frames = static_cast<std::uint32_t>(source.size());
    const std::uint32_t stored = std::min(frames, kMaxWriteFrames);

    std::uint32_t index = position % m_length;
    track.keptReplaced = read == ReadFollows::Yes;
    for (std::uint32_t done = 0; done < stored; index = 0)
    {
        const std::uint32_t run = std::min(stored - done, m_length - index);
        float* const samples = track.samples.data() + index;
        if (track.keptReplaced)
            std::copy_n(samples, run, track.replaced.data() + done);
        std::copy_n(source.data() + done, run, samples);
        done += run;
    }
    track.writeStart = position;
    track.writeEnd = (position + frames) % m_length;
}

void XA_FV_Buffer::ReadInterpolated(std::span<float> destination, const SliceRead& read, std::uint32_t channel) const
{
    if (destination.empty())
        return;
    const double step = StepOf(read);
    if (m_length == 0 || !(std::abs(step) <= 1.0))
    {
        std::ranges::fill(destination, 0.0f);
        return;
    }

    const std::int64_t length = m_length;
    const std::int64_t begun = StartOf(read);
    const std::int64_t done = read.direction == Direction::Forward ? read.done : -std::int64_t{read.done};
    const std::int64_t start = done == 0 ? begun : ((begun + done) % length + length) % length;
    const Track& track = m_tracks[channel];
    const std::size_t copied = CopyReplaced(track, start, read, destination);

    // What the last write did not overlap is interpolated along the recording as it now stands: where nothing was
    // copied, along the read's own line from where it began, so that its places do not depend on how calls cut it.
    const std::span<float> rest = destination.subspan(copied);
    const auto count = static_cast<std::uint32_t>(rest.size());
    if (copied == 0)
        Vec::ReadSliceFrom_32f({.count = count, .first = read.done}, track.samples.data(), m_length, rest.data(), step,
                               static_cast<double>(begun));
    else
        Vec::ReadSlice_32f(count, track.samples.data(), m_length, rest.data(), step,
                           static_cast<double>(start + static_cast<std::int64_t>(copied)));
}

std::int64_t XA_FV_Buffer::StartOf(const SliceRead& read) const
{
    const auto positionBits = std::bit_cast<std::uint64_t>(read.position);
    const auto periodBits = std::bit_cast<std::uint64_t>(read.period);
    KnownStart& known = m_knownStart;
    if (!known.bKnown || positionBits != known.positionBits || periodBits != known.periodBits ||
        m_length != known.length)
        known = {.bKnown = true,
                 .positionBits = positionBits,
                 .periodBits = periodBits,
                 .length = m_length,
                 .start = Round(static_cast<std::int32_t>(m_length) * WrapPhase(read.position / read.period))};
    return known.start;
}

std::int64_t XA_FV_Buffer::AheadOfWrite(const SliceRead& read, std::uint32_t channel) const
{
    const std::int64_t length = m_length;
    if (length == 0)
        return 0;
    const std::int64_t written = m_tracks[channel].writeStart + read.intoLastWrite;
    const std::int64_t ahead = ((StartOf(read) - written) % length + length) % length;
    return ahead >= length / 2 ? ahead - length : ahead;
}

// A forward read that begins ahead of the sample that the last write put down at the read's own moment plays what
// that write replaced, as far as the write reached: when the input was where the read begins, the write had not come
// so far. Positions are taken around the ring, so that a write that wraps past the end is met by a read beyond it.
std::size_t XA_FV_Buffer::CopyReplaced(const Track& track, std::int64_t start, const SliceRead& read,
                                       std::span<float> destination) const
{
    const std::int64_t length = m_length;
    const std::int64_t writeStart = track.writeStart % length;
    const std::int64_t writeEnd = track.writeEnd < writeStart ? track.writeEnd + length : track.writeEnd;
    if (start < writeStart)
        start += length;
    if (read.direction == Direction::Backward || start <= writeStart + read.intoLastWrite || start >= writeEnd ||
        writeEnd - writeStart > kMaxWriteFrames)
        return 0;
    // A write that promised no read kept nothing; the read then hears the new samples rather than stale ones.
    if (!FRACTAVO_HOLDS(track.keptReplaced))
        return 0;

    const std::size_t count = std::min(static_cast<std::size_t>(writeEnd - start), destination.size());
    std::copy_n(track.replaced.begin() + (start - writeStart), count, destination.begin());
    return count;
}

} // namespace DSP::Fractavo
