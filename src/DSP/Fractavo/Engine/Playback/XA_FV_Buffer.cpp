#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"

#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "DSP/Fractavo/Engine/Playback/SteppedRemainder.h"
#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/System/Contract.h"
#include "Vec/Slices.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kInitialLength = 44100;

// `x` around a ring of `length` samples, into 0 to length - 1, with one division rather than two.
[[gnu::noinline]] std::int64_t AroundRingFar(std::int64_t x, std::int64_t length)
{
    const std::int64_t rest = x % length;
    return rest < 0 ? rest + length : rest;
}

// The same, where `x` mostly lies less than a turn of the ring from there, either way: a comparison then does what the
// division, many times slower, would.
[[gnu::always_inline]] inline std::int64_t AroundRing(std::int64_t x, std::int64_t length)
{
    if (x >= 0 && x < length) [[likely]]
        return x;
    if (x < 0 && x >= -length)
        return x + length;
    if (x >= length && x - length < length)
        return x - length;
    return AroundRingFar(x, length);
}

// A place that a write reaches, around the ring, as AroundRing takes it.
[[gnu::always_inline]] inline std::uint32_t AroundRing(std::uint32_t place, std::uint32_t length)
{
    if (place < length) [[likely]]
        return place;
    return place - length < length ? place - length : place % length;
}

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
    : m_maxLength(MaxBufferLength(sampleRate)),
      m_joinSpan(DeclickLength(sampleRate)),
      m_length(kInitialLength),
      m_tracks(channels)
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
    const std::span<const float> stored = source.first(std::min(frames, kMaxWriteFrames));
    const std::uint32_t index = AroundRing(position, m_length);
    track.keptReplaced = read == ReadFollows::Yes;
    track.writeStart = position;
    track.writeEnd = AroundRing(position + frames, m_length);

    // Mostly in one run, which goes straight; a write that passes the end goes on at the start. The copies come last,
    // so that nothing need be kept across them.
    if (stored.size() > m_length - index) [[unlikely]]
        return WriteAround(track, stored, index);
    float* const samples = track.samples.data() + index;
    if (track.keptReplaced)
        std::copy_n(samples, stored.size(), track.replaced.data());
    std::copy_n(stored.data(), stored.size(), samples);
}

// A write from `index` on that passes the end of the ring: it goes on at the start, as often as it reaches round.
[[gnu::noinline]] void XA_FV_Buffer::WriteAround(Track& track, std::span<const float> rest, std::uint32_t index)
{
    for (std::uint32_t done = 0; !rest.empty(); index = 0)
    {
        const auto run = std::min(static_cast<std::uint32_t>(rest.size()), m_length - index);
        if (track.keptReplaced)
            std::copy_n(track.samples.data() + index, run, track.replaced.data() + done);
        std::copy_n(rest.data(), run, track.samples.data() + index);
        rest = rest.subspan(run);
        done += run;
    }
}

void XA_FV_Buffer::Bridge(std::uint32_t from, std::uint32_t count, float next, std::uint32_t channel)
{
    if (m_length == 0)
        return;
    Track& track = m_tracks[channel];
    float* const samples = track.samples.data();
    std::uint32_t index = from % m_length;
    const float before = samples[index == 0 ? m_length - 1 : index - 1];
    const float step = (next - before) / static_cast<float>(count + 1);
    for (std::uint32_t i = 1; i <= count; ++i)
    {
        samples[index] = before + step * static_cast<float>(i);
        index = index + 1 == m_length ? 0 : index + 1;
    }
    track.shift += count;
}

// The places from `to` on held the input of the last `count` samples, which the next writes put down over them with
// what follows: left so, the recording would step from the sample before `to` to the next write's first over `count` +
// 1 samples of the input at once. Each place of the span takes more, the nearer it lies to `to`, of the sample `count`
// places after it, which came that much later, so that the place before `to` holds nearly the last sample written, and
// the span as a whole a few samples of the input told a little faster. Going up, each place reads one that lies after
// it and is still as it was.
void XA_FV_Buffer::StepBack(std::uint32_t to, std::uint32_t count, std::uint32_t channel)
{
    const std::uint32_t span = m_joinSpan;
    if (m_length == 0 || std::uint64_t{span} + count >= m_length)
        return;
    Track& track = m_tracks[channel];
    float* const samples = track.samples.data();
    const std::int64_t length = m_length;
    const std::int64_t first = AroundRing(std::int64_t{to} - span, length);
    for (std::uint32_t i = 0; i < span; ++i)
    {
        const auto index = static_cast<std::size_t>(AroundRing(first + i, length));
        const auto later = static_cast<std::size_t>(AroundRing(first + i + count, length));
        samples[index] += TurnedShare(span - i) * (samples[later] - samples[index]);
    }
    track.shift -= count;
}

// Of the later sample, at `behind` places before where the next write begins.
float XA_FV_Buffer::TurnedShare(std::int64_t behind) const
{
    const auto span = static_cast<float>(m_joinSpan);
    return std::clamp((span + 1.0f - static_cast<float>(behind)) / (span + 1.0f), 0.0f, 1.0f);
}

std::int64_t XA_FV_Buffer::FollowBack(std::int64_t count, std::int64_t behind) const
{
    return SteppedRemainder::Nearest(static_cast<double>(count) * TurnedShare(behind));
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

    const std::int64_t begun = StartOf(read);
    const Track& track = m_tracks[channel];
    const Copied copied = CopyReplaced(track, begun, read, destination);

    // What the writes did not overlap is interpolated along the recording as it now stands: where nothing was copied,
    // along the read's own line from where it began, and after a copy along a line from where the copy ended, so that
    // its places do not depend on how calls cut it.
    const std::span<float> rest = destination.subspan(copied.here);
    const auto count = static_cast<std::uint32_t>(rest.size());
    const Vec::SlicePart part = {
        .count = count,
        .first = copied.reach == 0 ? read.done : static_cast<std::uint32_t>(read.done + copied.here - copied.reach)};
    const auto start = static_cast<double>(begun + copied.reach);
    Vec::ReadSliceFrom_32f(part, track.samples.data(), m_length, rest.data(), step, start);
    // Only a read faster than a sample per sample can come within a sample ahead of the write: most reads, at that
    // pace or slower, make no call for it.
    if (!rest.empty() && step * static_cast<double>(m_length) > 1.0)
        HoldAtTheWrite(rest, {.part = part, .step = step, .start = start},
                       track.writeStart + read.intoLastWrite + static_cast<std::int64_t>(copied.here), track);
}

// A forward read level with the write, at a pace a little above a sample per sample, runs ahead of the sample written
// at its own moment by a part of a sample, and the interpolation would take that part of the place after it. That
// place holds the next input sample where the write of the call reached it, but the input of a bar ago where the
// host's block ended first, and which of the two a sample hears would depend on where the block ends, and on input
// yet to come. Such a sample hears the place written at its moment whole instead, as a read at one sample per sample
// does: the input as it is now.
void XA_FV_Buffer::HoldAtTheWrite(std::span<float> read, const Course& course, std::int64_t written,
                                  const Track& track) const
{
    const std::int64_t length = m_length;
    const auto placeOf = [&](std::size_t i) {
        const auto sample = static_cast<std::int32_t>(course.part.first + i);
        return static_cast<double>(length) * (sample * course.step) + course.start;
    };
    // Whole places by which the read's sample `i` lies ahead of the write at its moment, around the ring. It never
    // falls from one sample to the next, as the read moves faster than the write.
    const auto aheadAt = [&](std::size_t i, double place) {
        const std::int64_t ahead =
            AroundRing(static_cast<std::int64_t>(std::floor(place)) - (written + static_cast<std::int64_t>(i)), length);
        return ahead >= length / 2 ? ahead - length : ahead;
    };
    const std::size_t last = read.size() - 1;
    if (aheadAt(0, placeOf(0)) > 0 || aheadAt(last, placeOf(last)) < 0)
        return;
    for (std::size_t i = 0; i < read.size(); ++i)
    {
        const double place = placeOf(i);
        const double whole = std::floor(place);
        if (aheadAt(i, place) == 0 && place != whole)
            read[i] = track.samples.data()[AroundRing(static_cast<std::int64_t>(whole), length)];
    }
}

// Built for wider vectors too: there the phase is wrapped by one rounding instruction rather than by the ten that a
// processor without them needs.
FRACTAVO_WIDER_VECTORS std::int64_t XA_FV_Buffer::WorkOutStart(const SliceRead& read) const
{
    return Round(static_cast<std::int32_t>(m_length) * WrapPhase(read.position / read.period));
}

[[gnu::always_inline]] inline std::int64_t XA_FV_Buffer::StartOf(const SliceRead& read) const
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
                 .start = WorkOutStart(read)};
    return known.start;
}

std::int64_t XA_FV_Buffer::AheadOfWrite(const SliceRead& read, std::uint32_t channel) const
{
    const std::int64_t length = m_length;
    if (length == 0)
        return 0;
    const std::int64_t written = m_tracks[channel].writeStart + read.intoLastWrite;
    const std::int64_t ahead = AroundRing(StartOf(read) - written, length);
    return ahead >= length / 2 ? ahead - length : ahead;
}

// A forward read that begins ahead of the sample that the writes put down at the read's own moment plays what those
// writes replaced, as far as the writes of the segment reach: when the input was where the read begins, the write had
// not come so far. Where a call ends inside the segment, the read's samples beyond the last write lie ahead of it, and
// the recording there still holds what the next writes will replace. Positions are taken around the ring, so that a
// write that wraps past the end is met by a read beyond it.
[[gnu::always_inline]] inline XA_FV_Buffer::Copied XA_FV_Buffer::CopyReplaced(const Track& track, std::int64_t begun,
                                                                              const SliceRead& read,
                                                                              std::span<float> destination) const
{
    const std::int64_t length = m_length;
    const std::int64_t writeStart = AroundRing(track.writeStart, length);
    const std::int64_t writeEnd = track.writeEnd < writeStart ? track.writeEnd + length : track.writeEnd;
    const std::int64_t segmentEnd = std::max(writeEnd, writeStart + read.segmentLeft);
    const std::int64_t done = read.done;
    std::int64_t start = AroundRing(begun + done, length);
    if (start < writeStart)
        start += length;
    if (read.direction == Direction::Backward || start <= writeStart + read.intoLastWrite ||
        start - done >= segmentEnd || segmentEnd - writeStart > kMaxWriteFrames)
        return {};
    // A write that promised no read kept nothing; the read then hears the new samples rather than stale ones.
    if (!FRACTAVO_HOLDS(track.keptReplaced))
        return {};

    const std::int64_t reach = segmentEnd - (start - done);
    const auto here = static_cast<std::size_t>(std::clamp<std::int64_t>(reach - done, 0, std::ssize(destination)));
    const auto replaced =
        static_cast<std::size_t>(std::clamp<std::int64_t>(writeEnd - start, 0, std::ssize(destination)));
    std::copy_n(track.replaced.begin() + (start - writeStart), std::min(here, replaced), destination.begin());
    for (std::size_t i = replaced; i < here; ++i)
        destination[i] = track.samples.data()[(start + static_cast<std::int64_t>(i)) % length];
    return {.reach = reach, .here = here};
}

} // namespace DSP::Fractavo
