/*
 * Checks how an element cuts, regroups and delays audio on its way to ProcessBlock. Inverter logs
 * the block sizes it receives and flips the sign of its input, so a test can tell from the output
 * which input sample it came from. Other tests follow side chains, published items, format changes
 * and stream markers through the same Process call. ReblockBuffer and the layout codes are also
 * tested directly.
 */
#include "DSP/Element/ElementImpl.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/ElementDispatcher.h"
#include "DSP/Element/ReblockBuffer.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

#include <numeric>

namespace DSP
{
namespace
{

/// Negates its first channel, copies it to the side chain's output, and publishes each block's first sample as item 0.
class Inverter : public ElementDispatcher<Inverter>
{
public:
    explicit Inverter(ElementHost& host, ExtraBuses buses = {})
        : ElementDispatcher(host, "Inverter", kMonoLayout, 48000.0f, buses)
    {
        // Room for 100 blocks keeps the log from allocating while a test counts heap calls.
        blocks.reserve(100);
    }

    using ElementImpl::AddChild;
    using ElementImpl::EnableItem;
    using ElementImpl::InitItems;

    bool SupportsFormatChange() const override { return changesFormat; }
    float** GetSideChainInputs() override { return sideInputs; }
    float** GetSideChainOutputs() override { return sideOutputs; }

    void ProcessBlock(std::uint32_t frames, float** channels) override
    {
        blocks.push_back(frames);
        // The value is taken before the loop below, which may overwrite the input in place, so
        // items hold the sample with its original sign.
        AddItemValue(channels[0][0], 0);
        GetPulledBlockInfo(&markers.start, &markers.end);

        // Null means that the result goes back into the input buffers. Otherwise index 0 is the
        // main output, and index 1 is the side chain's, next to the mono main channel.
        float** outputs = GetCurrentBlockOutputs();
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            (outputs ? outputs : channels)[0][i] = -channels[0][i];
            if (outputs)
                outputs[1][i] = channels[1][i];
        }
    }

    std::vector<std::uint32_t> blocks;
    OfflineBlockInfo markers;
    bool changesFormat = false;
    float** sideInputs = nullptr;
    float** sideOutputs = nullptr;
};

std::vector<float> Ramp(std::size_t length)
{
    std::vector<float> ramp(length);
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    return ramp;
}

struct Elements : testing::Test
{
    // The address of the single pointer serves as the channel array, so this helper suits mono
    // elements.
    static void Process(Element& element, float* samples, std::uint32_t frames) { element.Process(frames, &samples); }

    Testing::FakeElementHost host;
    Inverter inverter{host};
};

TEST_F(Elements, LongBlocksAreCutAndProcessedInPlace)
{
    std::vector<float> samples = Ramp(20000);
    Process(inverter, samples.data(), 20000);
    // Blocks are limited to 8192 frames, and 20000 - 2 * 8192 leaves 3616.
    EXPECT_EQ(inverter.blocks, (std::vector<std::uint32_t>{8192, 8192, 3616}));
    EXPECT_EQ(samples.back(), -20000.0f);
}

TEST_F(Elements, ReblockingDelaysByOneFrameLessThanTheBlockWhateverTheHostSends)
{
    inverter.SetReblockSize(256);
    ASSERT_EQ(inverter.GetBlockingLatency(), 255u);
    std::vector<float> samples = Ramp(10000);

    // Counting starts after SetReblockSize, so the buffers must already have room for the largest
    // call below, 8192 frames.
    const Testing::HeapCallCounter heap;
    std::uint32_t done = 0;
    for (const std::uint32_t frames : {64, 64, 64, 64, 1, 1000, 255, 256, 8192, 40})
    {
        Process(inverter, samples.data() + done, frames);
        done += frames;
    }
    EXPECT_EQ(heap.Count(), 0u);

    // The calls add up to 10000 frames, which fill 39 blocks of 256 and leave 16 frames waiting.
    EXPECT_EQ(inverter.blocks, std::vector<std::uint32_t>(39, 256));
    // The first 255 outputs are silence. Output 255 is then the first input, 1, negated: 254 - 255
    // = -1.
    for (std::uint32_t i = 0; i < done; ++i)
        ASSERT_EQ(samples[i], i < 255 ? 0.0f : 254.0f - i) << i;
}

TEST_F(Elements, SideChainsShareTheLatencyAndMayBeAbsent)
{
    for (const std::uint32_t blockSize : {0, 4})
    {
        Inverter element(host, {.inputs = 1, .outputs = 1});
        element.SetReblockSize(blockSize);
        std::vector<float> main = Ramp(10), key(10, 7.0f), keyOut(10);
        Process(element, main.data(), 10);
        // Block size 4 delays by 3 frames, so the last output is the seventh input negated, 3 - 10
        // = -7. Without reblocking it is -10.
        EXPECT_EQ(main.back(), element.GetBlockingLatency() - 10.0f);

        float* sideInput = key.data();
        float* sideOutput = keyOut.data();
        element.sideInputs = &sideInput;
        element.sideOutputs = &sideOutput;
        // Reset drops the frames held from the first pass, so the key's delay starts afresh and 7
        // of its 10 samples come out at block size 4.
        element.Reset();
        Process(element, main.data(), 10);
        EXPECT_EQ(std::ranges::count(keyOut, 7.0f), 10 - element.GetBlockingLatency());
    }
}

TEST_F(Elements, ItemsAreNumberedThroughTheChildren)
{
    Inverter child(host);
    inverter.InitItems(1);
    inverter.AddChild(child);
    // The child gets its items after it was added, and the parent must still count them: item 0 is
    // its own, and items 1 and 2 are the child's.
    child.InitItems(2);
    child.EnableItem(0, "First sample");
    std::vector<float> samples = Ramp(9000);
    Process(child, samples.data(), 9000);

    ASSERT_EQ(inverter.GetNumItems(), 3u);
    std::uint32_t count = 0;
    const float* data = inverter.GetItemData(1, &count);
    // The 9000 frames are processed as 8192 and 808, so the two blocks begin with samples 1 and
    // 8193.
    EXPECT_EQ(std::vector(data, data + count), (std::vector{1.0f, 8193.0f}));
    char name[6];
    inverter.GetItemName(1, sizeof name, name);
    EXPECT_STREQ(name, "First");
    // Items 0 and 2 exist but were not enabled, and item 3 is past the end.
    for (const std::uint32_t disabledOrMissing : {0, 2, 3})
        EXPECT_EQ(inverter.GetItemData(disabledOrMissing, &count), nullptr);
}

TEST_F(Elements, OnlyAWillingElementChangesFormatAndItKeepsItsBlockSize)
{
    inverter.SetReblockSize(16);
    // The element does not support format changes yet, so this request is ignored without an
    // error.
    inverter.SetFormat(96000.0f, kStereoLayout);
    EXPECT_EQ(inverter.GetNumChannels(), 1u);

    inverter.changesFormat = true;
    inverter.SetFormat(96000.0f, kStereoLayout);
    EXPECT_EQ(inverter.GetNumChannels(), 2u);
    EXPECT_EQ(inverter.GetSamplePeriod(), 1.0f / 96000.0f);
    EXPECT_EQ(inverter.GetReblockSize(), 16u);
}

TEST_F(Elements, MarkersComeFromTheHostAndGoWithReset)
{
    float sample = 0.0f;
    host.wholeStream = true;
    Process(inverter, &sample, 1);
    EXPECT_TRUE(inverter.markers.start.IsValid() && inverter.markers.end.IsValid());

    host.wholeStream = false;
    // Reset is needed here to drop the markers that came with the whole stream.
    inverter.Reset();
    Process(inverter, &sample, 1);
    EXPECT_FALSE(inverter.markers.start.IsValid() || inverter.markers.end.IsValid());
}

TEST(ReblockBuffer, MarkersMoveWithTheAudioAndANullChannelStaysNull)
{
    ReblockBuffer buffer(2, 2, 0);
    buffer.SetBlockSize(16);
    std::vector<float> samples(40);
    float* channels[] = {samples.data(), nullptr};
    buffer.Feed(4, channels, nullptr, nullptr, {});
    buffer.Finish(true);

    // Four frames are still held from the first feed, so start 6 becomes 10 in the first block.
    // The 44 frames fill two blocks of 16, and the remaining 12 are too few for a third Pull.
    buffer.Feed(40, channels, nullptr, nullptr, {.start = 6u, .end = 12u});
    std::uint32_t frames = 0;
    float* block[2];
    OfflineBlockInfo markers;
    ASSERT_TRUE(buffer.Pull(frames, block, nullptr, markers, nullptr));
    EXPECT_EQ(block[1], nullptr);
    EXPECT_TRUE(markers.start == checked_uint(10) && !markers.end.IsValid());
    ASSERT_TRUE(buffer.Pull(frames, block, nullptr, markers, nullptr));
    EXPECT_TRUE(!markers.start.IsValid() && markers.end == checked_uint(6));
    EXPECT_FALSE(buffer.Pull(frames, block, nullptr, markers, nullptr));
}

TEST(ChannelLayout, CodesGiveTheirChannelCounts)
{
    // Codes without a layout, such as 2, 4 and 29, give 0 channels.
    for (const auto& [layout, channels] :
         {std::pair{0u, 1u}, {1, 2}, {2, 0}, {3, 4}, {4, 0}, {5, 6}, {6, 8}, {7, 3}, {28, 24}, {29, 0}})
        EXPECT_EQ(ChannelCountOfLayout(layout), channels) << layout;
}

} // namespace
} // namespace DSP
