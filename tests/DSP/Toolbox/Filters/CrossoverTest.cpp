/*
 * Checks a crossover through its audio and through the kernels of its bands. The helpers at the
 * top fix one design, 512 taps at 8000 Hz, so that the tests vary just frequencies, steepness and
 * block size. Streaming must delay the sum of the bands by the reported latency, while processing
 * a whole signal must leave no delay. Design and Init are called in either order, and a design
 * alone is enough to read kernels.
 */
#include "DSP/Toolbox/Filters/Crossover.h"

#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

namespace
{

using namespace Testing;

constexpr float kRate = 8000;

void Design(Crossover& crossover, const Signal& frequencies, float steepness = 1)
{
    crossover.Design(
        {.frequencies = frequencies, .kernelLength = 512, .sampleRate = kRate, .steepness = steepness, .beta = 8});
}

// Taking the magnitude drops the phase, so the delay of the kernel doesn't matter here.
double GainAt(const Crossover& crossover, std::uint32_t band, double hertz)
{
    Signal kernel;
    crossover.GetBandKernel(kernel, band);
    return std::abs(ResponseAt(kernel, hertz / kRate));
}

TEST(Crossover, BandsAddUpToTheDelayedInput)
{
    const Signal input = WhiteNoise(2400);
    Crossover crossover;
    for (const std::uint32_t blockSize : {40, 200, 1200})
    {
        crossover.Init(1, 8000, blockSize);
        // Init stays outside this loop, so each Design must also drop the history of the previous
        // run, or its last 255 frames would leak into the next sum.
        for (const Signal& frequencies : {Signal{}, Signal{500, 2000}, Signal{300, 600, 900}, Signal{}})
        {
            Design(crossover, frequencies);
            Signal sum(input.size());
            for (std::size_t at = 0; at < input.size(); at += blockSize)
            {
                Signal block(&input[at], &input[at] + blockSize);
                // Process puts the bands one after another into the channel's buffer, hence the
                // room for all of them; i % blockSize below folds them back onto the same frames.
                block.resize(crossover.GetBandCount() * blockSize);
                float* channel = block.data();
                crossover.Process(&channel, blockSize, nullptr);
                for (std::size_t i = 0; i < block.size(); ++i)
                    sum[at + i % blockSize] += block[i];
            }
            EXPECT_EQ(crossover.GetLatency(), frequencies.empty() ? 0u : 255u);
            EXPECT_LT(LargestDifference(sum, Delayed(input, crossover.GetLatency())), 1e-6);
        }
    }
}

TEST(Crossover, EachToneLandsInItsBandWithoutDelay)
{
    const Signal tones[] = {Sine(3000, 200 / kRate), Sine(3000, 1000 / kRate), Sine(3000, 3000 / kRate)};
    Signal mix(3000);
    for (const Signal& tone : tones)
        std::ranges::transform(mix, tone, mix.begin(), std::plus());

    for (const std::uint32_t blockSize : {50, 1024})
    {
        Crossover crossover;
        Design(crossover, {500, 2000});
        crossover.Init(1, 8000, blockSize);
        std::vector<DSP::DataTail> bands(3, DSP::DataTail(1, 3000));
        const float* channel = mix.data();
        crossover.ProcessWhole(&channel, 3000, bands.data());
        // The 256 frames left out at either end are half a kernel, where it reaches past the
        // signal.
        for (int band = 0; band < 3; ++band)
            EXPECT_LT(LargestDifference({bands[band][0], bands[band][0] + 3000}, tones[band], 256, 3000 - 256), 1e-3);
    }
}

TEST(Crossover, PointerTablesAddressBandsAndChannels)
{
    Signal steady(600, 1);
    Signal silent(600);
    float* const input[] = {silent.data(), steady.data()};
    float out[2][2][601] = {};
    float* const rows[2][2] = {{out[0][0], out[0][1]}, {out[1][0], out[1][1]}};
    float* const* const table[] = {rows[0], rows[1]};
    Crossover crossover;
    crossover.Init(2, 8000, 64);
    Design(crossover, {1000});

    // The offset 1 makes index 600 the last frame written. A constant belongs to the lowest band,
    // so it appears at [channel 1][band 0] here and at [band 0][channel 1] in the second call,
    // which must also overwrite the 1 left in out[1][0].
    crossover.ProcessToChannelBands(input, 600, table, 1);
    EXPECT_NEAR(out[1][0][600], 1, 1e-3);
    EXPECT_EQ(out[0][1][600], 0);
    crossover.ProcessToBandChannels(input, 600, table, 1);
    EXPECT_NEAR(out[0][1][600], 1, 1e-3);
    EXPECT_EQ(out[1][0][600], 0);
}

TEST(Crossover, GentleEdgesAreRaisedCosinesInLogFrequency)
{
    Crossover crossover;
    Design(crossover, {500, 2000}, 0);
    EXPECT_NEAR(GainAt(crossover, 0, 250), 1, 0.02);
    EXPECT_NEAR(GainAt(crossover, 0, 500), 0.5, 0.02);
    // The edge at 500 Hz runs from 250 to 1000 Hz. Half an octave above its middle is 1.5 of 2
    // octaves, and (1 - cos(0.75 pi)) / 2 = 0.854.
    EXPECT_NEAR(GainAt(crossover, 1, 500 * std::numbers::sqrt2), 0.854, 0.02);
    EXPECT_NEAR(GainAt(crossover, 1, 1000), 1, 0.02);
    EXPECT_NEAR(GainAt(crossover, 1, 2000 * std::numbers::sqrt2), 0, 0.02);

    // An edge at 0 Hz leaves the lowest band nothing, so the constant part must go to the next
    // band.
    Design(crossover, {0, 2000});
    EXPECT_EQ(GainAt(crossover, 0, 0), 0);
    EXPECT_NEAR(GainAt(crossover, 1, 0), 1, 1e-3);
}

} // namespace
