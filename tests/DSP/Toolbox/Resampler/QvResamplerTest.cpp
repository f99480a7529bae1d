/*
 * Streams signals through a resampler and compares the output with sines computed directly at the
 * new rate. Resample is the shared driver: it asks the engine for the next block count, allocates
 * exactly that much, and stops when the input no longer fills a block. Drive decides which side
 * has the fixed block size, so the count applies to the output or to the input. Other tests check
 * the frame counts against the exact ratio, the filter itself, equal rates, and filters of other
 * phases.
 */
#include "DSP/Toolbox/Resampler/QvResamplerImpl.h"

#include "Support/Common/HeapCallCounter.h"
#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{

using namespace QvResampler;
using namespace Testing;

Params Quality(float quality)
{
    Params params;
    InitParams(params, quality);
    return params;
}

/// Every call gets buffers of exactly the announced sizes, so that the address sanitizer sees any excess.
Signal Resample(ResamplerEngine& engine, const Format& format, const Signal& input)
{
    Signal output;
    for (auto next = input.begin();;)
    {
        // Index 0 means the coming call. The count changes from call to call, so it has to be
        // asked for again each time.
        const std::uint32_t count = engine.GetBlockCount(0);
        EXPECT_LE(count, engine.GetMaxBlock());
        const std::uint32_t inputFrames = format.drive == Drive::Input ? format.maxBlock : count;
        if (input.end() - next < inputFrames)
            return output;

        const Signal silence(inputFrames);
        const Signal block(next, next + inputFrames);
        // The fixed side always has maxBlock frames and the other one count frames.
        Signal left(format.drive == Drive::Input ? count : format.maxBlock);
        Signal right = left;
        // The first channel stays silent and the second carries the signal, so any mixing of
        // channels shows up in left.
        const float* const in[] = {silence.data(), block.data()};
        float* const out[] = {left.data(), right.data()};

        const HeapCallCounter heap;
        engine.Process(in, out);
        EXPECT_EQ(heap.Count(), 0u);
        EXPECT_EQ(left, Signal(left.size()));
        output.insert(output.end(), right.begin(), right.end());
        next += inputFrames;
    }
}

TEST(QvResampler, ASineComesOutAsTheAnalyticOne)
{
    struct Case
    {
        Format format;
        // In output frames and rounded: a delay of 108 input frames from 44100 to 48000 Hz is
        // 117.55, reported as 118.
        std::int64_t latency;
        double delay; ///< Half of each filter, in input frames.
        double tolerance = 1e-6;
    };
    const Case cases[] = {
        {{44100, 48000, 2, Drive::Output, 100}, 118, 108 - 0.5 / 160},
        {{44100, 48000, 2, Drive::Input, 1000}, 135, 431 / 4.0 + (32 - 0.5 / 80) / 2},
        {{48000, 44100, 2, Drive::Input, 333}, 125, 471 / 4.0 + (36 - 0.5 / 147) / 2},
        {{96000, 22050, 2, Drive::Output, 64}, 107, 464 - 0.5 / 147},
        {{22050, 44100, 2, Drive::Input, 512}, 216, 431 / 4.0},
        {{8000, 44100, 2, Drive::Output, 7}, 595, 108 - 0.5 / 441},
        {{44101, 48000, 2, Drive::Output, 256}, 118, 108, 1e-4},
    };
    for (const auto& [format, latency, delay, tolerance] : cases)
    {
        SCOPED_TRACE(testing::Message() << format.inRate << " to " << format.outRate);
        QvResamplerImpl engine(format, Quality(0.5));
        EXPECT_EQ(engine.GetLatency(), latency);
        // Only the rate of 44101 Hz gets an approximate ratio, which is why its case allows a
        // larger error.
        EXPECT_EQ(engine.IsApproximate(), format.inRate == 44101);

        // Fills the history with noise that Reset must remove; the check of the first output frame
        // would catch any remainder.
        Resample(engine, format, WhiteNoise(1500));
        engine.Reset();
        const Signal output = Resample(engine, format, Sine(format.inRate / 10, 1000.0 / format.inRate));
        const Signal expected = Sine(output.size(), 1000.0 / format.outRate, delay * format.outRate / format.inRate);
        // Makes sure that enough frames remain after the onset, which the next line skips.
        ASSERT_GT(std::ssize(output), 4 * latency);
        EXPECT_LT(LargestDifference(output, expected, 2 * latency + 2), tolerance);
        EXPECT_LT(std::abs(output.front()), 1e-6);
    }
}

TEST(QvResampler, WhatTheNewRateCannotHoldIsRemoved)
{
    for (const Drive drive : {Drive::Input, Drive::Output})
    {
        const Format format{48000, 32000, 2, drive, 480};
        QvResamplerImpl engine(format, Quality(0.5));
        // 17000 Hz lies above 16000, half of the new rate, and would come back as a false tone at
        // 15000 Hz if it weren't filtered out.
        const Signal output = Resample(engine, format, Sine(4800, 17000 / 48000.0));
        EXPECT_LT(LargestDifference(output, Signal(output.size()), 300), 1e-6);
    }
}

TEST(QvResampler, FrameCountsAddUpToTheExactRatio)
{
    QvResamplerImpl engine({44100, 48000, 1, Drive::Input, 8192}, Quality(0.5));
    std::uint32_t total = 0;
    for (std::uint32_t call = 0; call < 147; ++call)
    {
        total += engine.GetBlockCount(call);
        // 44100 to 48000 is 147 to 160. The running total is rounded up: one block gives 8192 *
        // 160 / 147 = 8916.46, so 8917 frames. After 147 calls the total is whole, and the pattern
        // repeats.
        EXPECT_EQ(total, ((call + 1) * 8192 * 160 + 146) / 147);
        EXPECT_EQ(engine.GetBlockCount(call + 147), engine.GetBlockCount(call));
    }
    EXPECT_EQ(engine.GetMaxBlock(), 8917u);

    std::vector<double> filter(34560);
    // A buffer one value too small is refused; the filter needs 432 here and 34560 after the
    // change of drive.
    EXPECT_FALSE(engine.GetFilter(filter.data(), 431));
    EXPECT_TRUE(engine.GetFilter(filter.data(), 432));

    engine.Reconfigure({44100, 48000, 1, Drive::Output, 100});
    // 100 output frames take 91.875 input frames. The running total is rounded down here, 91 and
    // then 183, so the second call takes 92.
    EXPECT_EQ(engine.GetBlockCount(0), 91u);
    EXPECT_EQ(engine.GetBlockCount(1), 92u);
    EXPECT_FALSE(engine.GetFilter(filter.data(), 34559));
    EXPECT_TRUE(engine.GetFilter(filter.data(), 34560));
    // The 34560 values serve 160 phases of 216 taps, and each phase adds up to about 1 to keep the
    // level.
    EXPECT_NEAR(std::accumulate(filter.begin(), filter.end(), 0.0), 160, 1e-9);
}

TEST(QvResampler, EqualRatesPassThroughAndAZeroRateIsRefused)
{
    const Format format{48000, 48000, 2, Drive::Input, 50};
    ResamplerEngine* engine = nullptr;
    Create(0, &engine, format, Quality(2));
    EXPECT_EQ(engine->GetLatency(), 0);
    // Exact equality: at equal rates the samples pass unchanged and without delay.
    EXPECT_EQ(Resample(*engine, format, WhiteNoise(200)), WhiteNoise(200));
    Destroy(engine);

    // The pointer still holds the destroyed engine, so Create must set it to null when it refuses
    // a format.
    Create(0, &engine, {0, 48000, 1, Drive::Input, 50}, {});
    EXPECT_EQ(engine, nullptr);
    EXPECT_EQ(Quality(2).length, 150u);
}

TEST(QvResampler, OtherPhasesKeepTheLevelAndReportTheirDelay)
{
    const Format format{32000, 48000, 2, Drive::Output, 96};
    for (const float phase : {0.0f, 0.5f})
    {
        QvResamplerImpl engine(format, {.length = 16, .attenuation = 100, .phase = phase});
        const Signal output = Resample(engine, format, Sine(3200, 100 / 32000.0));
        // 960 frames are two whole periods of 100 Hz at 48000 Hz, measured after the onset.
        EXPECT_NEAR(AmplitudeAt(output, 100 / 48000.0, 960, 960), 1, 1e-3);

        const auto latency = static_cast<double>(engine.GetLatency());
        // The latency is a whole number of frames, so up to half a frame of delay may remain. At
        // 100 Hz that is an error of about 0.007, within the 0.02 allowed.
        EXPECT_LT(LargestDifference(output, Sine(output.size(), 100 / 48000.0, latency), 960), 0.02) << phase;
        EXPECT_EQ(latency < 10, phase == 0);
    }
}

} // namespace
