/*
 * Compares a partitioned convolver with the plain convolution sum, for kernels from 1 to 100000
 * taps. Load sets one kernel row, Stream runs a signal through in place, and ExpectConvolution
 * checks the result without allowing any latency. The remaining tests cover the split into levels,
 * the clearing of history, blocks of changing size, several channels, and two convolvers that
 * share input spectra.
 */
#include "DSP/Toolbox/Filters/PartConv.h"

#include "Support/Common/HeapCallCounter.h"
#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

namespace
{

using namespace Testing;

void Load(PartConv& convolver, const Signal& kernel)
{
    const float* row = kernel.data();
    convolver.SetKernel(&row, static_cast<std::uint32_t>(kernel.size()), 1);
}

// Works on its own copy of the signal. Just whole blocks are processed, so frames left over at the
// end would come back unfiltered; callers pass a multiple of blockSize.
Signal Stream(PartConv& convolver, Signal signal, std::uint32_t blockSize)
{
    for (float* block = signal.data(); block + blockSize <= signal.data() + signal.size(); block += blockSize)
        convolver.Process(&block, blockSize, nullptr);
    return signal;
}

/// Checks all of a short output, and an irregular spread of a long one, against the convolution sum.
void ExpectConvolution(const Signal& output, const Signal& input, const Signal& kernel)
{
    // The | applies last and keeps the step odd, so that it can't stay in line with blocks whose
    // size is a power of two. For 5001 taps and 6401 frames the quotient is 8 and the step 9;
    // short cases get 0 | 1 = 1, which checks every frame.
    const std::size_t step = input.size() * kernel.size() / 4000000 | 1;
    // Rounding errors of a sum of noise grow about with the square root of its number of terms.
    const double tolerance = 1e-5 * std::sqrt(kernel.size());
    const float* samples = input.data();
    const float* taps = kernel.data();
    for (std::size_t frame = 0; frame < input.size(); frame += step)
    {
        double sum = 0;
        for (std::size_t tap = 0, end = std::min(frame + 1, kernel.size()); tap < end; ++tap)
            sum += taps[tap] * samples[frame - tap];
        ASSERT_NEAR(output[frame], sum, tolerance) << "frame " << frame;
    }
}

TEST(PartConv, EqualsDirectConvolutionWithoutLatency)
{
    const std::pair<std::uint32_t, std::uint32_t> tapsAndBlocks[] = {
        {1, 1},       {1, 64},       {2, 1},        {63, 64},     {64, 64},     {65, 64},   {256, 64},
        {257, 64},    {576, 64},     {577, 64},     {700, 1},     {1000, 3},    {5001, 37}, {8192, 256},
        {9000, 2048}, {20001, 2049}, {100000, 441}, {100000, 64}, {99999, 8192}};
    for (const auto& [taps, blockSize] : tapsAndBlocks)
    {
        SCOPED_TRACE(testing::Message() << taps << " taps, blocks of " << blockSize);
        const Signal kernel = WhiteNoise(taps, 2);
        // A quarter more than the kernel, plus about five blocks, lets even the last tap meet real
        // input.
        const Signal input = WhiteNoise((taps * 5 / 4 / blockSize + 5) * blockSize);
        PartConv convolver;
        convolver.Init(1, 44100, blockSize);
        Load(convolver, kernel);
        ExpectConvolution(Stream(convolver, input, blockSize), input, kernel);
    }
}

TEST(PartConv, LevelsDoubleTheirBlockSize)
{
    PartConv convolver;
    // The kernel is set before Init here, so the levels must be laid out for the block size that
    // arrives later.
    Load(convolver, Signal(8192));
    convolver.Init(1, 44100, 256);

    using Level = std::array<std::uint32_t, 4>;
    std::vector<Level> levels;
    for (const PartConv* level = &convolver; level; level = level->GetChild())
    {
        const PartConv::Layout& layout = level->GetLayout();
        levels.push_back({level->GetMaxBlockSize(), layout.headLength, layout.partitionCount, layout.fftLength});
    }
    // The head lengths add up to the kernel: 256 + 512 + 2048 + 5376 = 8192. Each transform is
    // twice the level's block size, and the last of the three partitions of 2048 is only partly
    // filled.
    EXPECT_EQ(levels, (std::vector<Level>{
                          {256, 256, 1, 512}, {512, 512, 1, 1024}, {1024, 2048, 2, 2048}, {2048, 5376, 3, 4096}}));
    EXPECT_EQ(convolver.FindDeepest(), 3u);
}

TEST(PartConv, StartsFromSilenceAfterAResetOrANewBlockSize)
{
    const Signal kernel = WhiteNoise(900, 2);
    const Signal input = WhiteNoise(1920);
    PartConv convolver;
    convolver.Init(1, 44100, 16);
    // The second Load must replace this kernel completely.
    Load(convolver, WhiteNoise(900, 3));
    Load(convolver, kernel);

    // 7, 16 and 43 blocks stop the stream at different points within the larger blocks of deeper
    // levels, so Reset must also clear half-collected input.
    for (const std::size_t framesBefore : {16 * 7, 16 * 16, 16 * 43})
    {
        Stream(convolver, WhiteNoise(framesBefore), 16);
        convolver.Reset();
        ExpectConvolution(Stream(convolver, input, 16), input, kernel);
    }
    // No Reset comes before this call: going from blocks of 16 to blocks of 12 has to clear the
    // history by itself.
    ExpectConvolution(Stream(convolver, input, 12), input, kernel);
}

TEST(PartConv, OnePartitionTakesBlocksOfAnySize)
{
    const Signal kernel = WhiteNoise(100, 2);
    const Signal input = WhiteNoise(1000);
    // Without uniform partitions and children, a change of block size must carry the history on
    // instead of clearing it.
    PartConv convolver({.allowUniform = false, .allowChild = false});
    convolver.Init(1, 44100, 500);
    Load(convolver, kernel);

    Signal output = input;
    float* block = output.data();
    // The sizes add up to the 1000 input frames; the empty block must change nothing.
    for (const std::uint32_t frames : {7, 0, 500, 93, 400})
    {
        convolver.Process(&block, frames, nullptr);
        block += frames;
    }
    ExpectConvolution(output, input, kernel);
}

TEST(PartConv, ChannelsUseTheirOwnRowsWithoutAllocating)
{
    const Signal first = WhiteNoise(300, 2);
    const Signal last = WhiteNoise(300, 3);
    const float* const rows[] = {first.data(), last.data()};
    PartConv convolver;
    convolver.Init(3, 44100, 8);
    convolver.SetKernel(rows, 300, 2);

    const Signal input = WhiteNoise(800);
    std::vector<Signal> channels(3, input);
    // Counting starts after all buffers exist, so just the calls to Process are measured.
    const HeapCallCounter heap;
    for (std::size_t at = 0; at < input.size(); at += 8)
    {
        float* const block[] = {&channels[0][at], &channels[1][at], &channels[2][at]};
        // An empty call ahead of each real one must leave the stream where it was.
        convolver.Process(block, 0, nullptr);
        convolver.Process(block, 8, nullptr);
    }
    EXPECT_EQ(heap.Count(), 0u);
    ExpectConvolution(channels[0], input, first);
    ExpectConvolution(channels[1], input, last);
    // There are two rows for three channels, so the third channel uses the last row again.
    ExpectConvolution(channels[2], input, last);
}

TEST(PartConv, ASharerWorksFromTheKeepersSpectra)
{
    const Signal kernel = WhiteNoise(20, 2);
    PartConv keeper;
    PartConv sharer;
    keeper.SetKeepSpectra(true);
    sharer.ShareSpectraOf(&keeper);
    for (PartConv* convolver : {&keeper, &sharer})
    {
        convolver->Init(1, 44100, 256);
        // The keeper gets an all-zero kernel and the sharer the real one, so neither can produce
        // the expected result from its own data alone.
        Load(*convolver, convolver == &sharer ? kernel : Signal(20));
    }

    const Signal input = WhiteNoise(256);
    Stream(keeper, input, 256);
    // The sharer's own input is silence. Its output can match only if it multiplies its kernel
    // with the spectra of the keeper, which therefore must process the block first.
    ExpectConvolution(Stream(sharer, Signal(256), 256), input, kernel);
}

} // namespace
