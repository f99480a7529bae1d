#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBuffer.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"
#include "DSP/Fractavo/Gesture/Curves.h"
#include "Vec/WiderVectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DSP::Fractavo
{

namespace
{

constexpr std::int32_t kCentsPerOctave = 1200;
constexpr unsigned kFractionBits = 32;
constexpr unsigned kRowBits = 8;
constexpr std::size_t kRows = 1 << kRowBits;
constexpr float kPlaybackGain = 0.7f;

const auto kOctave = [] {
    std::array<float, kCentsPerOctave> ratios;
    for (std::size_t cents = 0; cents < ratios.size(); ++cents)
        ratios[cents] = std::pow(2.0f, static_cast<float>(cents) / kCentsPerOctave);
    return ratios;
}();

struct Weights
{
    float before, at, after, twoAfter;
};

constexpr auto kCatmullRom = [] {
    std::array<Weights, kRows> rows{};
    for (std::size_t row = 0; row < kRows; ++row)
    {
        const double t = static_cast<double>(row) / kRows;
        rows[row] = {.before = static_cast<float>(((1 - t / 2) * t - 0.5) * t),
                     .at = static_cast<float>((1.5 * t - 2.5) * t * t + 1),
                     .after = static_cast<float>(((2 - 1.5 * t) * t + 0.5) * t),
                     .twoAfter = static_cast<float>((t - 1) * t * t / 2)};
    }
    return rows;
}();

// 16-bit samples become floats as the decoder makes them, x times 2^-15. A power of two commutes with rounding, so
// the sum of the weighted samples times the step is the sum of the weighted converted samples, bit for bit (no term
// comes near the denormal range); one multiplication stands in for four. The step times the playback gain is a power of
// two times the gain, exact as well, so the sum meets both in one multiplication.
constexpr float kInt16Step = 0x1p-15f;

float AtPlaybackGain(float sum, std::int16_t)
{
    return sum * (kInt16Step * kPlaybackGain);
}

float AtPlaybackGain(float sum, float)
{
    return sum * kPlaybackGain;
}

// The frame before a position, its own, and the two after it, weighed for its place between its frame and the next.
float Weigh(const Weights& weights, float before, float at, float after, float twoAfter)
{
    return weights.before * before + weights.at * at + weights.after * after + weights.twoAfter * twoAfter;
}

// At the playback gain. Where a neighbour lies outside the sound, the frame itself stands in for it.
template <typename Sample>
float Interpolate(const NoiseSound::ChannelSamples<Sample>& samples, std::size_t frame, const Weights& weights)
{
    const auto at = [&](std::size_t index) { return static_cast<float>(samples[index]); };
    const auto neighbour = [&](std::size_t index) { return at(index < samples.size() ? index : frame); };
    return AtPlaybackGain(Weigh(weights, neighbour(frame - 1), at(frame), neighbour(frame + 1), neighbour(frame + 2)),
                          Sample{});
}

// How many of the positions from `position` on, `step` apart, read all four of their frames from inside the sound, so
// that none needs a stand-in, up to `most`.
std::uint32_t StepsInside(std::uint64_t position, std::uint64_t step, std::size_t frames, std::uint32_t most)
{
    constexpr std::size_t kAfterLast = 2; // the farthest neighbour read after a position's frame
    if (frames <= kAfterLast || position >> kFractionBits == 0)
        return 0;
    const std::uint64_t end = std::uint64_t{frames - kAfterLast} << kFractionBits; // the first that reads past the end
    if (position >= end)
        return 0;
    if (step == 0)
        return most;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(most, (end - 1 - position) / step + 1));
}

// As Interpolate, for positions whose frames all lie inside the sound: the same arithmetic in the same order, without
// looking for the ends. Built for AVX2 as well, where converting a sample to a float needs no instruction to clear
// its register first.
template <typename Sample>
FRACTAVO_WIDER_VECTORS void PlayInside(const NoiseSound::ChannelSamples<Sample>& samples, float* out,
                                       std::uint32_t frames, std::uint64_t position, std::uint64_t step)
{
    for (std::uint32_t i = 0; i < frames; ++i, position += step)
    {
        const std::size_t frame = position >> kFractionBits;
        const Weights& weights = kCatmullRom[(position >> (kFractionBits - kRowBits)) % kRows];
        const auto at = [&](std::size_t index) { return static_cast<float>(samples[index]); };
        out[i] = AtPlaybackGain(Weigh(weights, at(frame - 1), at(frame), at(frame + 1), at(frame + 2)), Sample{});
    }
}

float RateOffsetCents(float sampleRate)
{
    return static_cast<float>(kCentsPerOctave * (std::log(kNoiseSampleRate / sampleRate) * std::numbers::log2e));
}

} // namespace

float CentsToFrequency(std::int32_t cents)
{
    constexpr std::int64_t kLowestA = 900;
    constexpr float kLowestAHz = 13.75f;
    const std::int64_t aboveA = cents - kLowestA;
    const std::int64_t inOctave = (aboveA % kCentsPerOctave + kCentsPerOctave) % kCentsPerOctave;
    return std::ldexp(kOctave[inOctave] * kLowestAHz, static_cast<int>((aboveA - inOctave) / kCentsPerOctave));
}

XA_FV_NoiseBuffer::XA_FV_NoiseBuffer(const String& path, float sampleRate)
    : XA_FV_NoiseBuffer(NoiseSound::Get(path), sampleRate)
{}

XA_FV_NoiseBuffer::XA_FV_NoiseBuffer(std::shared_ptr<const NoiseSound> pSound, float sampleRate)
    : m_pSound(std::move(pSound)), m_rateOffsetCents(RateOffsetCents(sampleRate))
{}

bool XA_FV_NoiseBuffer::Load(const String& path)
{
    m_pSound = NoiseSound::Get(path);
    return m_pSound != nullptr;
}

void XA_FV_NoiseBuffer::Render(float* out, std::uint32_t frames, std::uint32_t channel, const NoisePlayback& playback)
{
    RenderFrom(m_positions[channel], out, frames, channel, playback);
}

void XA_FV_NoiseBuffer::RenderOutgoing(float* out, std::uint32_t frames, std::uint32_t channel,
                                       const NoisePlayback& playback)
{
    RenderFrom(m_outgoing[channel], out, frames, channel, playback);
}

void XA_FV_NoiseBuffer::RenderFrom(Position& position, float* out, std::uint32_t frames, std::uint32_t channel,
                                   const NoisePlayback& playback)
{
    std::uint32_t done = 0;
    if (m_pSound)
    {
        done =
            std::visit([&](const auto& channels) { return Play(channels[channel], out, frames, position, playback); },
                       m_pSound->channels);
    }
    std::fill(out + done, out + frames, 0.0f);
}

template <typename Sample>
std::uint32_t XA_FV_NoiseBuffer::Play(const NoiseSound::ChannelSamples<Sample>& samples, float* out,
                                      std::uint32_t frames, Position& playing, const NoisePlayback& playback)
{
    const std::size_t lastFrame = samples.size() - 1;
    const Position step = StepFor(playback.pitchCents);
    Position position = playing;
    std::uint32_t done = 0;
    while (done < frames)
    {
        // Most positions lie well inside the sound, and play in runs that need not look out for its ends. A lone
        // sample would spend more on finding its run than the run saves it.
        const std::uint32_t left = frames - done;
        if (const std::uint32_t inside = left > 1 ? StepsInside(position, step, samples.size(), left) : 0; inside > 0)
        {
            PlayInside(samples, out + done, inside, position, step);
            position += inside * step;
            done += inside;
            continue;
        }
        const std::size_t frame = std::min<std::size_t>(position >> kFractionBits, lastFrame);
        if (frame == lastFrame && !playback.loop)
            break;
        const Weights& weights = kCatmullRom[(position >> (kFractionBits - kRowBits)) % kRows];
        out[done] = Interpolate(samples, frame, weights);
        position = frame == lastFrame ? 0 : position + step;
        ++done;
    }
    playing = position;
    return done;
}

XA_FV_NoiseBuffer::Position XA_FV_NoiseBuffer::StepFor(double pitchCents) const
{
    constexpr std::int32_t kUnisonCents = 12000;
    const auto cents = Truncate<std::int32_t>(kUnisonCents + std::trunc(m_rateOffsetCents + pitchCents));
    const double ratio = CentsToFrequency(cents) * (1.0f / CentsToFrequency(kUnisonCents));

    const auto whole = static_cast<Position>(Truncate<std::int32_t>(ratio));
    const double fraction = (ratio - static_cast<double>(whole)) * (Position{1} << kFractionBits);
    return (whole << kFractionBits) | Truncate<std::uint32_t>(fraction);
}

} // namespace DSP::Fractavo
