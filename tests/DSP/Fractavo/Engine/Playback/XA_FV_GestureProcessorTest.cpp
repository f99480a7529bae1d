#include "DSP/Fractavo/Engine/Playback/XA_FV_GestureProcessor.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "DSP/Fractavo/Engine/Playback/GestureHost.h"
#include "DSP/Fractavo/Gesture/NoteValueChoices.h"
#include "Support/Effects/EffectRig.h"
#include "Support/Engine/GestureProcessorRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <set>

namespace DSP::Fractavo
{
namespace
{

using Rig = Testing::GestureProcessorRig;
using Testing::EndOfGesture;
using Testing::GestureBuilder;
using Times = std::vector<std::uint32_t>;

// The gesture processor plays alone here, under a rig that stands in for the engine. What the engine itself does with
// the gestures' events is tested with the engine.

// At 48 kHz and 120 BPM a bar is 96000 samples, an eighth 12000 and a sixteenth 6000.
constexpr std::uint8_t kNote = 60;
constexpr std::uint32_t kBar = 96000;
const std::uint32_t kFade = DeclickLength(48000.0f);

float Dc(std::uint32_t)
{
    return 1.0f;
}

void TapFrom13000To37000(Rig& rig, const GestureRecord& gesture = Rig::Stutter())
{
    rig.SetGesture(kNote, gesture);
    rig.NoteOn(13000, kNote);
    rig.NoteOff(37000, kNote);
}

/// Holds the note from the second bar on, and gives the lengths of the repeats that follow.
Times RepeatLengths(const GestureRecord& gesture, std::uint32_t duration, std::uint32_t channel = 0)
{
    Rig rig;
    rig.input = Dc;
    rig.SetGesture(kNote, gesture);
    rig.NoteOn(kBar, kNote);
    rig.RunTo(kBar + duration + 10);

    Times lengths;
    std::uint32_t previous = kBar;
    for (const std::uint32_t start : rig.RepeatStarts(kBar + kFade, kBar + duration + 1, channel))
        lengths.push_back(start - std::exchange(previous, start));
    return lengths;
}

/// Steps every quarter note through lengths that divide it, and gives the length heard in each step.
Times LengthOfEachStep(std::uint32_t stepMode, std::uint32_t steps, std::uint32_t channel = 0)
{
    constexpr std::uint32_t kStep = 24000;
    const Times lengths = RepeatLengths(Rig::Stutter()
                                            .Lengths({"1/4", "1/8", "1/16", "1/32", "1/64"})
                                            .Bool(GestureParam::StepActive, true)
                                            .Choice(GestureParam::StepMode, stepMode)
                                            .Choice(GestureParam::GestureLength, GestureLength::TwoBars)
                                            .Choice(GestureParam::StepTimeStart, StepTime::Quarter)
                                            .Choice(GestureParam::StepTimeEnd, StepTime::Quarter),
                                        steps * kStep, channel);
    Times heard;
    std::uint32_t time = 0;
    for (const std::uint32_t length : lengths)
    {
        if (time >= heard.size() * kStep)
            heard.push_back(length);
        time += length;
    }
    return heard;
}

TEST(Repeats, ReplayTheStartOfTheBarFromGridLineToGridLine)
{
    Rig rig;
    TapFrom13000To37000(rig);
    rig.RunTo(50000);

    Testing::ExpectTheStartOfTheBarFromLineToLine(rig);
    EXPECT_EQ(rig.Output(1), rig.Output(0));
}

// Over a constant input, a gap in the crossfade would dip, and a repeat's edge that is not declicked would step.
TEST(Repeats, AreDeclickedAtTheirEdgesAndCrossfadedWithTheInput)
{
    Rig rig;
    rig.input = Dc;
    TapFrom13000To37000(rig);
    rig.RunTo(50000);

    const std::vector<float>& out = rig.Output();
    EXPECT_EQ(rig.RepeatStarts(24000, 49000), (Times{30000, 36000, 42000}));

    // The first repeat takes over from the live input, which carries on at full level until the crossfade begins.
    EXPECT_EQ(out[24000], 1.0f);
    EXPECT_EQ(out[24000 + kFade], 1.0f);
    EXPECT_GT(*std::min_element(out.begin() + 24000, out.begin() + 24000 + kFade), 0.75f);

    // A repeat falls to silence before the next begins, and the next rises again from silence, faster than a line,
    // to a last gain below 1 and then to 1 itself.
    EXPECT_GT(out[29999], 0.0f);
    EXPECT_LT(out[29999], 1e-7f);
    for (std::uint32_t time = 30000 - kFade + 1; time < 30000; ++time)
        ASSERT_LE(out[time], out[time - 1]) << time;
    EXPECT_EQ(out[30000], 0.0f);
    for (std::uint32_t i = 1; i < kFade - 1; ++i)
    {
        ASSERT_GT(out[30000 + i], out[30000 + i - 1]) << i;
        ASSERT_GT(out[30000 + i], static_cast<float>(i) / static_cast<float>(kFade - 1)) << i;
    }
    EXPECT_LT(out[30000 + kFade - 1], 1.0f);
    EXPECT_EQ(out[30000 + kFade], 1.0f);

    for (std::uint32_t time = 1; time < out.size(); ++time)
        ASSERT_LT(std::abs(out[time] - out[time - 1]), 0.02f) << time;
}

TEST(Repeats, CarryTheirFractionsAndDoNotDrift)
{
    Rig rig({.sampleRate = 44100.0f});
    rig.input = Dc;
    rig.SetGesture(kNote, Rig::Stutter());
    rig.NoteOn(0, kNote);
    rig.RunTo(450000);

    const Times starts = rig.RepeatStarts(200, 449000);
    ASSERT_EQ(starts.size(), 81u);
    EXPECT_EQ(Times(starts.begin(), starts.begin() + 4), (Times{5513, 11025, 16538, 22050}));
    EXPECT_EQ(starts[79], 441000u);
}

TEST(Repeats, OfAMidiNoteHaveItsPeriod)
{
    const Times lengths = RepeatLengths(Rig::Stutter().Lengths({"A2"}), 48000);
    EXPECT_NEAR(lengths.size(), 220, 1);
    EXPECT_EQ(std::set(lengths.begin(), lengths.end()), (std::set<std::uint32_t>{218, 219}));
}

TEST(StepModes, PatternsMoveThroughTheListAndStopAtItsEnd)
{
    EXPECT_EQ(LengthOfEachStep(StepMode::Walk, 6), (Times{24000, 12000, 6000, 3000, 1500, 1500}));
    EXPECT_EQ(LengthOfEachStep(StepMode::Skip, 7), (Times{24000, 6000, 12000, 3000, 6000, 1500, 3000}));
    EXPECT_EQ(LengthOfEachStep(StepMode::Stagger, 7), (Times{24000, 12000, 6000, 12000, 6000, 3000, 6000}));
}

TEST(StepModes, ClosestFollowsTheProgressAndFreeFallsBetweenTheItems)
{
    EXPECT_EQ(LengthOfEachStep(StepMode::Closest, 8), (Times{24000, 12000, 12000, 6000, 6000, 3000, 3000, 1500}));

    // Four octaves in eight steps: each is shorter by the square root of 2.
    const Times free = LengthOfEachStep(StepMode::Free, 3);
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free[1], 16971u);
    EXPECT_NEAR(free[2], 12000, 1);
}

TEST(StepModes, RandomDrawsFromTheRangeOnceForBothChannels)
{
    std::srand(1);
    const Times left = LengthOfEachStep(StepMode::Random, 24, 0);
    std::srand(1);
    EXPECT_EQ(LengthOfEachStep(StepMode::Random, 24, 1), left);
    EXPECT_EQ(std::set(left.begin(), left.end()), (std::set<std::uint32_t>{1500, 3000, 6000, 12000, 24000}));
}

TEST(StepModes, StepTimesSweepToo)
{
    // Steps of 1/4 at the start and 1/64 at the end: the first lasts 1/4, and the second 1/8.
    const Times lengths = RepeatLengths(Rig::Stutter()
                                            .Lengths({"1/16", "1/32", "1/64"})
                                            .Bool(GestureParam::StepActive, true)
                                            .Choice(GestureParam::StepTimeStart, StepTime::Quarter)
                                            .Choice(GestureParam::StepTimeEnd, StepTime::SixtyFourth),
                                        37500);
    EXPECT_EQ(lengths, (Times{6000, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 1500}));
}

TEST(Palindrome, WalksBackOnEverySecondPassWhereAPlainGestureBeginsAnew)
{
    GestureBuilder gesture = Rig::Stutter()
                                 .Lengths({"1/8", "1/16", "1/32"})
                                 .Bool(GestureParam::StepActive, true)
                                 .Choice(GestureParam::GestureLength, GestureLength::QuarterDotted);
    const Times forward = {12000, 6000, 6000, 3000, 3000, 3000, 3000};

    Times expected = forward;
    expected.insert(expected.end(), forward.rbegin(), forward.rend());
    expected.push_back(12000);
    EXPECT_EQ(RepeatLengths(gesture, 84000), expected);

    expected = forward;
    expected.insert(expected.end(), forward.begin(), forward.end());
    EXPECT_EQ(RepeatLengths(gesture.Bool(GestureParam::Palindrome, false), 72000), expected);
}

TEST(ReleaseModes, EachEndsTheGestureAtItsOwnMoment)
{
    constexpr std::uint32_t kSecondPress = 130000;
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{ReleaseMode::OnGrid, 48000},
                                                             {ReleaseMode::Instant, 37000 + kFade},
                                                             {ReleaseMode::FullGesture, 24000 + kBar + kFade},
                                                             {ReleaseMode::Latch, 132000},
                                                             {ReleaseMode::Stick, 132000}};
    for (const auto& [mode, end] : cases)
    {
        Rig rig;
        TapFrom13000To37000(rig, Rig::Stutter().Choice(GestureParam::ReleaseMode, mode));
        rig.NoteOff(30000, kNote + 1);
        if (end > kSecondPress)
        {
            rig.NoteOn(kSecondPress, kNote);
            rig.NoteOff(kSecondPress + 10, kNote);
        }
        rig.RunTo(150000);
        EXPECT_EQ(EndOfGesture(rig), end) << mode;
    }
}

TEST(ReleaseModes, StickStaysAtTheEndOfTheSweep)
{
    const Times lengths = RepeatLengths(Rig::Stutter()
                                            .Lengths({"1/8", "1/32"})
                                            .Choice(GestureParam::GestureLength, GestureLength::Quarter)
                                            .Choice(GestureParam::ReleaseMode, ReleaseMode::Stick),
                                        kBar);
    EXPECT_EQ(lengths.front(), 12000u);
    EXPECT_EQ(Times(lengths.end() - 20, lengths.end()), Times(20, 3000));
}

TEST(ReleaseModes, AShortTapFollowsItsOwnGestureAndNotTheOneBefore)
{
    for (const auto& [mode, end] : {std::pair<std::uint32_t, std::uint32_t>{ReleaseMode::OnGrid, 48000},
                                    {ReleaseMode::FullGesture, 48000 + kBar + kFade}})
    {
        Rig rig;
        TapFrom13000To37000(rig, Rig::Stutter().Choice(GestureParam::ReleaseMode, ReleaseMode::Latch));
        rig.SetGesture(kNote + 1, Rig::Stutter().Choice(GestureParam::ReleaseMode, mode));
        rig.NoteOn(40000, kNote + 1);
        rig.NoteOff(41000, kNote + 1);
        rig.RunTo(160000);
        EXPECT_EQ(EndOfGesture(rig), end) << mode;
    }
}

TEST(Effects, ActOnTheLiveInputWhenRepeatsAreOff)
{
    Rig rig;
    rig.input = [](std::uint32_t) { return 0.3f; };
    TapFrom13000To37000(rig, Rig::Stutter()
                                 .Bool(GestureParam::ZevizevActive, false)
                                 .On(StutterElement::Crusher)
                                 .Float(StutterElement::Crusher, CrusherParam::Start, 3.0f)
                                 .Float(StutterElement::Crusher, CrusherParam::End, 3.0f)
                                 .On(StutterElement::AmpEnvelope)
                                 .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::Start, -20.0f)
                                 .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::End, 0.0f));
    rig.RunTo(50000);
    EXPECT_NEAR(rig.Output()[36000], 0.25 * std::pow(10.0, -17.5 / 20.0), 1e-5);
}

/// Stands in for the engine above a gesture processor, and keeps what the processor asked of it.
class RecordingHost final : public GestureHost
{
public:
    RecordingHost(const ElementImpl& parent, ProgressMaster& progress) : m_dry(parent, progress) {}

    // An event that waits a note value gets the length that the engine's queue would give it, at 120 BPM and 48 kHz.
    GestureEvent* ScheduleEvent(const GestureEvent& event) override
    {
        GestureEvent& queued = events.emplace_back(event);
        if (queued.timing == GestureEvent::Timing::AfterNoteValue)
            queued.timeUntilDue = NoteValueToSamples(queued.noteValue, 120.0, 48000.0);
        queued.length = queued.timeUntilDue;
        return &queued;
    }

    void TriggerSlot(std::uint32_t slot) override
    {
        triggered.push_back(slot);
        if (onTrigger)
            onTrigger();
    }

    XA_FV_Dry& GetDry() override { return m_dry; }

    void ApplyQueuedGestureParams() override { ++paramsApplied; }

    std::deque<GestureEvent> events; ///< which keeps each where it is, as the engine's queues do
    std::vector<std::uint32_t> triggered;
    std::function<void()> onTrigger;
    std::uint32_t paramsApplied = 0;

private:
    XA_FV_Dry m_dry;
};

/// A gesture processor with nothing above it: a plain element gives it its format, and a RecordingHost stands in for
/// the engine.
struct LoneProcessor
{
    explicit LoneProcessor(std::uint32_t layout = kStereoLayout)
        : rig(48000.0f, layout),
          host(rig.parent, rig.progress),
          buffers(std::min(rig.parent.GetNumChannels(), kMaxChannels), 48000.0f),
          processor(rig.parent, host, buffers)
    {
        buffers.SetLength(0, kBar);
        processor.SetTransport(true, 120.0);
    }

    Testing::EffectRig rig;
    RecordingHost host;
    XA_FV_BufferList buffers;
    XA_FV_GestureProcessor processor;
};

TEST(GestureHost, ANoteAsksForAStartOnEachChannelInUseOnItsGrid)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{kMonoLayout, 1}, {kStereoLayout, 2}};
    for (const auto& [layout, channels] : cases)
    {
        LoneProcessor lone(layout);
        lone.processor.NoteEvent({.on = true, .note = kNote}, {.grid = Grid::Sixteenth});

        ASSERT_EQ(lone.host.events.size(), channels) << layout;
        for (std::uint32_t channel = 0; channel < channels; ++channel)
        {
            const GestureEvent& start = lone.host.events[channel];
            EXPECT_EQ(start.channel, channel);
            EXPECT_EQ(start.type, GestureEvent::Type::StartStop);
            EXPECT_EQ(start.action, GestureEvent::Action::Start);
            EXPECT_EQ(start.slot, kNote);
            EXPECT_EQ(start.timing, GestureEvent::Timing::OnGrid);
            EXPECT_EQ(start.noteValue, GridToNoteValue(Grid::Sixteenth));
            EXPECT_EQ(start.leastNotice, 0.0) << "nothing sounds yet that would need time to fade out";
        }
        EXPECT_TRUE(lone.host.triggered.empty()) << "the slot loads only when the start falls due";
    }
}

// Whatever the start reads, it reads of the gesture that it loaded; and a gesture that sounds needs the notice of a
// fade before the next one may start.
TEST(GestureHost, AStartLoadsItsSlotBeforeItTimesTheGesture)
{
    LoneProcessor lone;
    lone.host.onTrigger = [&lone] {
        lone.processor.SetUIntParam(ParamSide::Audio, GestureParam::GestureLength, GestureLength::Quarter);
    };
    lone.processor.NoteEvent({.on = true, .note = kNote}, {});
    GestureEvent& start = lone.host.events.front();
    lone.processor.ApplyEvent(start);

    EXPECT_TRUE(start.cancelled) << "a handled start leaves the queue";
    EXPECT_EQ(lone.host.triggered, std::vector<std::uint32_t>{kNote});
    EXPECT_EQ(lone.host.paramsApplied, 1u) << "the first repeat takes up the edits that waited for one";
    const auto length = std::ranges::find(lone.host.events, GestureEvent::Type::LengthEnd, &GestureEvent::type);
    ASSERT_NE(length, lone.host.events.end());
    EXPECT_EQ(length->channel, 0u);
    EXPECT_EQ(length->noteValue, GestureLengthToNoteValue(GestureLength::Quarter));
    EXPECT_TRUE(lone.processor.IsGesturing(0));
    EXPECT_FALSE(lone.processor.IsGesturing(1));

    const std::size_t before = lone.host.events.size();
    lone.processor.NoteEvent({.on = true, .note = kNote + 1}, {});
    ASSERT_EQ(lone.host.events.size(), before + 2);
    EXPECT_EQ(lone.host.events[before].leastNotice, kFade);
    EXPECT_EQ(lone.host.events[before + 1].leastNotice, 0.0);
}

// The answers that a call keeps are those worked out afresh: also after a change in the middle of the call, and not
// beyond its end.
TEST(Progress, AnswersKeptInACallFollowWhatChangesThere)
{
    Rig rig;
    rig.SetGesture(kNote, Rig::Stutter());
    rig.NoteOn(kBar, kNote);
    constexpr std::uint32_t kBetweenEvents = kBar + 1000;
    rig.RunTo(kBetweenEvents);
    XA_FV_GestureProcessor& processor = rig.Processor();
    std::array<float, kMaxChunkFrames> samples{};
    const auto beginCall = [&] { processor.Process(samples.data(), 1, kLeft); };
    const auto endCall = [&] { processor.EndCall(kLeft); };

    const checked_float before = processor.GetSegmentProgress(kLeft);
    beginCall();
    ASSERT_EQ(processor.GetSegmentProgress(kLeft), before);
    endCall();
    rig.RunTo(kBetweenEvents + kMaxChunkFrames);
    ASSERT_GT(processor.GetSegmentProgress(kLeft).Value(), before.Value()) << "nothing outlives its call";

    const checked_float atStart = processor.GetProgress(kLeft, 0);
    const checked_float atEnd = processor.GetProgress(kLeft, kMaxChunkFrames);
    ASSERT_TRUE(atEnd.IsValid());
    ASSERT_NE(atStart, atEnd);
    beginCall();
    EXPECT_EQ(processor.GetSegmentProgress(kLeft), atStart);
    EXPECT_EQ(processor.GetProgress(kLeft, kMaxChunkFrames), atEnd);
    EXPECT_EQ(processor.GetProgress(kLeft, 0), atStart) << "another offset is worked out for itself";
    processor.SetManualProgress(0.25f);
    EXPECT_EQ(processor.GetSegmentProgress(kLeft), checked_float(0.25f));
    EXPECT_EQ(processor.GetProgress(kLeft, 0), checked_float(0.25f));
    processor.SetManualProgress({});
    EXPECT_EQ(processor.GetProgress(kLeft, 0), atStart);
    // An event that asks for the progress on its way leaves nothing kept that it went on to change.
    GestureEvent lengthEnd{.type = GestureEvent::Type::LengthEnd, .channel = kLeft};
    processor.ApplyEvent(lengthEnd);
    const checked_float afterEvent = processor.GetProgress(kLeft, 0);
    endCall();
    EXPECT_EQ(afterEvent, processor.GetProgress(kLeft, 0));
    beginCall();
    processor.StopChannel(kLeft);
    EXPECT_FALSE(processor.GetSegmentProgress(kLeft).IsValid());
    EXPECT_FALSE(processor.GetProgress(kLeft, 0).IsValid());
    endCall();
}

} // namespace
} // namespace DSP::Fractavo
