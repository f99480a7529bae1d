/*
 * Checks how the engine keeps two things in step: the gestures stored in its slots and the one
 * loaded into the running elements. Edits come as posted commands or as queued switches, and the
 * tests ask both what a slot holds afterwards and what is heard, and from which sample on.
 * Starting a note loads its slot, which is where the two meet again. The later tests follow
 * starts, stops and restarts on the grid, and one runs the engine on a real audio thread. Times
 * are in samples, and a posted command is taken up by the next RunTo, so the order of posts and
 * runs is part of each test.
 */
#include "DSP/Fractavo/Engine/GestureEngine.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Playback/Crossfade.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <thread>

namespace DSP::Fractavo
{
namespace
{

using Testing::EndOfGesture;
using Testing::EngineRig;
using Testing::GestureBuilder;
using Times = std::vector<std::uint32_t>;
using Type = ElementParamInfo::Type;

constexpr std::uint8_t kNote = 60;
constexpr std::uint8_t kOtherNote = 61;
// The address of one bool that is edited by both paths. Changes carry their value as a float, so
// 1.0f switches the envelope on and 0.0f off.
constexpr GestureParamAddress kAmpSwitch = {ElementType::Stutter, StutterElement::AmpEnvelope, Type::Bool,
                                            kActiveParam};

/// Two slots of 1/16 repeats over DC, in which switching the amplitude envelope on takes the level from 1 to 0.1.
struct Slots : testing::Test
{
    Slots()
    {
        // A constant input leaves the gesture as the only source of a change in level.
        rig.input = [](std::uint32_t) { return 1.0f; };
        LoadBank();
    }

    // Both slots get the same gesture with the envelope still off, so any drop in level comes from
    // the switch. Start and End are both -20 dB, a factor of 10^(-20/20) = 0.1, so the level does
    // not depend on the place within a repeat. The bank is only posted here; tests call this again
    // to replace it.
    void LoadBank()
    {
        const GestureRecord gesture = GestureBuilder::Stutter()
                                          .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::Start, -20.0f)
                                          .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::End, -20.0f);
        rig.Post<SetBankCommand>(Testing::MakeBank({{kNote, gesture}, {kOtherNote, gesture}}));
    }

    // 12000 is itself a line of the grid, so the gesture starts there without waiting. On return
    // the rig stands 1000 samples into the first repeat, and the next ones begin at 18000 and
    // 24000.
    void StartGesture()
    {
        rig.NoteOn(12000, kNote);
        rig.RunTo(13000);
    }

    // Renders up to and including the sample asked for, so a call also moves the test on: whatever
    // was posted before it takes effect on the way. Call it with rising times. The limit of 0.5
    // lies between the levels 1.0 and 0.1.
    bool AmpIsHeardAt(std::uint32_t time)
    {
        rig.RunTo(time + 1);
        return rig.Output()[time] < 0.5f;
    }

    // Reads the slot, not the running elements, so it can differ from what AmpIsHeardAt finds.
    bool AmpIsStoredIn(std::uint32_t slot)
    {
        return rig.Top().GetEngine().GetGesture(slot).GetParam(kAmpSwitch).Value() > 0.0f;
    }

    EngineRig rig;
};

using QueuedSwitches = Slots;

TEST_F(Slots, AnEditOfAnotherSlotIsHeardAtOnceButDoesNotStay)
{
    StartGesture();
    rig.Post<SetGestureParamCommand>(GestureParamChange{kOtherNote, kAmpSwitch, 1.0f});
    EXPECT_TRUE(AmpIsHeardAt(14000));
    EXPECT_TRUE(AmpIsStoredIn(kOtherNote) && !AmpIsStoredIn(kNote));

    // Starting kNote again loads its own slot, in which the switch was never on, and so takes back
    // what the edit of the other slot had put into the running elements.
    rig.NoteOn(24000, kNote);
    EXPECT_FALSE(AmpIsHeardAt(25000));
}

TEST_F(Slots, LengthEditsGoToTheirOwnSlotAndAreHeardOnlyIfItIsLoaded)
{
    const ZevizevLength eighth(NoteValue{NoteValue::Eighth});
    const ZevizevLength thirtySecond(NoteValue{NoteValue::ThirtySecond});
    StartGesture();
    // The other slot starts with 1/16, gains 1/32 and 1/8 and loses 1/16. What remains has to
    // equal a list built as 1/8, 1/32, although 1/32 was added first, and the range up to 9 may
    // not reach past the items there are.
    rig.Post<AddZevizevLengthCommand>(kOtherNote, thirtySecond);
    rig.Post<AddZevizevLengthCommand>(kOtherNote, eighth);
    rig.Post<SetZevizevLengthIndexRangeCommand>(kOtherNote, uint_range{0, 9});
    rig.Post<RemoveZevizevLengthCommand>(kOtherNote, ZevizevLength(NoteValue{NoteValue::Sixteenth}));
    rig.RunTo(20000);
    rig.Post<SoloZevizevLengthCommand>(kNote, thirtySecond);
    rig.RunTo(31000);

    // The edits of the other slot leave the repeats 6000 apart. The solo at 20000 falls into the
    // repeat from 18000, which still runs its full length; from 24000 on they are 3000 apart.
    EXPECT_EQ(rig.RepeatStarts(13000, 30500), (Times{18000, 24000, 27000, 30000}));
    const GestureEngine& engine = rig.Top().GetEngine();
    EXPECT_TRUE(engine.GetGesture(kOtherNote).lengths ==
                GestureBuilder::Stutter().Lengths({"1/8", "1/32"}).Record().lengths);
    EXPECT_TRUE(engine.GetGesture(kNote).lengths == GestureBuilder::Stutter().Lengths({"1/32"}).Record().lengths);
}

TEST_F(Slots, ReplacingOneKeepsTheRunningRangeOnItsItemsThoughTheyAreStoredUnsorted)
{
    GestureRecord gesture = GestureBuilder::Stutter().Lengths({"1/16", "1/8"});
    // The range now holds index 0 alone, which is the 1/16 as the list is stored. If replacing the
    // other slot made index 0 mean the 1/8, the repeats would lie 12000 apart and the one at 30000
    // would be missing.
    gesture.lengths.endIndex = 0;
    rig.SetGesture(kNote, gesture);
    StartGesture();
    rig.SetGesture(kOtherNote, GestureBuilder::Empty());
    rig.RunTo(31000);
    EXPECT_EQ(rig.RepeatStarts(13000, 31000), (Times{18000, 24000, 30000}));
}

TEST_F(Slots, ReplacingASlotLeavesTheRunningLengthsToTheSlotThatPlays)
{
    constexpr std::uint8_t kGeneratorNote = 62;
    rig.SetGesture(kGeneratorNote, GestureBuilder::Generator().Lengths({"1/4"}));
    StartGesture();
    // The generator is started while the stutter sounds, so its slot is the last one played.
    // Neither its 1/4, nor the 1/2 stored in slot 100, nor the new bank at 31000 may reach the
    // stutter, which goes on every 6000 samples.
    rig.NoteOn(14000, kGeneratorNote);
    rig.RunTo(15000);
    rig.SetGesture(100, GestureBuilder::Stutter().Lengths({"1/2"}));
    rig.RunTo(31000);
    EXPECT_EQ(rig.RepeatStarts(13000, 30500), (Times{18000, 24000, 30000}));

    rig.Post<SetBankCommand>(Testing::MakeBank(
        {{kNote, GestureBuilder::Stutter()}, {kGeneratorNote, GestureBuilder::Generator().Lengths({"1/4"})}}));
    rig.RunTo(49000);
    EXPECT_EQ(rig.RepeatStarts(31000, 48500), (Times{36000, 42000, 48000}));
}

TEST_F(Slots, TheNoteOfAnEmptySlotAndTheStopCommandEndTheGestureAtOnce)
{
    StartGesture();
    rig.NoteOn(17950, 10);
    rig.NoteOn(24000, kNote);
    rig.RunTo(29950);
    rig.Post<StopGesturingCommand>();
    rig.RunTo(40000);

    // Both stops fall 50 samples before the next repeat, where the output has already dropped
    // below half. That tells the gesture from the input, which is 1.0 throughout. From the sample
    // of the stop on, 6000 samples equal the input exactly, so there is no fade.
    for (const std::uint32_t stop : {17950, 29950})
    {
        EXPECT_LT(rig.Output()[stop - 1], 0.5f);
        EXPECT_EQ(std::count(rig.Output().begin() + stop, rig.Output().begin() + stop + 6000, 1.0f), 6000);
    }
}

TEST_F(Slots, AddressesThatDoNotExistAreIgnored)
{
    StartGesture();
    // A copy is needed here; a reference would compare the slot with itself at the end.
    const GestureSettings before = rig.Top().GetEngine().GetGesture(kNote);
    rig.SetGesture(130, GestureBuilder::Generator());
    // A bank of the wrong size has to be ignored as a whole. Had its records been taken, kNote
    // would now be empty.
    rig.Post<SetBankCommand>(std::vector<GestureRecord>(127));
    rig.Post<SoloZevizevLengthCommand>(128, ZevizevLength());
    rig.Post<SetCurrentGestureIndexCommand>(128);
    rig.Post<SetMidiAssignmentCommand>(2, MidiAssignment());
    // This note has no slot, and unlike the note of an empty slot it may not end the gesture.
    rig.NoteOn(14000, 200);
    // Each entry breaks one part of the address: the slot, the side, the element, the type or the
    // parameter. The loop sends each by both paths, as a command and through the queue.
    const GestureParamChange changes[] = {{128, kAmpSwitch, 1.0f},
                                          {kNote, {ElementType{2}, 0, Type::Bool, 0}},
                                          {kNote, {ElementType::Generator, 5, Type::Bool, 0}},
                                          {kNote, {ElementType::Stutter, 0, Type::Unregistered, 0}},
                                          {kNote, {ElementType::Stutter, 0, Type::Float, 40}}};
    for (const GestureParamChange& change : changes)
    {
        rig.Post<SetGestureParamCommand>(change);
        rig.Top().QueueGestureParam(change);
    }

    EXPECT_FALSE(AmpIsHeardAt(25000));
    // The repeats go on in their places, so the gesture was neither stopped nor started again.
    EXPECT_EQ(rig.RepeatStarts(13000, 25000), (Times{18000, 24000}));
    EXPECT_TRUE(rig.Top().GetEngine().GetGesture(kNote) == before);
}

TEST_F(QueuedSwitches, ReachTheSlotAtOnceAndTheEarAtTheNextRepeat)
{
    StartGesture();
    rig.Top().QueueGestureParam({kNote, kAmpSwitch, 1.0f});
    // The call renders past 17000, which gives the engine time to store the switch, but the
    // running repeat ends only at 18000. The slot therefore holds the new value while the old one
    // is still heard.
    EXPECT_FALSE(AmpIsHeardAt(17000));
    EXPECT_TRUE(AmpIsStoredIn(kNote));
    EXPECT_TRUE(AmpIsHeardAt(19000));
}

TEST_F(QueuedSwitches, NeverOverwriteALaterCommand)
{
    StartGesture();
    rig.Top().QueueGestureParam({kNote, kAmpSwitch, 1.0f});
    // The queued 1.0 would be heard from 18000 on. The command comes after it, so its 0.0 has to
    // win although the switch was still waiting for the repeat.
    rig.Post<SetGestureParamCommand>(GestureParamChange{kNote, kAmpSwitch, 0.0f});
    EXPECT_FALSE(AmpIsHeardAt(19000));

    rig.Top().QueueGestureParam({kNote, kAmpSwitch, 1.0f});
    // The new bank is posted after the switch and holds it off. The value may neither be heard at
    // the repeat from 24000 nor be written into the new slot.
    LoadBank();
    EXPECT_FALSE(AmpIsHeardAt(25000));
    EXPECT_FALSE(AmpIsStoredIn(kNote));
}

TEST_F(QueuedSwitches, AreDroppedWhenAnotherSlotIsLoadedFirst)
{
    rig.Top().QueueGestureParam({kOtherNote, kAmpSwitch, 1.0f});
    StartGesture();
    EXPECT_FALSE(AmpIsHeardAt(19000));

    // Only the hearing of the switch was dropped. The value did reach its slot, so it sounds as
    // soon as that slot is loaded.
    rig.NoteOn(24000, kOtherNote);
    EXPECT_TRUE(AmpIsHeardAt(25000));
}

TEST_F(QueuedSwitches, GoAsOrdinaryCommandsWhenTheRingIsFull)
{
    StartGesture();
    // The rig does not run during the loop, so the ring is not emptied and the next switch finds
    // it full.
    for (std::uint32_t i = 0; i < PendingParamRing::kCapacity; ++i)
        rig.Top().QueueGestureParam({kNote, kAmpSwitch, 0.0f});
    rig.Top().QueueGestureParam({kNote, kAmpSwitch, 1.0f});
    // Heard before the repeat at 18000, so the switch went as a command. It must still be on after
    // that repeat, where the older zeros from the ring would otherwise have switched it off.
    EXPECT_TRUE(AmpIsHeardAt(14000));
    EXPECT_TRUE(AmpIsHeardAt(19000));
}

TEST(EngineBeforeABank, EverySlotIsEmptyAndAnEditReachesOnlyItsOwn)
{
    EngineRig rig;
    // This is a reference to the live engine, so later checks see what the commands have changed
    // once RunTo has let them through.
    const GestureEngine& engine = rig.Top().GetEngine();
    EXPECT_TRUE(engine.GetGesture(kNote) == GestureSettings{});

    rig.SetGesture(kOtherNote, GestureBuilder::Generator());
    rig.RunTo(128);
    EXPECT_EQ(engine.GetGesture(kOtherNote).type, KeyType::Generator);
    for (const std::uint32_t slot : {0u, std::uint32_t{kNote}, kSlotCount - 1})
        EXPECT_TRUE(engine.GetGesture(slot) == GestureSettings{}) << slot;

    rig.Post<SetBankCommand>(Testing::MakeBank({{kNote, GestureBuilder::Stutter()}}));
    rig.RunTo(256);
    EXPECT_EQ(engine.GetGesture(kNote).type, KeyType::Stutter);
    const GestureRecord empty = GestureBuilder::Empty();
    // A bank replaces every slot, also the one edited before it came. The cast limits the
    // comparison to the settings part of the record.
    EXPECT_TRUE(engine.GetGesture(kOtherNote) == static_cast<const GestureSettings&>(empty));
}

TEST(EngineBeforeABank, PlaysAsABankOfDefaultRecordsWouldWithoutAHeapCall)
{
    EngineRig bare;
    EngineRig banked;
    banked.Post<SetBankCommand>(std::vector<GestureRecord>(kSlotCount));
    // Both rigs run the same script, so a difference in their output can only come from the bank.
    // The keys go from a slot without a gesture to one with a stutter and back. The heap count is
    // checked on the bare rig alone.
    for (EngineRig* rig : {&bare, &banked})
    {
        // A single value is the first edit, and it reaches a slot whose record holds none yet.
        rig->Post<SetGestureParamCommand>(GestureParamChange{kOtherNote, kAmpSwitch, 1.0f});
        rig->NoteOn(1000, kNote);
        rig->RunTo(6000);
        rig->SetGesture(kOtherNote, GestureBuilder::Stutter());
        rig->NoteOn(12000, kOtherNote);
        rig->NoteOff(24000, kOtherNote);
        rig->NoteOn(30000, kNote);
        rig->RunTo(40000);
    }
    EXPECT_EQ(bare.AudioHeapCalls(), 0u);
    for (const std::uint32_t channel : {0u, 1u})
        EXPECT_EQ(bare.Output(channel), banked.Output(channel)) << channel;
}

TEST(EngineAcrossThreads, EditsAndQueuedSwitchesEndInTheLastValueSent)
{
    Testing::FakeElementHost host;
    Fractavo top(nullptr, host, kStereoLayout, 48000.0f);
    // A length given as a pitch is very short, so the repeats at which queued switches are heard
    // follow each other quickly.
    top.PostCommand(
        std::make_unique<SetGestureCommand>(top, kNote, GestureBuilder::Stutter().Lengths({"B5"}).Record()));
    top.PostCommand(
        std::make_unique<BangMidiCommand>(top, MIDIMessage{.type = MIDIMessage::NoteOn, .data1 = kNote, .data2 = 1}));
    host.audioRunning = true;

    std::jthread audio([&](const std::stop_token& stop) {
        float left[64] = {}, right[64] = {};
        float* channels[] = {left, right};
        for (double position = 0.0; !stop.stop_requested(); position += 64)
        {
            // The position moves on by the 64 samples of each block, so the engine sees a
            // transport that rolls without jumps.
            top.SetHostTransport(true, position, 120.0);
            top.Process(64, channels);
        }
    });
    // Every third change goes as a command, the others through the ring. The last pass is i =
    // 3001: 3001 % 3 is 1, so it is queued, and 3001 % 2 is 1, so it switches on. The command
    // before it, from i = 3000, switched off, and the later value has to win across the two paths.
    for (int i = 0; i <= 3001; ++i)
    {
        const GestureParamChange change = {kNote, kAmpSwitch, static_cast<float>(i % 2)};
        if (i % 3 == 0)
            top.PostCommand(std::make_unique<SetGestureParamCommand>(top, change));
        else
            top.QueueGestureParam(change);
        top.GetEngine().GetElementType0(StutterElement::AmpEnvelope)->SetBoolParam(ParamSide::UI, kActiveParam, i % 2);
        top.SyncParamsToUI();
        top.Idle();
    }
    // The audio thread has to be running still, because it takes the commands this loop waits for.
    // Stopping it first could leave the loop without an end.
    while (!host.liveCommands.empty())
        top.Idle();
    // Assigning an empty jthread requests the stop and joins. Only then may this thread touch the
    // audio side, as the next call does for switches still in the ring.
    audio = {};

    top.ApplyQueuedGestureParams();
    EXPECT_EQ(top.GetEngine().GetGesture(kNote).GetParam(kAmpSwitch).Value(), 1.0f);
    EXPECT_TRUE(
        top.GetEngine().GetElementType0(StutterElement::AmpEnvelope)->GetBoolParam(ParamSide::Audio, kActiveParam));
}

// What the engine does with the gestures' events: the grid of its chunks, the starts and stops that come too late for
// their line, the keys that outlive their slots, and the MIDI controller that drives the progress. The gesture
// processor's own timing is tested under a rig of its own.

// At 48 kHz and 120 BPM a bar is 96000 samples, an eighth 12000 and a sixteenth 6000.
const std::uint32_t kFade = DeclickLength(48000.0f);

// With lines every 12000 samples, the note at 13000 starts its gesture at 24000 and the release at
// 37000 ends it at 48000. Both are scheduled here and played by later runs, so a test can step in
// between them.
void TapFrom13000To37000(EngineRig& rig)
{
    rig.SetGesture(kNote, GestureBuilder::Stutter());
    rig.NoteOn(13000, kNote);
    rig.NoteOff(37000, kNote);
}

TEST(GestureTiming, ReplayTheStartOfTheBarFromGridLineToGridLineInBlocksOfAnySize)
{
    std::vector<float> reference;
    for (const std::uint32_t blockSize : {32, 512, 4096})
    {
        EngineRig rig({.blockSize = blockSize});
        TapFrom13000To37000(rig);
        rig.RunTo(50000);

        Testing::ExpectTheStartOfTheBarFromLineToLine(rig);

        if (reference.empty())
            reference = rig.Output();
        // The smallest block size runs first and sets the reference, which the others must match
        // sample for sample. Its own pass still compares the second channel with the first.
        EXPECT_TRUE(rig.Output(0) == reference && rig.Output(1) == reference) << blockSize;
    }
}

// The line is at 48000; a stop with less notice than the fade keeps the gesture sounding while it fades.
TEST(GestureTiming, AStopWithNoRoomToFadeBeforeItsLineFadesAfterTheRelease)
{
    // With exactly kFade samples of notice the fade ends on the line. Ten samples of notice are
    // too few, so the fade runs its whole length from the release. A release on the line itself
    // also fades at once and does not wait for 60000.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {48000 - kFade, 48000}, {47990, 47990 + kFade}, {47999, 47999 + kFade}, {48000, 48000 + kFade}};
    for (const auto& [release, end] : cases)
    {
        EngineRig rig;
        rig.SetGesture(kNote, GestureBuilder::Stutter());
        rig.NoteOn(13000, kNote);
        rig.NoteOff(release, kNote);
        rig.RunTo(70000);
        EXPECT_EQ(EndOfGesture(rig), end) << release;
        for (std::uint32_t time = 1; time < rig.Output().size(); ++time)
            ASSERT_LT(std::abs(rig.Output()[time] - rig.Output()[time - 1]), 0.02f) << release << " " << time;
    }
}

// The gesture before fades out over the declick after the line, where it begins no repeat of its own, so the input
// comes back alone; the new one fades in after them, with its repeats where they would have been had it started on
// the line.
TEST(GestureTiming, ANoteOnTheLineHandsOverWithAFadeAndKeepsTheNewGestureOnTheGrid)
{
    EngineRig rig;
    rig.input = [](std::uint32_t) { return 1.0f; };
    rig.SetGesture(kNote, GestureBuilder::Stutter());
    rig.SetGesture(kNote + 1, GestureBuilder::Stutter().Lengths({"1/32"}));
    rig.NoteOn(13000, kNote);
    rig.NoteOn(48000, kNote + 1);
    rig.RunTo(60000);

    const std::vector<float>& out = rig.Output();
    // The old gesture repeats every 6000 samples up to 42000; from 48000 on the repeats are 3000
    // apart, counted from the line and not from the end of the fade.
    EXPECT_EQ(rig.RepeatStarts(30000, 60000), (Times{30000, 36000, 42000, 48000, 51000, 54000, 57000}));
    // Half way through the declick the input is back at about half its level, and at the end it is
    // whole.
    EXPECT_NEAR(out[48000 + kFade / 2], 0.5f, 0.01f);
    EXPECT_EQ(out[48000 + kFade], 1.0f);
    for (std::uint32_t time = 1; time < out.size(); ++time)
        ASSERT_LT(std::abs(out[time] - out[time - 1]), 0.02f) << time;
}

TEST(GestureTiming, AHeldNoteStillStopsAfterItsBankIsReplaced)
{
    // Both settings would show if the release read the new slot: a latched gesture would not end
    // with its key, and a grid of one bar would put the stop at 96000 instead of 48000.
    const GestureRecord latched = GestureBuilder::Stutter()
                                      .Choice(GestureParam::ReleaseMode, ReleaseMode::Latch)
                                      .Choice(GestureParam::Grid, Grid::OneBar);
    for (const GestureRecord& successor : {GestureBuilder::Empty().Record(), latched})
    {
        EngineRig rig;
        TapFrom13000To37000(rig);
        rig.RunTo(30000);
        rig.Post<SetBankCommand>(Testing::MakeBank({{kNote, successor}}));
        rig.RunTo(60000);
        EXPECT_EQ(EndOfGesture(rig), 48000u);
    }
}

TEST(GestureTiming, AnEditCountsForAKeyThatIsAlreadyHeld)
{
    EngineRig rig;
    TapFrom13000To37000(rig);
    rig.RunTo(30000);
    // Unlike a replaced bank, an edit of the slot does change the key that is down. The release at
    // 37000 now fades at once, where the grid would have kept the gesture until 48000.
    rig.Post<SetGestureParamCommand>(GestureParamChange{kNote,
                                                        {ElementType::Stutter, StutterElement::GestureProcessor,
                                                         ElementParamInfo::Type::UInt, GestureParam::ReleaseMode},
                                                        ReleaseMode::Instant});
    rig.RunTo(60000);
    EXPECT_EQ(EndOfGesture(rig), 37000 + kFade);
}

// A gesture with echoes, restarted on the line where a generator starts: the generator's start loads its own slot,
// which leaves the echoes alone, and the restart finds its own slot loaded on each channel. Without the support files
// the generator is silent, so the generator may not change a sample, whichever the size of the blocks.
TEST(GestureTiming, AGeneratorThatStartsOnTheLineOfARestartLeavesItsEchoesAloneOnBothChannels)
{
    constexpr std::uint8_t kGenerator = kOtherNote;
    // The first gesture runs from 24000 to 36000 and leaves its echoes sounding. The notes at
    // 40000 wait for the line at 48000, where restart and generator meet. The outputs are returned
    // as copies, since the rig ends with the call.
    const auto play = [](std::uint32_t blockSize, bool withGenerator) {
        EngineRig rig({.blockSize = blockSize});
        rig.SetGesture(kNote, GestureBuilder::Stutter().On(StutterElement::Delay));
        rig.SetGesture(kGenerator, GestureBuilder::Generator());
        rig.NoteOn(13000, kNote);
        rig.NoteOff(30000, kNote);
        if (withGenerator)
            rig.NoteOn(40000, kGenerator);
        rig.NoteOn(40000, kNote);
        rig.RunTo(62000);
        return std::array{rig.Output(0), rig.Output(1)};
    };
    const auto alone = play(128, false);
    for (const std::uint32_t blockSize : {128, 7})
    {
        const auto together = play(blockSize, true);
        for (const std::uint32_t channel : {0, 1})
        {
            const auto [here, there] = std::ranges::mismatch(together[channel], alone[channel]);
            // The position of the first difference is compared with the length, so a failure names
            // the sample; equal ranges give the length itself.
            EXPECT_EQ(here - together[channel].begin(), alone[channel].size())
                << "in blocks of " << blockSize << ", channel " << channel;
        }
    }
}

TEST(GestureTiming, TheProgressControllerReplacesTimeUntilTheNextStart)
{
    EngineRig rig;
    rig.input = [](std::uint32_t) { return 1.0f; };
    rig.SetGesture(kNote, GestureBuilder::Stutter().Lengths({"1/8", "1/32"}));
    rig.NoteOn(12000, kNote);
    // The wheel at 127 sets the progress to its end, where the 1/32 stands. The 1/8 begun at 12000
    // still runs out, and from 24000 on the repeats are 3000 apart. The low bits put the message
    // on another channel, which makes no difference.
    rig.Midi(13000, MIDIMessage::ControlChange | 5, MidiAssignment::kModulationWheel, 127);
    rig.NoteOn(35000, kNote);
    rig.RunTo(50000);

    EXPECT_EQ(rig.RepeatStarts(13000, 35000), (Times{24000, 27000, 30000, 33000}));
    // The restart at 36000 gives the progress back to time, so it begins with a 1/8 again and the
    // next repeat is at 48000.
    EXPECT_EQ(rig.RepeatStarts(37000, 49000), Times{48000});
}

} // namespace
} // namespace DSP::Fractavo
