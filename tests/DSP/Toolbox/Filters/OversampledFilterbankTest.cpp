/*
 * Runs noise through analysis and synthesis with untouched spectra and expects the input back,
 * late by the window length minus one hop. Analyze fills the spectra that Synthesize then reads,
 * block by block, and Reset must clear what both remember. A second test checks the sizes and band
 * edges derived from a time span and a sample rate.
 */
#include "DSP/Toolbox/Filters/OversampledFilterbank.h"

#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

namespace
{

using namespace DSP;
using namespace Testing;

TEST(OversampledFilterbank, UnchangedSpectraGiveBackTheDelayedInput)
{
    struct Case
    {
        OversampledFilterbank::Framing framing;
        // A block is this many hops, which gives 32 to 512 frames here: no more than the 512
        // announced to SetFormat, and a divisor of the 2048 frames streamed.
        std::uint32_t hopsPerBlock;
        double tolerance = 1e-5;
    };
    const Case cases[] = {
        {{.fftSize = 256, .hop = 32, .shape = FilterbankShape::kHann}, 1},
        {{.fftSize = 256, .hop = 32, .shape = FilterbankShape::kBlackman}, 16},
        {{.fftSize = 256, .hop = 128, .shape = 12}, 2},
        {{.fftSize = 256, .hop = 16, .windowLength = 128, .shape = FilterbankShape::kHann}, 4},
        {{.fftSize = 256, .hop = 32, .shape = FilterbankShape::kSinc}, 4, 1e-3},
    };
    for (const auto& [framing, hopsPerBlock, tolerance] : cases)
    {
        OversampledFilterbank bank;
        bank.Configure(framing);
        bank.SetFormat(2, 44100, 512);
        const Signal left = WhiteNoise(2048, 1);
        const Signal right = WhiteNoise(2048, 2);
        const float* const input[] = {left.data(), right.data()};
        // The two extra values give room for the offset 2 passed to the calls in the loop, which
        // shows that spectra may start anywhere in their buffers.
        DataTail spectra(2, hopsPerBlock * bank.GetSpectrumSize() + 2);
        // Starting from 9 instead of 0 shows up a synthesis that adds to its output rather than
        // replacing it.
        Signal outLeft(2048, 9);
        Signal outRight(2048, 9);
        float* const output[] = {outLeft.data(), outRight.data()};

        // One hop goes through before Reset, so any history that survived it would spoil the
        // comparison.
        bank.Analyze(input, framing.hop, spectra.Pointers());
        bank.Synthesize(output, framing.hop, spectra.Pointers());
        bank.Reset();
        for (std::uint32_t at = 0, block = hopsPerBlock * framing.hop; at < 2048; at += block)
        {
            bank.Analyze(input, block, spectra.Pointers(), at, 2);
            bank.Synthesize(output, block, spectra.Pointers(), at, 2);
        }
        // Without a window length of its own, the window spans the whole transform: 256 - 32 = 224
        // frames, against 128 - 16 = 112 for the short window.
        const std::uint32_t latency = framing.windowLength.ValueOr(256) - framing.hop;
        EXPECT_EQ(bank.GetLatency(), latency);
        EXPECT_LT(LargestDifference(outLeft, Delayed(left, latency)), tolerance) << framing.shape;
        EXPECT_LT(LargestDifference(outRight, Delayed(right, latency)), tolerance) << framing.shape;
    }
}

TEST(OversampledFilterbank, SizeAndBandsFollowTheTimeSpan)
{
    const OversampledFilterbank::Resolution resolution{
        .overlap = 8, .timeSpan = 0.01f, .shape = FilterbankShape::kHann};
    OversampledFilterbank bank;
    bank.SetFormat(1, 44100, 512);
    bank.SetResolution(resolution);
    // 0.01 s at 44100 Hz is 441 frames, taken up to the power of two 512. An overlap of 8 makes
    // the hop 64, and 512 - 64 = 448.
    EXPECT_EQ(bank.GetFFTSize(), 512u);
    EXPECT_EQ(bank.GetLatency(), 448u);
    EXPECT_EQ(OversampledFilterbank::LatencyFor(resolution, 44100), 448u);

    bank.Configure({.fftSize = 8, .hop = 1, .shape = FilterbankShape::kHann});
    bank.SetFormat(1, 8000, 512);
    // The bins lie 1000 Hz apart and meet halfway; the first and last are cut off at 0 and at 4000
    // Hz, half the sample rate.
    EXPECT_TRUE(std::ranges::equal(bank.GetLowerEdges(), Signal{0, 500, 1500, 2500, 3500}));
    EXPECT_TRUE(std::ranges::equal(bank.GetUpperEdges(), Signal{500, 1500, 2500, 3500, 4000}));
}

} // namespace
