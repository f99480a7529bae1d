#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"

#include "DSP/Fractavo/Gesture/Curves.h"
#include "Util/System/Contract.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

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
        track.samples.resize(m_maxLength);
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
    const Track& track = m_tracks[channel];
    const auto length = static_cast<std::int32_t>(m_length);
    const auto frames = static_cast<double>(destination.size());

    // In turns of the buffer per sample. A bar that is longer than the buffer is read more slowly than it was written.
    const double step = (frames / read.period) * (1.0 / frames) * (read.direction == Direction::Backward ? -1.0 : 1.0);
    if (length == 0 || !(std::abs(step) <= 1.0))
    {
        std::ranges::fill(destination, 0.0f);
        return;
    }

    const std::int64_t start = Round(length * WrapPhase(read.position / read.period));
    const std::size_t copied = CopyReplaced(track, start, start + Round(frames * step * length), destination);
    const auto base = static_cast<double>(start + static_cast<std::int64_t>(copied));

    const float* samples = track.samples.data();
    const std::span<float> rest = destination.subspan(copied);
    const auto count = static_cast<std::int32_t>(rest.size());
    std::int32_t i = 0;
    if (count > 0)
    {
        // The read moves one way, so when its first and last places lie inside the recording without a wrap, all of
        // them do; there, four samples at a time go through the same double and float steps as the loop below.
        const auto wholeAt = [&](std::int32_t index) {
            return static_cast<std::int32_t>(length * (index * step) + base);
        };
        const std::int32_t first = wholeAt(0);
        const std::int32_t last = wholeAt(count - 1);
        if (std::min(first, last) > 0 && std::max(first, last) + 1 < length)
        {
            const __m128d lengths = _mm_set1_pd(length);
            const __m128d steps = _mm_set1_pd(step);
            const __m128d bases = _mm_set1_pd(base);
            const __m128d four = _mm_set1_pd(4.0);
            __m128d lowIndex = _mm_setr_pd(0.0, 1.0);
            __m128d highIndex = _mm_setr_pd(2.0, 3.0);
            for (; i + 4 <= count; i += 4)
            {
                const __m128d lowX = _mm_add_pd(_mm_mul_pd(lengths, _mm_mul_pd(lowIndex, steps)), bases);
                const __m128d highX = _mm_add_pd(_mm_mul_pd(lengths, _mm_mul_pd(highIndex, steps)), bases);
                lowIndex = _mm_add_pd(lowIndex, four);
                highIndex = _mm_add_pd(highIndex, four);
                const __m128i lowWhole = _mm_cvttpd_epi32(lowX);
                const __m128i highWhole = _mm_cvttpd_epi32(highX);
                const std::int32_t a = _mm_cvtsi128_si32(lowWhole);
                const std::int32_t b = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowWhole, 1));
                const std::int32_t c = _mm_cvtsi128_si32(highWhole);
                const std::int32_t d = _mm_cvtsi128_si32(_mm_shuffle_epi32(highWhole, 1));
                const __m128 lefts = _mm_setr_ps(samples[a], samples[b], samples[c], samples[d]);
                const __m128 rights = _mm_setr_ps(samples[a + 1], samples[b + 1], samples[c + 1], samples[d + 1]);
                const __m128 differences = _mm_sub_ps(rights, lefts);
                const __m128d lowValues =
                    _mm_add_pd(_mm_cvtps_pd(lefts),
                               _mm_mul_pd(_mm_sub_pd(lowX, _mm_cvtepi32_pd(lowWhole)), _mm_cvtps_pd(differences)));
                const __m128d highValues =
                    _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(lefts, lefts)),
                               _mm_mul_pd(_mm_sub_pd(highX, _mm_cvtepi32_pd(highWhole)),
                                          _mm_cvtps_pd(_mm_movehl_ps(differences, differences))));
                _mm_storeu_ps(rest.data() + i, _mm_movelh_ps(_mm_cvtpd_ps(lowValues), _mm_cvtpd_ps(highValues)));
            }
        }
    }
    for (float& out : rest.subspan(static_cast<std::size_t>(i)))
    {
        const double x = length * (i++ * step) + base;
        const auto whole = static_cast<std::int32_t>(x);
        const std::int32_t left = whole < length ? whole : whole - length;
        const std::int32_t right = left + 1;
        const bool recorded = left > 0 && right < length;
        out = recorded ? static_cast<float>(samples[left] + (x - whole) * (samples[right] - samples[left])) : 0.0f;
    }
}

std::size_t XA_FV_Buffer::CopyReplaced(const Track& track, std::int64_t start, std::int64_t end,
                                       std::span<float> destination) const
{
    const std::int64_t writeEnd = track.writeEnd < track.writeStart ? track.writeEnd + m_length : track.writeEnd;
    if (start < track.writeStart || start >= writeEnd || writeEnd >= end ||
        writeEnd - track.writeStart > kMaxWriteFrames)
        return 0;
    // A write that promised no read kept nothing; the read then hears the new samples rather than stale ones.
    if (!FRACTAVO_HOLDS(track.keptReplaced))
        return 0;

    const std::size_t count = std::min(static_cast<std::size_t>(writeEnd - start), destination.size());
    std::copy_n(track.replaced.begin() + (start - track.writeStart), count, destination.begin());
    return count;
}

} // namespace DSP::Fractavo
