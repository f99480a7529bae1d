/*
 * Renders regions of a recording through an element and compares the recording with what should
 * have changed. Studio ties the parts together: Render wraps the outlines into a region, and
 * ProcessSource then reads from the Recording, runs the Amplifier and writes back. Both fakes keep
 * a record, the element of its blocks and resets, the source of its accesses, progress and status
 * texts. Tests either demand exact frames or measure tones inside and outside the region. Any
 * access outside the 30000 frames of the source fails the running test.
 */
#include "DSP/Toolbox/Offline/OfflineRenderer.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/ElementDispatcher.h"
#include "DSP/Toolbox/Blocks/DataTail.h"
#include "DSP/Toolbox/Offline/RegionSource.h"
#include "DSP/Toolbox/Regions/Region.h"
#include "Support/Element/FakeElementHost.h"
#include "Support/Toolbox/Outlines.h"
#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

using namespace DSP;
using namespace Testing;

constexpr float kRate = 8000;
constexpr Extent kFullBand{0, kRate / 2};

/// A gain with latency, which it either declares or lets show in the frames that it reports.
class Amplifier : public ElementDispatcher<Amplifier>
{
public:
    explicit Amplifier(ElementHost& host) : ElementDispatcher(host, "Amplifier", kStereoLayout, kRate)
    {
        SetNumParams(this, 1, 0, 0);
        AddFloatParam({.name = "Gain", .defaultValue = 1, .member = &gain});
    }

    bool WritesOutput() const override { return writes; }
    // Counts the frames delivered by the latest block alone; without reportsCount the value stays
    // unset and the renderer has to go by the declared latency.
    checked_uint GetOutputFrameCount() const override { return reportsCount ? m_produced : checked_uint(); }

    float gain = 1;
    std::uint32_t latency = 0;
    bool reportsCount = false;
    bool writes = true;
    int resets = 0;
    std::vector<std::tuple<std::uint32_t, checked_uint, checked_uint>> blocks;

private:
    // Declares no latency when frames are reported, so that the renderer can learn of the delay
    // only from the missing frames.
    std::uint32_t OnGetLatency(std::uint32_t) override { return reportsCount ? 0 : latency; }
    void OnReset() override { ++resets; }

    // Every input frame enters the delay line with the gain already applied. With a latency of
    // 300, the first 300 frames come out as zeros and aren't counted in m_produced; frame 301
    // pushes out the first one.
    void ProcessBlock(std::uint32_t frames, float** channels) override
    {
        auto& [size, start, end] = blocks.emplace_back(frames, checked_uint(), checked_uint());
        GetPulledBlockInfo(&start, &end);
        m_produced = 0;
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            m_delay.emplace_back(channels[0][i] * gain, channels[1][i] * gain);
            channels[0][i] = channels[1][i] = 0;
            if (m_delay.size() <= latency)
                continue;
            std::tie(channels[0][i], channels[1][i]) = m_delay.front();
            m_delay.pop_front();
            ++m_produced;
        }
    }

    std::deque<std::pair<float, float>> m_delay;
    std::uint32_t m_produced = 0;
};

class Recording : public RegionSource
{
public:
    std::uint64_t GetLength() override { return audio[0].size(); }
    // The pair holds the first frame and a count, not an end.
    void GetRange(std::uint64_t& first, std::uint64_t& count) override { std::tie(first, count) = range; }
    std::shared_ptr<Region> GetRegion() override { return region; }
    void SetTail(std::uint32_t frames, bool) override { tail = frames; }
    bool IsCancelled() override { return cancelled; }
    void SetProgress(float value) override { progress.push_back(value); }
    void SetStatusText(const char* text) override { statuses.push_back(text); }

    bool Read(std::uint64_t position, std::uint32_t frames, float* const* channels) override
    {
        if (!Admit(position, frames))
            return false;
        for (const int channel : {0, 1})
            std::copy_n(&audio[channel][position], frames, channels[channel]);
        return true;
    }

    bool Write(std::uint64_t position, std::uint32_t frames, const float* const* channels) override
    {
        if (!Admit(position, frames))
            return false;
        for (const int channel : {0, 1})
            std::copy_n(channels[channel], frames, &audio[channel][position]);
        return true;
    }

    std::vector<Signal> audio{WhiteNoise(30000, 1), WhiteNoise(30000, 2)};
    std::pair<std::uint64_t, std::uint64_t> range{0, 1};
    std::shared_ptr<Region> region;
    bool cancelled = false;
    // Number of the access to refuse, counted from 0 over reads and writes together; -1 refuses
    // none.
    int failingAccess = -1;
    int accesses = 0;
    std::uint32_t tail = 0;
    std::vector<float> progress;
    std::vector<std::string> statuses;

private:
    bool Admit(std::uint64_t position, std::uint32_t frames)
    {
        // The position is tested first so that the subtraction can't wrap around.
        const bool inBounds = position < GetLength() && frames <= GetLength() - position;
        EXPECT_TRUE(inBounds) << frames << " frames at " << position;
        // An access out of bounds isn't counted, while a refused one is. Refusal comes before any
        // sample is copied.
        return inBounds && accesses++ != failingAccess;
    }
};

// The order of the members matters: the element is built on the host, and the original is copied
// from the source before any render changes it.
struct Studio
{
    FakeElementHost host;
    Amplifier element{host};
    Recording source;
    std::vector<Signal> original = source.audio;

    Studio() { OfflineRenderer::Install(); }

    // The blend time is in milliseconds: 10 make 80 frames at 8000 Hz.
    bool Render(const std::vector<EdgeLoop>& loops, float blendTime = 0)
    {
        source.region = std::make_shared<Region>(RegionOf(loops), blendTime);
        return element.ProcessSource(&source);
    }

    /// Mutes the region in tones of 500, 1500 and 3000 Hz.
    void MuteTones(const EdgeLoop& loop)
    {
        std::ranges::fill(source.audio[1], 0.0f);
        for (const double hertz : {500, 1500, 3000})
            std::ranges::transform(source.audio[1], Sine(30000, hertz / kRate), source.audio[1].begin(), std::plus());
        element.gain = 0;
        element.latency = 100;
        ASSERT_TRUE(Render({loop}, 10));
    }

    double Level(double hertz, std::size_t at) const
    {
        // 80 frames hold 5, 15 and 30 whole periods of the three tones, so none of them disturbs
        // the measurement of another.
        return AmplitudeAt(source.audio[1], hertz / kRate, at - 40, 80);
    }
};

TEST(OfflineRenderer, AnIdentityElementGivesBackTheSource)
{
    const EdgeLoop shapes[] = {
        Box({1000, 21000}, kFullBand),
        Box({1000, 21000}, {500, 2000}),
        Box({1000, 11000}, {1000, 1010}), // Its crossover is longer than a block, and its last block is short.
        Box({29990, 90000}, {500, 2000}),
        {{1000, 500}, {12000, 900}, {6000, 3000}, {1000, 500}},
        {{-500, -1e5}, {8000, 1e12}, {-500, 5000}, {-500, -1e5}},
    };
    for (const EdgeLoop& shape : shapes)
    {
        // 9001 frames of latency exceed a block of 8192, so a whole block passes before anything
        // comes out; 777 shows only in the reported counts.
        for (const auto& [latency, reportsCount] : {std::pair(0, false), {9001, false}, {777, true}})
        {
            SCOPED_TRACE(testing::Message() << "shape " << &shape - shapes << ", latency " << latency);
            Studio studio;
            studio.element.latency = latency;
            studio.element.reportsCount = reportsCount;
            ASSERT_TRUE(studio.Render({shape}, 20));
            // Without this check, a render that touched nothing would pass too.
            EXPECT_GE(studio.source.accesses, 2);
            for (const int channel : {0, 1})
                EXPECT_LT(LargestDifference(studio.source.audio[channel], studio.original[channel]), 1e-5);
        }
    }
}

TEST(OfflineRenderer, AMuteSilencesExactlyItsRectangle)
{
    Studio studio;
    studio.element.latency = 300;
    studio.host.audioRunning = true; // The change waits in the queue.
    studio.element.SetFloatParam(ParamSide::UI, 0, 0);
    ASSERT_TRUE(studio.Render({Box({1000, 10999}, kFullBand)}));

    // Both ends of the box belong to it: frames 1000 to 10999 are 10000 frames.
    for (Signal& channel : studio.original)
        std::fill_n(&channel[1000], 10000, 0.0f);
    EXPECT_EQ(studio.source.audio, studio.original);
    EXPECT_EQ(studio.source.tail, 32u);
    // The two blocks add up to 10300, the region plus 300 frames that flush out the latency. The
    // start is reported in the first block and the end in the second, at 10000 - 8192 = 1808.
    EXPECT_EQ(studio.element.blocks, (decltype(studio.element.blocks){{8192, 0, {}}, {2108, {}, 1808}}));
}

TEST(OfflineRenderer, BlendsStraddleTheEdgesExceptAtTheEndsOfTheSource)
{
    const auto gainAfterMuting = [](Extent time, float blendTime) {
        Studio studio;
        studio.element.gain = 0;
        std::ranges::fill(studio.source.audio[0], 1.0f);
        EXPECT_TRUE(studio.Render({Box(time, kFullBand)}, blendTime));
        return studio.source.audio[0];
    };

    // 8150 frames are muted. Each blend of 80 frames is centred on an edge, from 960 to 1039 and
    // from 9110 to 9189.
    const Signal gain = gainAfterMuting({1000, 9149}, 10);
    for (int step = 0; step < 80; ++step)
    {
        const double fade = (1 + std::cos(std::numbers::pi * (step + 0.5) / 80)) / 2;
        EXPECT_NEAR(gain[960 + step], fade, 1e-6);
        EXPECT_NEAR(gain[9189 - step], fade, 1e-6);
    }
    // 40 frames of each blend lie outside the region, and those 80 no longer have the exact value
    // 1.
    EXPECT_EQ(std::ranges::count(gain, 1.0f), 30000 - 8150 - 80);
    // At the very start and end of the source there is nothing to blend with, so all of it becomes
    // exactly zero.
    EXPECT_EQ(gainAfterMuting({0, 29999}, 10), Signal(30000));
    // The region has 160 frames, and a longer blend is cut to half of that, the 80 frames that 10
    // ms give.
    EXPECT_EQ(gainAfterMuting({1000, 1159}, 5000), gainAfterMuting({1000, 1159}, 10));
}

TEST(OfflineRenderer, ARectangleTakesOnlyItsBand)
{
    Studio studio;
    studio.MuteTones(Box({5000, 20000}, {1000, 2000}));
    EXPECT_NEAR(studio.Level(500, 12000), 1, 1e-3);
    EXPECT_NEAR(studio.Level(1500, 12000), 0, 1e-3);
    EXPECT_NEAR(studio.Level(3000, 12000), 1, 1e-3);
    // The window covers frames 4860 to 4939 and so ends before the blend begins at 4960.
    EXPECT_NEAR(studio.Level(1500, 4900), 1, 1e-3);
}

TEST(OfflineRenderer, AMaskFollowsItsOutline)
{
    // An L that holds 1500 Hz from frame 5000 to 20000, and everything above from 10000.
    Studio studio;
    studio.MuteTones(
        {{5000, 1000}, {20000, 1000}, {20000, 9000}, {10000, 9000}, {10000, 2000}, {5000, 2000}, {5000, 1000}});
    // Two points lie on either side of the step at 10000, where 3000 Hz enters the outline; the
    // other tones must not react to it.
    for (const std::size_t at : {6000, 9500, 10500, 19000})
    {
        EXPECT_NEAR(studio.Level(500, at), 1, 0.01);
        EXPECT_NEAR(studio.Level(1500, at), 0, 0.01);
        EXPECT_NEAR(studio.Level(3000, at), at < 10000 ? 1 : 0, 0.01);
    }
    // The step is half done within one column of the mask, 16 frames, of the corner.
    EXPECT_GT(studio.Level(3000, 10000 - 16), 0.5);
    EXPECT_LT(studio.Level(3000, 10000 + 16), 0.5);
}

TEST(OfflineRenderer, DistantPolysAreRenderedApart)
{
    Studio apart;
    // The boxes leave exactly 16000 frames between them, 1000 to 16999, and are given in reverse
    // order.
    ASSERT_TRUE(apart.Render({Box({17000, 19999}, kFullBand), Box({0, 999}, kFullBand)}));
    EXPECT_EQ(apart.source.statuses,
              (std::vector<std::string>{"Running Amplifier (region 1/2)", "Running Amplifier (region 2/2)"}));
    // The earlier box comes first: its 1000 of 4000 frames bring the progress to 0.25, where the
    // second one continues. A single reset serves both.
    EXPECT_EQ(apart.source.progress, (Signal{0, 0.25, 0.25, 1}));
    EXPECT_EQ(apart.element.resets, 1);

    Studio together;
    // One frame less between the boxes joins them into one render, which then needs a crossover
    // although both boxes span the full band.
    ASSERT_TRUE(together.Render({Box({16999, 19999}, kFullBand), Box({0, 999}, kFullBand)}));
    EXPECT_EQ(together.source.statuses, (std::vector<std::string>{"Initializing crossover", "Running Amplifier"}));
    EXPECT_TRUE(std::ranges::is_sorted(together.source.progress));
}

TEST(OfflineRenderer, AnyFailedReadOrWriteFailsTheRender)
{
    constexpr int kFadesBlockAndWrite = 4;
    for (int access = 0; access <= kFadesBlockAndWrite; ++access)
    {
        Studio studio;
        studio.source.failingAccess = access;
        // Accesses 0 to 3 take place in this render, and refusing any of them must make it fail.
        // Number 4 is never reached, so the last round succeeds.
        EXPECT_EQ(studio.Render({Box({1000, 2000}, kFullBand)}, 10), access == kFadesBlockAndWrite);
    }
}

TEST(OfflineRenderer, LeavesTheSourceAloneWhenThereIsNothingToWrite)
{
    Studio studio;
    studio.element.gain = 0;
    const EdgeLoop box = Box({1000, 2000}, {0, 100});
    // No outline at all is a failure, while outlines that miss the source count as done. The 800
    // frames of blend around frame 30000 must not reach back into the source either.
    EXPECT_FALSE(studio.Render({}));
    EXPECT_TRUE(studio.Render({Box({30000, 50000}, kFullBand)}, 100));
    EXPECT_TRUE(studio.Render({Box({-500, -100}, kFullBand)}));

    studio.source.cancelled = true;
    EXPECT_FALSE(studio.Render({box}));
    studio.source.cancelled = false;
    // An empty range is a success with nothing to do, unlike the cancelled render above.
    studio.source.range = {0, 0};
    EXPECT_TRUE(studio.Render({box}));
    EXPECT_TRUE(studio.element.blocks.empty());

    studio.source.range = {0, 1};
    studio.element.writes = false;
    EXPECT_TRUE(studio.Render({box}, 10));
    // An element that only listens gets the 1001 frames of the box in one block, with neither
    // blend nor crossover adding any.
    EXPECT_EQ(studio.element.blocks, (decltype(studio.element.blocks){{1001, 0, 1001}}));

    studio.element.writes = studio.element.reportsCount = true;
    // The delay line never grows beyond this latency, so each block reports 0 frames, and the
    // renderer must give up instead of feeding it for ever.
    studio.element.latency = UINT32_MAX;
    EXPECT_FALSE(studio.Render({box})) << "an element that never delivers";
    EXPECT_EQ(studio.source.audio, studio.original);
}

TEST(OfflineRenderer, SpansKeepTheirMarginsInPlaceAtTheEndsOfTheSource)
{
    Studio studio;
    studio.source.audio = {Signal(5), {1, 2, 3, 4, 5}};
    studio.source.range = {1, 3};
    DataTail span;
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    ASSERT_TRUE(studio.element.ReadSourceSpan(3, &span, &studio.source, &first, &count));
    // The range is frames 1 to 3, so a margin of 3 asks for frames -2 to 6. Those outside the
    // source read as zeros but keep their places, which leaves frame 1 at index 3.
    EXPECT_EQ(Signal(span[1], span[1] + span.GetSize()), (Signal{0, 0, 1, 2, 3, 4, 5, 0, 0}));

    float* swapped[] = {span[1], span[0]};
    // Writing takes the same layout back and skips the margin frames that lie outside the source.
    ASSERT_TRUE(studio.element.WriteSourceSpan(first, count, 3, swapped, &studio.source));
    EXPECT_EQ(studio.source.audio, (std::vector<Signal>{{1, 2, 3, 4, 5}, Signal(5)}));
}

} // namespace
