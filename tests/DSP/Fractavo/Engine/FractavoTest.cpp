/*
 * Plays gestures through the top element and judges the audio that comes out, with the transport,
 * MIDI, automation and heap use around it. A rendering test sets up an EngineRig, stores gestures
 * in slots, schedules notes and calls RunTo, which renders up to the given time; a change made
 * between two RunTo calls counts from the time reached. A note number is also the number of the
 * slot it plays, so the gesture stored under kNote starts with that key. The expected times rest
 * on the gesture grid: a note waits for the next line, and so does its release.
 */
#include "DSP/Fractavo/Engine/Fractavo.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "DSP/GlobalFilter/GlobalFilter.h"
#include "Support/Common/Sandbox.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

constexpr std::uint8_t kNote = 60;

float Tone(std::uint32_t time)
{
    return 0.5f * std::sin(0.05f * static_cast<float>(time));
}

// Compares without a tolerance, so a fade or an echo that is still sounding makes it false. If
// from lies at or past the end of the output there is no sample to look at and the result is true,
// so the rig has to be run beyond from first.
bool PassesThrough(const EngineRig& rig, std::uint32_t from = 0, std::uint32_t channel = 0)
{
    for (std::uint32_t time = from; time < rig.Output(channel).size(); ++time)
    {
        if (rig.Output(channel)[time] != rig.input(time))
            return false;
    }
    return true;
}

bool IsFinite(const EngineRig& rig)
{
    return std::ranges::all_of(rig.Output(), [](float sample) { return std::isfinite(sample); });
}

// Takes the builder by value and returns the copy with elements 0 to elements - 1 switched on, so
// the caller passes the Count that belongs to the gesture's own side.
GestureBuilder WithEveryEffect(GestureBuilder gesture, std::uint32_t elements)
{
    for (std::uint32_t element = 0; element < elements; ++element)
        gesture.On(element);
    return gesture;
}

TEST(TopElement, LeavesTheInputAloneWithoutMidiOrWithoutARollingTransport)
{
    EngineRig rig({.blockSize = 70});
    rig.input = Tone;
    rig.SetGesture(kNote, GestureBuilder::Stutter());
    // Three flips of a transport that starts out rolling leave it stopped at 30000. Up to there it
    // rolls and stops without a note; the note at 31000 then comes while it stands still, so
    // neither condition alone may start the gesture.
    for (const std::uint32_t time : {10000, 20000, 30000})
    {
        rig.RunTo(time);
        rig.playing = !rig.playing;
    }
    rig.NoteOn(31000, kNote);
    rig.RunTo(60000);
    EXPECT_TRUE(PassesThrough(rig, 0, 0) && PassesThrough(rig, 0, 1));
}

TEST(TopElement, PlaysMonoAndLeavesChannelsBeyondTheSecondAlone)
{
    constexpr std::uint32_t kQuadLayout = 3;
    for (const std::uint32_t layout : {kMonoLayout, kQuadLayout})
    {
        EngineRig rig({.channelLayout = layout});
        rig.SetGesture(kNote, GestureBuilder::Stutter());
        rig.NoteOn(13000, kNote);
        // A NoteOn of velocity 0 is a release in MIDI. The gesture that started on the line at
        // 24000 therefore ends on the next line after 26000, at 36000, where the input has to be
        // back.
        rig.Midi(26000, MIDIMessage::NoteOn, kNote, 0);
        rig.NoteOn(38000, 10);
        rig.RunTo(40000);
        EXPECT_EQ(rig.Heard(25000), 999.0f);
        EXPECT_TRUE(PassesThrough(rig, 36000));
        EXPECT_TRUE(layout == kMonoLayout || PassesThrough(rig, 0, 3));
    }
}

TEST(TopElement, AStopFreezesTheGestureAndPlayingAgainFadesItOut)
{
    EngineRig rig;
    rig.SetGesture(kNote, GestureBuilder::Stutter());
    // The offset lies far beyond a block, yet the gesture has to be sounding well before the stop
    // at 7000.
    rig.Post<BangMidiCommand>(
        MIDIMessage{.sampleOffset = 999999, .type = MIDIMessage::NoteOn, .data1 = kNote, .data2 = 1});
    rig.RunTo(7000);
    rig.playing = false;
    rig.RunTo(9000);
    EXPECT_TRUE(PassesThrough(rig, 7000));

    rig.playing = true;
    rig.RunTo(20000);
    // The stop came at 7000, which is 1000 samples into the repeat that began at 6000. The same
    // place in the repeat, 999, is heard at 9000, so the 2000 samples of standstill did not move
    // the gesture on.
    EXPECT_EQ(rig.Heard(9000), 999.0f);
    EXPECT_TRUE(PassesThrough(rig, 9000 + DeclickLength(48000.0f)));
}

TEST(TopElement, ResetEndsTheGestureAndItsEchoes)
{
    EngineRig rig;
    rig.SetGesture(kNote, GestureBuilder::Stutter().On(StutterElement::Delay));
    rig.NoteOn(0, kNote);
    rig.RunTo(20000);
    // The comparison starts at the very sample of the reset, so neither a fade nor a tail of the
    // delay may follow it.
    rig.Top().Reset();
    rig.RunTo(50000);
    EXPECT_TRUE(PassesThrough(rig, 20000));
}

TEST(TopElement, AssignedMessagesMoveTheGlobalFilterWithinItsRange)
{
    const MidiAssignment wheel = MidiAssignment::DefaultFor(MidiControl::GlobalFilter);
    const MidiAssignment controller = MidiAssignment::OfController(74);
    // The rows run in order on one rig, and a row whose message does not match the assignment
    // expects the position the row before it left. Controller 74 leaves 0.5 alone while the wheel
    // is assigned, and controller 75 leaves 32/127 alone while 74 is. The low four bits of a
    // status are the channel, which 0xE3 and 0xB9 show to be ignored. The wheel at 0, 64 must give
    // exactly 0.5, which 8192 / 16383 would miss.
    const struct
    {
        MidiAssignment assignment;
        std::uint8_t status, data1, data2;
        float position;
    } cases[] = {{wheel, 0xE3, 0, 0, 0.0f},
                 {wheel, 0xE0, 255, 255, 1.0f},
                 {wheel, 0xE0, 0, 64, 0.5f},
                 {wheel, 0xB0, 74, 0, 0.5f},
                 {controller, 0xB9, 74, 32, 32.0f / 127.0f},
                 {controller, 0xB0, 75, 0, 32.0f / 127.0f}};

    EngineRig rig;
    std::uint32_t time = 0;
    for (const auto& [assignment, status, data1, data2, position] : cases)
    {
        rig.Post<SetMidiAssignmentCommand>(MidiControl::GlobalFilter, assignment);
        rig.Midi(time, status, data1, data2);
        rig.RunTo(time += 2000);
        EXPECT_EQ(rig.Top().GetGlobalFilter().GetFloatParam(ParamSide::Audio, GlobalFilterParam::Position), position)
            << time;
    }
    EXPECT_FALSE(PassesThrough(rig, time - 100));
}

TEST(TopElement, TheShortestStepsSurviveAnyTempoAndRestarts)
{
    // At 999 BPM and 8000 Hz a whole note is about 1922 samples, so a 1/1024 triplet is about 1.25
    // samples; at 1e9 it is far less than one. The value 1e300 does not fit a float, and NAN fails
    // every ordered comparison, so a limit written as a comparison has to allow for it.
    for (const double tempo : {999.0, 1.0, 1e9, 1e38, 1e-37, 1e300, -5.0, double{NAN}})
    {
        EngineRig rig({.sampleRate = 8000.0f, .blockSize = 100});
        rig.tempo = tempo;
        rig.songPosition = -333.0;
        rig.SetGesture(kNote, GestureBuilder::Stutter()
                                  .Lengths({"1/1024T", "1/2"})
                                  .Bool(GestureParam::StepActive, true)
                                  .Choice(GestureParam::GestureLength, GestureLength::SixteenthTriplet)
                                  .Choice(GestureParam::StepTimeStart, StepTime::Note256Triplet)
                                  .Choice(GestureParam::StepTimeEnd, StepTime::Note256Triplet));
        rig.SetGesture(kNote + 1, GestureBuilder::Generator());
        // Both notes fall into one block of 100, and the transport flips after each 500 samples,
        // so every second pair arrives while it is stopped.
        for (std::uint32_t time = 0; time < 5000; time += 500)
        {
            rig.NoteOn(time + 50, kNote);
            rig.NoteOn(time + 60, kNote + 1);
            rig.RunTo(time + 500);
            rig.playing = !rig.playing;
        }
        EXPECT_TRUE(IsFinite(rig)) << tempo;
    }
}

TEST(TopElement, AnyValuesAndLaneLengthsGiveFiniteAudio)
{
    Testing::Sandbox::InstallSupportFiles();
    constexpr float kValues[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0.0f, 1e-30f, 0.5f, 1.0f, 3.0f, 700.0f};
    // The fixed seed makes every run draw the same values, so a failure can be repeated.
    std::minstd_rand random(1);
    const auto spoil = [&](ElementParamValues& lane) {
        // Three draws in four give 50 values; the others give 0 to 4, so lanes that are empty or
        // break off early are covered too.
        lane.floats.resize(random() % 4 ? 50 : random() % 5);
        lane.bools.resize(random() % 4 ? 50 : random() % 5);
        lane.uints.resize(random() % 4 ? 50 : random() % 5);
        for (const ElementParamInfo::Type type : ElementParamInfo::kTypes)
        {
            // The lane's size is not asked for: the loop goes on until Set refuses an index.
            for (std::uint32_t index = 0; lane.Set(type, index, kValues[random() % std::size(kValues)]);)
                ++index;
        }
    };

    EngineRig rig({.sampleRate = 16000.0f});
    rig.input = Tone;
    rig.tempo = 480.0;
    // At 16000 Hz and 480 BPM a quarter is 2000 samples, so the 8000 samples of a round are one
    // 4/4 bar. Rounds 0, 3, 6 and so on play a generator, the others a stutter.
    for (std::uint32_t round = 0; round < 60; ++round)
    {
        GestureRecord gesture = round % 3 ? GestureBuilder::Stutter() : GestureBuilder::Generator();
        std::ranges::for_each(gesture.stutterLanes, spoil);
        std::ranges::for_each(gesture.generatorLanes, spoil);
        // The count is either 0 to 3 or far more than the list can hold, and the start index is
        // drawn without regard to it.
        gesture.lengths.count = random() % 2 ? random() % 4 : UINT32_MAX;
        gesture.lengths.startIndex = random();
        gesture.lengths.items[1] = ZevizevLength(NoteValue{static_cast<std::uint32_t>(random()), 7});
        gesture.lengths.items[2] = ZevizevLength(500u);
        rig.SetGesture(round, gesture);
        rig.NoteOn(round * 8000, static_cast<std::uint8_t>(round));
        rig.RunTo(round * 8000 + 8000);
    }
    EXPECT_TRUE(IsFinite(rig));
    // Finite output would prove little if no gesture had sounded; the same guard ends the heap
    // test below.
    EXPECT_FALSE(PassesThrough(rig));
}

TEST(TopElement, ProcessingMidiAndBankLoadsMakeNoHeapCall)
{
    Testing::Sandbox::InstallSupportFiles();
    GestureRecord stutter = WithEveryEffect(GestureBuilder::Stutter().Lengths({"1/8", "C4"}), StutterElement::Count);
    const GestureRecord generator = WithEveryEffect(GestureBuilder::Generator(), GeneratorElement::Count);

    EngineRig rig;
    rig.input = Tone;
    for (std::uint32_t time = 0; time < 72000; time += 24000)
    {
        // A new name in each round makes the stored gesture differ from the one it replaces.
        stutter.SetName(String("Gesture %1").Arg(time));
        rig.Post<SetBankCommand>(Testing::MakeBank({{kNote, stutter}, {kNote + 1, generator}}));
        rig.SetGesture(kNote, stutter);
        rig.Post<AddZevizevLengthCommand>(kNote, ZevizevLength(50u));
        rig.Top().QueueGestureParam(
            {kNote, {ElementType::Stutter, StutterElement::Delay, ElementParamInfo::Type::Bool, kActiveParam}, 1.0f});
        rig.NoteOn(time, kNote);
        rig.NoteOn(time + 1, kNote + 1);
        rig.NoteOn(time + 23000, 10);
        // The 3000 bends cover the offsets from time + 5201 to time + 5400, 15 on each, and arrive
        // latest first, so the queue has both a crowd and sorting to cope with.
        for (std::uint32_t i = 0; i < 3000; ++i)
            rig.Midi(time + 5400 - i % 200, MIDIMessage::PitchBend, 0, i % 128);
        rig.RunTo(time + 24000);
    }
    EXPECT_EQ(rig.AudioHeapCalls(), 0u);
    EXPECT_FALSE(PassesThrough(rig));
}

TEST(TopElement, LoadingTheDefaultsLimitsNoneOfThem)
{
    EngineRig rig;
    for (const ElementType side : {ElementType::Stutter, ElementType::Generator})
    {
        // GetElement returns null past the last element of a side, which ends the loop without a
        // count.
        for (std::uint32_t index = 0; const Element* element = rig.Top().GetEngine().GetElement(side, index); ++index)
        {
            for (const ElementParamInfo::Type type : ElementParamInfo::kTypes)
            {
                for (std::uint32_t param = 0; param < element->GetNumParams(type); ++param)
                {
                    const ElementParamInfo info = element->GetParamInfo(type, param);
                    // A default outside its own range would be changed by limiting it on load. A
                    // NAN in any of the three values fails here as well, since its comparisons are
                    // false.
                    EXPECT_TRUE(info.type == type && info.minimum <= info.defaultValue &&
                                info.defaultValue <= info.maximum)
                        << element->GetMetadata()->GetParamName(type, param);
                }
            }
        }
    }
}

} // namespace
} // namespace DSP::Fractavo
