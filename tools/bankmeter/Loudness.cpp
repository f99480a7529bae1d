/*
 * Measures stereo audio with libebur128, each figure from a state of its own that is opened in the
 * mode for that figure and freed on return. All frames pass through one helper that interleaves
 * the two channels, as the library takes a single buffer. Loudness readings that are not finite,
 * or lie under kSilence, come back as kSilence.
 */
#include "bankmeter/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace BankMeter
{
namespace
{

constexpr unsigned kChannels = 2;

struct StateDeleter
{
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

State Open(int mode, double sampleRate)
{
    return State(ebur128_init(kChannels, static_cast<unsigned long>(sampleRate), mode));
}

// An end beyond the audio is cut to its length, and an empty span feeds nothing.
void Feed(ebur128_state* state, const Stereo& audio, Span span)
{
    constexpr std::size_t kChunk = 4096;
    std::vector<float> interleaved(kChunk * kChannels);
    span.to = std::min(span.to, audio[0].size());
    for (std::size_t start = span.from; start < span.to; start += kChunk)
    {
        const std::size_t frames = std::min(kChunk, span.to - start);
        for (std::size_t i = 0; i < frames; ++i)
            for (unsigned channel = 0; channel < kChannels; ++channel)
                interleaved[i * kChannels + channel] = audio[channel][start + i];
        ebur128_add_frames_float(state, interleaved.data(), frames);
    }
}

double OrSilence(double lufs)
{
    return std::isfinite(lufs) ? std::max(lufs, kSilence) : kSilence;
}

} // namespace

double Loudness(const Stereo& audio, Span span, double sampleRate)
{
    const State state = Open(EBUR128_MODE_I, sampleRate);
    Feed(state.get(), audio, span);
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(state.get(), &lufs);
    return OrSilence(lufs);
}

double LoudestMomentary(const Stereo& audio, Span span, double sampleRate)
{
    const auto window = static_cast<std::size_t>(0.4 * sampleRate);
    const auto hop = static_cast<std::size_t>(0.1 * sampleRate);
    const State state = Open(EBUR128_MODE_M, sampleRate);
    double loudest = kSilence;
    span.to = std::min(span.to, audio[0].size());
    // One state runs through the whole stretch, and its reading covers the last 400 ms fed. At 48
    // kHz a hop is 4800 frames, so the first reading comes after the fourth hop. A stretch under
    // 400 ms gives kSilence, and a remainder shorter than a hop is left out.
    for (std::size_t at = span.from; at + hop <= span.to; at += hop)
    {
        Feed(state.get(), audio, {at, at + hop});
        double lufs = -HUGE_VAL;
        if (at + hop >= span.from + window && ebur128_loudness_momentary(state.get(), &lufs) == EBUR128_SUCCESS)
            loudest = std::max(loudest, OrSilence(lufs));
    }
    return loudest;
}

double TruePeak(const Stereo& audio, double sampleRate)
{
    const State state = Open(EBUR128_MODE_TRUE_PEAK, sampleRate);
    Feed(state.get(), audio, {0, audio[0].size()});
    double peak = 0;
    for (unsigned channel = 0; channel < kChannels; ++channel)
    {
        double channelPeak = 0;
        ebur128_true_peak(state.get(), channel, &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    // The peak is linear: 0.5 gives about -6 dBTP, and zero has no logarithm.
    return peak > 0 ? 20 * std::log10(peak) : kSilence;
}

} // namespace BankMeter
