// The kernels that run for every sample of a gesture, each on its own, in the segments that the engine gives them.

#include "DSP/Fractavo/Effects/Biquad.h"
#include "DSP/Fractavo/Effects/GoodDelay/Line.h"
#include "DSP/Fractavo/Engine/EngineLimits.h"
#include "DSP/Fractavo/Engine/Playback/DcBlocker.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_Buffer.h"
#include "Signal.h"
#include "Util/System/ScopedProcessingGuard.h"
#include "Vec/Slices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <span>

namespace Bench
{
namespace
{

using namespace DSP::Fractavo;

constexpr std::uint32_t kSegment = kMaxChunkFrames;
constexpr std::uint32_t kBlock = 512;

void CountFrames(benchmark::State& state, std::uint32_t framesPerIteration)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * framesPerIteration);
}

/// A lowpass whose cutoff sweeps up and back, so that its coefficients glide in every segment.
void BiquadGlidingLowpass(benchmark::State& state)
{
    const Util::ScopedProcessingGuard denormals;
    const std::vector<float> input = Noise(kBlock);
    std::vector<float> segment(kSegment);
    Biquad filter(Biquad::Shape::Lowpass, kSampleRate);
    Biquad::Designs designs;
    double cutoff = 200.0;
    std::uint32_t at = 0;
    for (auto _ : state)
    {
        std::copy_n(input.begin() + at, kSegment, segment.begin());
        filter.Process(
            segment.data(), kSegment,
            [&](std::uint32_t offset) { return Biquad::Settings{.cutoff = cutoff + offset, .q = 0.9}; }, designs);
        benchmark::DoNotOptimize(segment.data());
        cutoff = cutoff < 8000.0 ? cutoff + kSegment : 200.0;
        at = (at + kSegment) % kBlock;
    }
    CountFrames(state, kSegment);
}
BENCHMARK(BiquadGlidingLowpass);

/// An echo of a quarter second at a fixed time, which the line runs a block at a time.
void DelayLineStill(benchmark::State& state)
{
    const Util::ScopedProcessingGuard denormals;
    const std::vector<float> input = Noise(kBlock);
    std::vector<float> delayed(kBlock);
    GoodDelay::Line line(static_cast<std::uint32_t>(kSampleRate));
    line.SetDelay(kSampleRate / 4 + 0.5f);
    for (auto _ : state)
    {
        line.Run(input, delayed.data(), 0.5f);
        benchmark::DoNotOptimize(delayed.data());
    }
    CountFrames(state, kBlock);
}
BENCHMARK(DelayLineStill);

/// The same echo while its time glides, which moves the read head sample by sample. The line takes the delays of as
/// many samples as it glides at once, as the delay effect hands them over.
void DelayLineGliding(benchmark::State& state)
{
    const Util::ScopedProcessingGuard denormals;
    const std::vector<float> input = Noise(kBlock);
    std::vector<float> delayed(kBlock);
    GoodDelay::Line line(static_cast<std::uint32_t>(kSampleRate));
    constexpr std::size_t kPiece = GoodDelay::Line::kGlideFrames;
    static_assert(kBlock % kPiece == 0);
    std::array<float, kPiece> delays;
    float delay = 1000.0f;
    for (auto _ : state)
    {
        for (std::size_t at = 0; at < kBlock; at += kPiece)
        {
            for (float& each : delays)
                each = delay = delay < kSampleRate / 2 ? delay + 0.37f : 1000.0f;
            line.Glide(std::span(input).subspan(at, kPiece), delays, delayed.data() + at, 0.5f);
        }
        benchmark::DoNotOptimize(delayed.data());
    }
    CountFrames(state, kBlock);
}
BENCHMARK(DelayLineGliding);

/// A repeat read from the recording of a bar, a segment at a time, at the rate of a bar a fifth longer than the buffer.
void ReadSliceOfABar(benchmark::State& state)
{
    constexpr std::uint32_t kLength = 2 * static_cast<std::uint32_t>(kSampleRate);
    XA_FV_Buffer buffer(kMaxChannels, kSampleRate);
    buffer.SetLength(kLength);
    const std::vector<float> recording = Noise(kLength);
    for (std::uint32_t at = 0; at < kLength; at += XA_FV_Buffer::kMaxWriteFrames)
    {
        const std::uint32_t frames = std::min(XA_FV_Buffer::kMaxWriteFrames, kLength - at);
        for (std::uint32_t channel = 0; channel < kMaxChannels; ++channel)
            buffer.Write(std::span(recording).subspan(at, frames), at, channel);
    }

    std::vector<float> segment(kSegment);
    SliceRead read{.position = 0.25, .period = 1.2 * kLength};
    for (auto _ : state)
    {
        buffer.ReadInterpolated(segment, read, 0);
        benchmark::DoNotOptimize(segment.data());
        read.position = read.position + kSegment < read.period - 2 * kSegment ? read.position + kSegment : 0.25;
    }
    CountFrames(state, kSegment);
}
BENCHMARK(ReadSliceOfABar);

/// The DC blocker on both channels' repeats, one channel's call after the other's, `frames` at a time. Its offset goes
/// from one group of samples to the next in a single chain of adds. In calls of a segment, as the engine makes them,
/// the calls overlap in the processor and the work of each group sets the time; in long calls the chain does.
void DcBlockerTwoChannels(benchmark::State& state, std::uint32_t frames)
{
    const Util::ScopedProcessingGuard denormals;
    const std::vector<float> input = Noise(kBlock);
    std::array<std::vector<float>, 2> calls{std::vector<float>(frames), std::vector<float>(frames)};
    std::array<DcBlocker, 2> blockers{DcBlocker(kSampleRate), DcBlocker(kSampleRate)};
    std::uint32_t at = 0;
    for (auto _ : state)
    {
        for (std::size_t channel = 0; channel < blockers.size(); ++channel)
        {
            // The channels read the noise a few frames apart, so that their streams differ.
            std::copy_n(input.begin() + (at + 7 * channel) % (kBlock - frames), frames, calls[channel].begin());
            blockers[channel].Process(calls[channel].data(), frames);
            benchmark::DoNotOptimize(calls[channel].data());
        }
        at = (at + frames) % (kBlock - frames);
    }
    CountFrames(state, frames);
}
BENCHMARK_CAPTURE(DcBlockerTwoChannels, Segments, kSegment);
BENCHMARK_CAPTURE(DcBlockerTwoChannels, Blocks, 256u);

using SliceKernel = void (*)(std::uint32_t, const float*, std::uint32_t, float*, double, double);

/// The interpolation of that read alone, in its vector form and in its plain twin, which shows what the vectors buy.
void ReadSliceKernel(benchmark::State& state, SliceKernel kernel)
{
    constexpr std::uint32_t kLength = 2 * static_cast<std::uint32_t>(kSampleRate);
    const std::vector<float> recording = Noise(kLength);
    std::vector<float> segment(kSegment);
    const double step = 1.0 / (1.2 * kLength);
    const double advance = kLength * (kSegment * step);
    double start = 1.0;
    for (auto _ : state)
    {
        kernel(kSegment, recording.data(), kLength, segment.data(), step, start);
        benchmark::DoNotOptimize(segment.data());
        start = start + advance < kLength - 2 * kSegment ? start + advance : 1.0;
    }
    CountFrames(state, kSegment);
}
BENCHMARK_CAPTURE(ReadSliceKernel, Vector, Vec::ReadSlice_32f);
BENCHMARK_CAPTURE(ReadSliceKernel, Scalar, Vec::ReadSliceScalar_32f);

} // namespace
} // namespace Bench
