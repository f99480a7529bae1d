#include "DSP/Fractavo/Engine/Playback/XA_FV_MicroProcessor.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Support/Effects/EffectRig.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace DSP::Fractavo
{
namespace
{

// At 48 kHz and 120 BPM a bar is 96000 samples.
constexpr std::uint32_t kBar = 96000;
constexpr std::uint32_t kRepeat = 6000;
const std::uint32_t kFade = DeclickLength(48000.0f);

/// A gesture that plays repeats of one length, each from the slice that the test gives its channel.
class FakeGesture final : public MicroHost
{
public:
    checked_float GetProgress(std::uint32_t, std::uint32_t) override { return 0.5f; }
    bool IsProgressOverridden() const override { return false; }
    float GetTempo() const override { return 120.0f; }

    double CurrentRepeatLength(std::uint32_t) override { return kRepeat; }
    RepeatEvent* PushRepeatEvent(const RepeatEvent& event) override { return timers[event.channel].Push(event); }
    Slice ChooseSliceStart(std::uint32_t channel) const override { return slices[channel]; }
    bool JumpsTogether() const override { return together; }
    void PassOverSliceStart(std::uint32_t) override {}
    NoteValue GetGestureLength() const override { return {NoteValue::Bar}; }
    bool IsGesturing(std::uint32_t) const override { return true; }
    bool IsReversed(std::uint32_t) const override { return false; }

    std::array<RepeatTimer, 2> timers;
    std::array<Slice, 2> slices;
    bool together = false;
};

/// Counts the repeats that took up the edits held for them; nothing else may be asked of the engine.
class CountingHost final : public GestureHost
{
public:
    CountingHost(const ElementImpl& parent, ProgressMaster& progress) : m_dry(parent, progress) {}

    GestureEvent* ScheduleEvent(const GestureEvent&) override
    {
        ADD_FAILURE() << "the micro processor schedules no gesture event";
        return nullptr;
    }
    void TriggerSlot(std::uint32_t) override { ADD_FAILURE() << "the micro processor loads no slot"; }
    XA_FV_Dry& GetDry() override { return m_dry; }
    void ApplyQueuedGestureParams() override { ++paramsApplied; }

    std::uint32_t paramsApplied = 0;

private:
    XA_FV_Dry m_dry;
};

/// A micro processor over a bar whose every sample holds its own index, with a fake gesture above it. The bar is
/// written as the engine writes it while repeats play, so a read just ahead of its last write hears what that write
/// replaced: the silence that was there before.
struct LoneMicro
{
    LoneMicro()
        : rig(48000.0f), host(rig.parent, rig.progress), buffers(2, 48000.0f), micro(rig.parent, gesture, host, buffers)
    {
        buffers.SetLength(0, kBar);
        std::vector<float> ramp(XA_FV_Buffer::kMaxWriteFrames);
        for (std::uint32_t at = 0; at < kBar; at += XA_FV_Buffer::kMaxWriteFrames)
        {
            const std::uint32_t count = std::min(XA_FV_Buffer::kMaxWriteFrames, kBar - at);
            for (std::uint32_t i = 0; i < count; ++i)
                ramp[i] = static_cast<float>(at + i);
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                buffers.Write({ramp.data(), count}, at, channel, ReadFollows::Yes);
        }
    }

    /// One whole repeat, in segments as the engine cuts them, with the channel's timer counting it down.
    std::vector<float> PlayRepeat(std::uint32_t channel)
    {
        micro.NewRepeat(channel);
        std::vector<float> out(kRepeat);
        Play(out, channel);
        return out;
    }

    void Play(std::span<float> out, std::uint32_t channel)
    {
        for (std::size_t at = 0; at < out.size(); at += kMaxChunkFrames)
        {
            const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(kMaxChunkFrames, out.size() - at));
            micro.Process(&out[at], frames, channel, 0);
            gesture.timers[channel].Advance(frames);
        }
    }

    Testing::EffectRig rig;
    FakeGesture gesture;
    CountingHost host;
    XA_FV_BufferList buffers;
    XA_FV_MicroProcessor micro;
};

// `first` is the bar's sample that the repeat begins on, `step` the way it reads. Between its fades the repeat is the
// slice itself, sample for sample; over them it rises from silence and falls back to it, never above the slice.
void ExpectSliceWithDeclickedEdges(const std::vector<float>& out, float first, float step)
{
    ASSERT_EQ(out.size(), kRepeat);
    for (std::uint32_t i = kFade; i < kRepeat - kFade; ++i)
        ASSERT_EQ(out[i], first + step * static_cast<float>(i)) << i;

    EXPECT_EQ(out[0], 0.0f);
    for (std::uint32_t i = 1; i < kFade; ++i)
    {
        const float gain = out[i] / (first + step * static_cast<float>(i));
        ASSERT_GT(gain, out[i - 1] / (first + step * static_cast<float>(i - 1))) << i;
        ASSERT_LT(gain, 1.0f) << i;
    }
    for (std::uint32_t i = kRepeat - kFade + 1; i < kRepeat; ++i)
    {
        const float gain = out[i] / (first + step * static_cast<float>(i));
        ASSERT_LT(gain, out[i - 1] / (first + step * static_cast<float>(i - 1))) << i;
        ASSERT_GT(gain, 0.0f) << i;
    }
    EXPECT_LT(out[kRepeat - 1] / (first + step * static_cast<float>(kRepeat - 1)), 1e-6f);
}

TEST(MicroProcessor, PlaysEachRepeatFromItsSliceWithDeclickedEdges)
{
    struct Case
    {
        Slice slice;
        float first;
        float step;
    };
    // A slice that counts from the bar's end, and one read backwards, which begins on the slice's last sample.
    const Case cases[] = {{{24000.0, Direction::Forward}, 23999.0f, 1.0f},
                          {{-24000.0, Direction::Forward}, 71999.0f, 1.0f},
                          {{24000.0, Direction::Backward}, 29999.0f, -1.0f}};
    for (const Case& c : cases)
    {
        LoneMicro lone;
        lone.gesture.slices[0] = c.slice;
        SCOPED_TRACE(c.first);
        ExpectSliceWithDeclickedEdges(lone.PlayRepeat(0), c.first, c.step);
        EXPECT_EQ(lone.micro.GetLastRepeatLength().Value(), static_cast<float>(kRepeat));
    }
}

// Where the gesture begins its length anew in the last samples of a repeat, that repeat plays on under the next one and
// ends as it would have: the gate that was closing it does not open again under the next one's.
TEST(MicroProcessor, ARepeatThatANewCyclePlaysUnderFallsOnAsItsGateClosed)
{
    LoneMicro lone;
    lone.gesture.slices[0] = Slice{24000.0};
    constexpr std::uint32_t kLeftOfIt = 10; // within the gate's softened end
    std::vector<float> out(kRepeat + kMaxChunkFrames);
    lone.micro.NewRepeat(0);
    lone.Play(std::span(out).first(kRepeat - kLeftOfIt), 0);

    // The next one reads from the bar's start, where the samples are small beside the cut repeat's.
    lone.micro.FadeOutUnderTheNext(0);
    lone.gesture.slices[0] = Slice{0.0};
    lone.micro.NewRepeat(0);
    lone.Play(std::span(out).subspan(kRepeat - kLeftOfIt), 0);

    for (std::uint32_t i = kRepeat - kLeftOfIt - 3; i < kRepeat; ++i)
        ASSERT_LT(out[i], out[i - 1]) << i;
    EXPECT_LT(out[kRepeat - 1], 0.01f * out[kRepeat - kLeftOfIt - 1]);
}

// Each repeat takes up the edits that waited for it, once; jumping together, the right channel plays the left one's
// slice and not the one chosen for it.
TEST(MicroProcessor, EachRepeatAppliesTheHeldEditsAndTheRightChannelMayFollowTheLeft)
{
    for (const bool together : {false, true})
    {
        LoneMicro lone;
        lone.gesture.together = together;
        lone.gesture.slices = {Slice{12000.0}, Slice{48000.0}};
        lone.PlayRepeat(0);
        ExpectSliceWithDeclickedEdges(lone.PlayRepeat(1), together ? 11999.0f : 47999.0f, 1.0f);
        EXPECT_EQ(lone.host.paramsApplied, 2u);
    }
}

// A repeat that begins where the capture writes plays the input as it comes. Where the host moves its song position on
// or back by a few samples, however often in the repeat, the write moves with it (and joins the recording up, as the
// macro processor has it do), and the repeat follows: it never comes ahead of the write, where it would hear the bar
// before, and it plays no step. Here the bar before holds each place's index, and the input counts down from -1.
TEST(MicroProcessor, ARepeatLevelWithTheWriteFollowsItWhereverTheHostMovesIt)
{
    // Places that the write moves by, at every tenth segment from the fifth on: more of them back than the couple by
    // which a repeat may be nudged across the rounding of a bar.
    constexpr std::int32_t kMoves[] = {-1, -1, 2, -1, -3, -1, 1, -2, 3, -1, -1, -2};
    constexpr std::uint32_t kChannel = 0, kEvery = 10;
    LoneMicro lone;
    lone.gesture.slices[kChannel] = {24000.0, Direction::Forward};
    std::uint32_t place = 23999; // where the repeat's first sample lies
    lone.micro.NewRepeat(kChannel);
    std::vector<float> out(kRepeat);
    std::vector<float> input(kMaxChunkFrames);
    for (std::uint32_t at = 0, segment = 0; at < kRepeat; at += kMaxChunkFrames, ++segment)
    {
        const std::uint32_t frames = std::min(kMaxChunkFrames, kRepeat - at);
        for (std::uint32_t i = 0; i < frames; ++i)
            input[i] = -1.0f - static_cast<float>(at + i);
        if (const std::uint32_t move = segment / kEvery; segment % kEvery == kEvery / 2 && move < std::size(kMoves))
        {
            const std::int32_t by = kMoves[move];
            if (by > 0)
                lone.buffers.Bridge(place, static_cast<std::uint32_t>(by), input[0], kChannel);
            else
                lone.buffers.StepBack(place - static_cast<std::uint32_t>(-by), static_cast<std::uint32_t>(-by),
                                      kChannel);
            place += static_cast<std::uint32_t>(by);
        }
        lone.buffers.Write({input.data(), frames}, place, kChannel, ReadFollows::Yes);
        lone.micro.Process(&out[at], frames, kChannel, 0);
        lone.gesture.timers[kChannel].Advance(frames);
        place += frames;
    }

    // The input falls by one a sample, and over a bridge a little more slowly; a repeat that follows the write back a
    // few places behind it hears the turned declick there, which tells the input a few hundredths of a sample faster.
    constexpr float kTurned = 0.05f;
    for (std::uint32_t i = kFade; i < kRepeat - kFade; ++i)
    {
        ASSERT_LE(out[i], -1.0f) << i;
        ASSERT_LE(out[i] - out[i - 1], 0.0f) << i;
        ASSERT_GE(out[i] - out[i - 1], -1.0f - kTurned) << i;
    }
}

// A repeat that begins a little ahead of the write hears the bar before. Where the write comes up to it, here by a
// place a segment (it puts down a sample more than the segment plays, with no move that the repeat would follow), the
// repeat is kept ahead by a sample at each of the two segments where the two come level, a step of a sample in what it
// plays, and is then left to cross: from there on it hears the input.
TEST(MicroProcessor, ARepeatJustAheadOfTheWriteIsKeptAheadOfItWhereItComesLevelTwice)
{
    constexpr std::uint32_t kChannel = 0, kAhead = 12;
    LoneMicro lone;
    std::uint32_t place = 24000; // where the write puts down the repeat's first sample
    lone.gesture.slices[kChannel] = {place + kAhead + 1.0, Direction::Forward};
    lone.micro.NewRepeat(kChannel);
    std::vector<float> out(kRepeat);
    const std::vector<float> input(kMaxChunkFrames + 1, -1.0f);
    for (std::uint32_t at = 0; at < kRepeat; at += kMaxChunkFrames)
    {
        const std::uint32_t frames = std::min(kMaxChunkFrames, kRepeat - at);
        lone.buffers.Write({input.data(), frames + 1}, place, kChannel, ReadFollows::Yes);
        lone.micro.Process(&out[at], frames, kChannel, 0);
        lone.gesture.timers[kChannel].Advance(frames);
        place += frames + 1;
    }

    // Level with the write at the segments where it has come kAhead places nearer, and one more.
    std::vector<std::uint32_t> steps;
    std::uint32_t i = kFade + 1;
    for (; i < kRepeat - kFade && out[i] >= 0.0f; ++i)
        if (out[i] - out[i - 1] != 1.0f)
        {
            ASSERT_EQ(out[i] - out[i - 1], 2.0f) << i;
            steps.push_back(i);
        }
    EXPECT_EQ(steps, (std::vector<std::uint32_t>{kAhead * kMaxChunkFrames, (kAhead + 1) * kMaxChunkFrames}));
    // Then the write passes it, and it hears the input.
    EXPECT_LT(i, 20 * kMaxChunkFrames);
    for (; i < kRepeat - kFade; ++i)
        ASSERT_EQ(out[i], -1.0f) << i;
}

} // namespace
} // namespace DSP::Fractavo
