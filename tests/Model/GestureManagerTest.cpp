/*
 * Drives the gesture manager through the calls a user interface would make and checks that its
 * records, the preset state and the engine's own copy of the gestures agree. The fixture is itself
 * a model rig, with a View connected to the manager's signals that answers its questions and notes
 * its announcements. Edits go to the current slot, and ExpectEngineInStep then compares all slots
 * with the engine. Tests that involve playing attach an EngineRig to the same top element and must
 * run it forward before events or a new tempo take effect. The last test builds a model by hand in
 * a separate process.
 */
#include "DSP/Element/ChannelLayout.h"
#include "DSP/GlobalFilter/GlobalFilter.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Model/ModelRig.h"
#include "Util/Object/ConnectFailureLog.h"
#include "Util/System/Clipboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace Model
{
namespace
{

using namespace DSP::Fractavo;
using enum DSP::ElementParamInfo::Type;
using Sources = GestureManager::Sources;

constexpr ElementType kStutter = ElementType::Stutter;
// Names the clipboard entry that copying gestures fills; the paste test reads the payload back and
// damages it under the same number.
constexpr uint32_t kPasteboardFormat = 2722876915;

/// Stands where the views do.
class View : public Object
{
    OBJECT(Model::View, Object);

public:
    // The answer travels back through the reference. Counting the calls lets a test tell that no
    // question was asked.
    SLOT(slotConfirm, bool& bConfirm)
    {
        bConfirm = answer;
        ++questions;
    }
    // Takes just the first two of the signal's arguments and keeps the element, so entries for
    // stutters and generators differ only by their order.
    SLOT(slotEnabled, DSP::Fractavo::ElementType, uint iElement) { enabled.push_back(iElement); }

    bool answer = true;
    int questions = 0;
    std::vector<uint32_t> enabled;
};

// Deriving from the rig makes gestures, presets, top, midi, model and host direct members of each
// test, built anew for each one.
class Gestures : public testing::Test, public Testing::ModelRig
{
protected:
    Gestures()
    {
        // Signals and slots are matched by these texts, which the compiler does not check, so they
        // must follow any change to a signature.
        Object::Connect(&gestures, "2sigConfirmGestureDeletion(bool&,const String&,const String&)", &view,
                        "1slotConfirm(bool&)");
        Object::Connect(
            &gestures,
            "2sigEnableParameterChanged(DSP::Fractavo::ElementType,uint,DSP::ElementParamInfo::Type,uint,float)", &view,
            "1slotEnabled(DSP::Fractavo::ElementType,uint)");
    }

    std::vector<String> Names(uint32_t first, uint32_t count) const
    {
        std::vector<String> names;
        for (uint32_t slot = first; slot < first + count; ++slot)
            names.push_back(gestures.GetGestureName(slot));
        return names;
    }

    // Compares only the GestureSettings part of each record, so what GestureRecord adds to it is
    // left out. A failed assertion here leaves just this function; a caller that must stop too has
    // to wrap the call in ASSERT_NO_FATAL_FAILURE.
    void ExpectEngineInStep()
    {
        for (uint32_t slot = 0; slot < kSlotCount; ++slot)
            ASSERT_TRUE(top.GetEngine().GetGesture(slot) ==
                        static_cast<const GestureSettings&>(*gestures.GetGesture(slot)))
                << slot;
    }

    View view;
};

TEST_F(Gestures, EditingAnEmptySlotMakesItAStutterAndValuesAreLimited)
{
    presets.LoadBuiltInBank(BuiltInBank::Empty);
    // SetGestureParam takes no slot and works on the current one, which is 60 at the start.
    EXPECT_EQ(gestures.GetGestureName(60), "Empty");

    const GestureParamAddress cutoff{kStutter, StutterElement::Lowpass, Float, LowpassParam::CutoffEnd};
    const GestureParamAddress grid{kStutter, StutterElement::GestureProcessor, UInt, GestureParam::Grid};
    // Rows run in order on the same slot, so the NaN is written while 20000 is stored and must
    // leave 20000 to be read. Grid values lose their fraction, 3.7 giving 3, and stop at 0 and 8.
    const struct
    {
        GestureParamAddress address;
        float written, stored;
    } cases[] = {{cutoff, 1e9f, 20000}, {cutoff, NAN, 20000}, {cutoff, -INFINITY, 15},
                 {grid, 3.7f, 3},       {grid, 99, 8},        {grid, -1, 0}};
    for (const auto& c : cases)
    {
        gestures.SetGestureParam(c.address, c.written);
        EXPECT_EQ(gestures.GetGestureParam(c.address), c.stored);
    }
    // The first write turned the slot into a stutter and named it after its number. The star in
    // the display name marks the bank as changed.
    EXPECT_EQ(gestures.GetGestureName(60), "Zevizev 60");
    EXPECT_EQ(presets.DisplayName(), "*<Empty>");
    ExpectEngineInStep();

    // Goes back to the slot as the bank was loaded, which is empty here, and not to the state
    // before the last edit.
    gestures.RevertCurrentGesture();
    EXPECT_EQ(*gestures.GetGesture(60), gestures.GetDefaultGesture());
}

TEST_F(Gestures, EditingWhatAnEmptySlotLacksStillMakesItAStutter)
{
    // An element past the last one on either side, and a parameter index that the lowpass does not
    // have. The value has nowhere to go, yet the slot must change its type.
    const GestureParamAddress missing[] = {
        {ElementType::Generator, GeneratorElement::Delay + 1, Float, 0},
        {kStutter, StutterElement::AmpEnvelope + 1, Bool, 0},
        {kStutter, StutterElement::Lowpass, Float, 99},
    };
    for (const GestureParamAddress& address : missing)
    {
        // Loaded again for each address, since the edit before has already made slot 60 a stutter.
        presets.LoadBuiltInBank(BuiltInBank::Empty);
        gestures.SetGestureParam(address, 1.0f);
        EXPECT_EQ(gestures.GetGestureType(60), KeyType::Stutter);
        EXPECT_EQ(gestures.GetGestureName(60), "Zevizev 60");
        EXPECT_EQ(top.GetEngine().GetGesture(60).type, KeyType::Stutter);
        EXPECT_EQ(presets.DisplayName(), "*<Empty>");
    }
}

TEST_F(Gestures, AddingALengthThatIsThereSortsTheListAtTheTempoOfNow)
{
    const ZevizevLength rhythm{NoteValue{8, 0}};
    Testing::EngineRig player(top);
    // Solo leaves the rhythm alone in the list and the next call adds a note, so items 0 and 1 are
    // the whole list.
    gestures.SoloZevizevLength(rhythm);
    gestures.AddZevizevLength(ZevizevLength(0u));
    const DSP::Fractavo::XA_FV_LengthList& list = *gestures.GetLengthList();
    // Longest first, measured at the tempo the engine has now; equal lengths count as sorted.
    const auto sorted = [&] {
        return list.GetLengthSamples(list.GetItem(0), top.GetTempo()) >=
               list.GetLengthSamples(list.GetItem(1), top.GetTempo());
    };
    ASSERT_TRUE(sorted());

    // A note's period stays while a rhythm shortens, so they change places.
    uint32_t now = 0;
    // At 30 the rhythm grows past the note and at 400 it shrinks below it, so each tempo leaves
    // the list in the wrong order until something sorts it.
    for (const double tempo : {30.0, 400.0})
    {
        player.tempo = tempo;
        // The engine takes up the player's tempo only as it runs, and top.GetTempo() is what the
        // sort goes by.
        player.RunTo(now += 1024);
        ASSERT_FALSE(sorted()) << tempo;
        // The rhythm is in the list already, so the new order is all that this call can bring
        // about.
        gestures.AddZevizevLength(rhythm);
        EXPECT_TRUE(sorted()) << tempo;
        // The stored record must have the new order too, not just the list that is shown.
        EXPECT_EQ(gestures.GetGesture(60)->lengths.items[0], list.GetItem(0)) << tempo;
        ExpectEngineInStep();
    }
}

TEST_F(Gestures, ValuesBeyondTheirRangesThatWereLoadedAreReadLimited)
{
    const GestureParamAddress cutoff{kStutter, StutterElement::Lowpass, Float, LowpassParam::CutoffEnd};
    const GestureParamAddress grid{kStutter, StutterElement::GestureProcessor, UInt, GestureParam::Grid};
    const struct
    {
        GestureParamAddress address;
        float loaded, read;
    } cases[] = {{cutoff, INFINITY, 20000}, {cutoff, -1e30f, 15}, {cutoff, 547, 547}, {grid, 3999999, 8}, {grid, 2, 2}};
    for (const auto& c : cases)
    {
        Bank bank = gestures.GetBank();
        // Writes straight into a copy of the bank, past the limits of SetGestureParam, as a loaded
        // file could.
        bank[gestures.GetCurrentSlot().Value()].SetParam(c.address, c.loaded);
        gestures.SetBank(std::move(bank));
        EXPECT_EQ(gestures.GetGestureParam(c.address), c.read) << c.loaded;
        // The record keeps the loaded number and only the reading is limited: a grid of 3999999
        // reads as 8 but stays 3999999, which a float holds exactly.
        EXPECT_EQ(gestures.GetGesture(gestures.GetCurrentSlot().Value())->GetParam(c.address).Value(), c.loaded);
    }
}

TEST_F(Gestures, InstancesThatLoadedTheSameBankRevertAndRestoreItEachOnTheirOwn)
{
    Testing::ModelRig other;
    const uint32_t slot = gestures.GetCurrentSlot().Value();
    const GestureRecord loaded = *gestures.GetGesture(slot);
    const GestureParamAddress cutoff{kStutter, StutterElement::Lowpass, Float, LowpassParam::CutoffEnd};
    // Picks a value that differs from the loaded one, or the edit would change nothing and the
    // revert would prove nothing.
    const float edited = loaded.GetParam(cutoff).Value() == 1000.0f ? 2000.0f : 1000.0f;

    gestures.SetGestureParam(cutoff, edited);
    other.gestures.SetGestureParam(cutoff, edited);
    // From here the two instances have different banks to go back to: this one the default bank,
    // the other the empty one.
    other.presets.LoadBuiltInBank(BuiltInBank::Empty);
    gestures.RevertCurrentGesture();
    EXPECT_EQ(*gestures.GetGesture(slot), loaded);

    other.gestures.RevertCurrentGesture();
    EXPECT_EQ(*other.gestures.GetGesture(slot), other.gestures.GetDefaultGesture());
    gestures.SetGestureParam(cutoff, edited);
    // The built-in bank has to come back as it was loaded, while the edit made in the first
    // instance just before stays there and does not leak across.
    other.presets.LoadBuiltInBank(BuiltInBank::Default);
    EXPECT_EQ(*other.gestures.GetGesture(slot), loaded);
    EXPECT_EQ(gestures.GetGesture(slot)->GetParam(cutoff).Value(), edited);
}

TEST_F(Gestures, AnInstanceMadeAfterAnotherIsEditedStartsFromTheBuiltInBankAllTheSame)
{
    // A copy taken before the edits, to hold the second instance against. The edits touch a value,
    // a neighbour's type and the current slot, and none may show up there.
    const Bank builtIn = gestures.GetBank();
    const uint32_t slot = gestures.GetCurrentSlot().Value();
    gestures.SetGestureParam({kStutter, StutterElement::Lowpass, Float, LowpassParam::CutoffEnd}, 1234.0f);
    gestures.SetGestureType(slot + 1, KeyType::Empty);
    gestures.slotCurrentGestureChanged(slot + 2);

    Testing::ModelRig other;
    EXPECT_TRUE(other.gestures.GetBank() == builtIn);
    EXPECT_EQ(other.gestures.GetCurrentSlot().Value(), slot);
    EXPECT_TRUE(other.gestures.HoldsDefaultBank());
    for (uint32_t each = 0; each < kSlotCount; ++each)
        ASSERT_TRUE(other.top.GetEngine().GetGesture(each) == static_cast<const GestureSettings&>(builtIn[each]))
            << each;
}

TEST_F(Gestures, ALockMakesEachSideFollowTheOtherAndCopiesLeftToRightWhenSwitchedOn)
{
    presets.LoadBuiltInBank(BuiltInBank::Empty);
    const auto of = [](DSP::ElementParamInfo::Type type, uint32_t param) {
        return GestureParamAddress{kStutter, StutterElement::Bandpass, type, param};
    };

    // The lock is on in a new stutter, so writing the right side moves the left one as well.
    gestures.SetGestureParam(of(Float, BandpassParam::RightCutoffStart), 500);
    EXPECT_EQ(gestures.GetGestureParam(of(Float, BandpassParam::LeftCutoffStart)), 500);

    gestures.SetGestureParam(of(Bool, BandpassParam::LeftRightLock), 0);
    // With the lock off the sides part: left goes to 120 and right stays at 500, which gives the
    // relock below something to copy.
    gestures.SetGestureParam(of(Float, BandpassParam::LeftCutoffStart), 120);
    gestures.SetGestureParam(of(Bool, BandpassParam::LeftQLock), 1);
    EXPECT_EQ(gestures.GetGestureParam(of(Float, BandpassParam::RightCutoffStart)), 500);

    gestures.SetGestureParam(of(Bool, BandpassParam::LeftRightLock), 1);
    EXPECT_EQ(gestures.GetGestureParam(of(Float, BandpassParam::RightCutoffStart)), 120);
    // Switching the lock on copies the cutoff but not the Q lock: the left one was set to 1 above
    // and the right one stays 0.
    EXPECT_EQ(gestures.GetGestureParam(of(Bool, BandpassParam::RightQLock)), 0);
}

TEST_F(Gestures, EighteenSwitchesAreAnnounced)
{
    // Uses the stutter's element count and the position's switch count for both sides, so many of
    // these addresses do not exist. Writing to those must announce nothing.
    for (const ElementType side : {kStutter, ElementType::Generator})
        for (uint32_t element = 0; element < StutterElement::Count; ++element)
            for (uint32_t param = 0; param < PositionParam::BoolCount; ++param)
                gestures.SetGestureParam({side, element, Bool, param}, 1);

    // Thirteen entries for the stutter and five for the generator, in the order of the loops.
    // Element 0 of the stutter has three announced switches and element 8 has none.
    EXPECT_EQ(view.enabled, (std::vector<uint32_t>{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 0, 1, 2, 3, 4}));
}

TEST_F(Gestures, AMoveOntoOverlappingSlotsLosesNothingAndANoChangesNothing)
{
    const std::vector<String> before = Names(48, 4);
    view.answer = false;
    // The target is the slot for the last source and the others go below it: 50 to 51, 49 to 50,
    // 48 to 49. Sources and targets overlap, so a plain copy one by one from the bottom would
    // overwrite gestures not yet moved.
    gestures.CopyGestures({48, 49, 50}, 51, Sources::Move);
    gestures.DeleteGestures({200, 48});
    EXPECT_EQ(Names(48, 4), before);
    EXPECT_FALSE(presets.IsDirty());

    view.answer = true;
    // Three gestures ending at slot 1 would need slots 1, 0 and -1, so nothing moves, even with a
    // yes.
    gestures.CopyGestures({48, 49, 50}, 1, Sources::Move);
    EXPECT_EQ(Names(48, 4), before);
    gestures.CopyGestures({48, 49, 50}, 51, Sources::Move);
    EXPECT_EQ(Names(48, 4), (std::vector<String>{"Empty", before[0], before[1], before[2]}));

    gestures.DeleteGestures({10, 11});
    // Asked twice for the move to 51 and once for the deletion that includes 48. The move that
    // does not fit and the deletion of 10 and 11 ask nothing.
    EXPECT_EQ(view.questions, 3);
    ExpectEngineInStep();
}

TEST_F(Gestures, PasteCountsDownToSlotOneAndRefusesDamage)
{
    const std::vector<String> copied = Names(48, 3);
    gestures.CopyGesturesToPasteboard(std::array{48u, 49u, 50u});
    // Slot 2 gets the gesture from 50 and slot 1 the one from 49. The one from 48 would land on
    // slot 0, which is left alone, so it is dropped.
    gestures.PasteGestures(2);
    EXPECT_EQ(Names(0, 3), (std::vector<String>{"Empty", copied[1], copied[2]}));

    std::vector<unsigned char> payload;
    Util::Clipboard::GetData(nullptr, kPasteboardFormat, payload, UINT32_MAX);
    const Bank before = gestures.GetBank();
    // Cuts the payload to three bytes, to half and to one byte short. The whole bank must stay as
    // it was, so a paste that reads some gestures and then fails may not keep those.
    for (const size_t length : {size_t{3}, payload.size() / 2, payload.size() - 1})
    {
        Util::Clipboard::Set(nullptr, kPasteboardFormat, {payload.data(), payload.data() + length}, String());
        gestures.PasteGestures(100);
        EXPECT_TRUE(gestures.GetBank() == before) << length;
    }
}

TEST_F(Gestures, TheCurrentSlotAndTheFilterFollowWhatIsPlayed)
{
    // Created before the player and the meters, so a connection that fails on the way shows in the
    // last check.
    ConnectFailureLog failures;
    Testing::EngineRig player(top);
    model.StartMeters();
    player.NoteOn(10, 52);
    // Both data bytes zero make the lowest pitch bend there is, which puts the filter at position
    // 0.
    player.Midi(20, MIDIMessage::PitchBend, 0, 0);
    player.RunTo(2048);

    EXPECT_EQ(gestures.GetCurrentSlot().Value(), 52u);
    EXPECT_EQ(gestures.GetLengthList()->GetCount(), 4u);
    EXPECT_EQ(gestures.GetGlobalFilterPosition(), 0.0f);

    // The other direction: a position set in the model has to arrive at the engine's filter on the
    // audio side.
    gestures.SetGlobalFilterPosition(0.5f);
    EXPECT_EQ(top.GetGlobalFilter().GetFloatParam(DSP::ParamSide::Audio, GlobalFilterParam::Position), 0.5f);
    EXPECT_TRUE(failures.Failures().empty());
}

TEST_F(Gestures, TheEngineEndsWithTheModelsBankWhateverHappens)
{
    // A fixed seed repeats the same actions on each run, so a failing round can be played again.
    std::mt19937 random(7);
    const auto below = [&](size_t limit) { return static_cast<uint32_t>(random() % limit); };
    // Slots 56 to 75, few enough for actions to meet on the same slot, and reaching across 72,
    // where the default bank changes from stutters to generators.
    const auto anySlot = [&] { return 56 + below(20); };
    const auto anyLength = [&] {
        return below(2) ? ZevizevLength(36 + below(48)) : Model::Fractavo::GetZevizevLengthChoices()[below(28)];
    };

    // Steps of 64 samples match the advance in play, which moves the shared time on with each
    // call.
    Testing::EngineRig player(top, 64);
    uint32_t now = 0;
    const auto play = [&] { player.RunTo(now += 64); };
    model.StartMeters();
    // Saved once up front, so that a load drawn before any save has a valid state to read.
    std::vector<uint8_t> saved = SaveState();

    const std::function<void()> commonActions[] = {
        [&] {
            // Draws addresses that may not exist and values from -1 to 8.75 in quarters, so
            // refused and limited writes are mixed in with plain ones.
            gestures.SetGestureParam(
                {ElementType{below(2)}, below(12), DSP::ElementParamInfo::Type{below(3)}, below(8)},
                static_cast<float>(below(40)) / 4 - 1);
        },
        [&] { gestures.SetGestureParam({kStutter, below(12), Bool, kActiveParam}, static_cast<float>(below(2))); },
        [&] { gestures.AddZevizevLength(anyLength()); },
        [&] { gestures.RemoveZevizevLength(gestures.GetLengthList()->GetItem(below(4))); },
        [&] { gestures.SetZevizevLengthIndexRange({below(6), below(6)}); },
        [&] { player.NoteOn(now, static_cast<uint8_t>(anySlot())); },
        play,
    };
    const std::function<void()> rareActions[] = {
        [&] { gestures.SoloZevizevLength(anyLength()); },
        [&] { gestures.SetGestureType(anySlot(), KeyType{below(3)}); },
        [&] { gestures.CopyGestures({anySlot(), anySlot()}, anySlot(), below(2) ? Sources::Move : Sources::Keep); },
        [&] { gestures.RevertCurrentGesture(); },
        [&] { saved = SaveState(); },
        [&] { ASSERT_TRUE(LoadState(saved)); },
        [&] { host.audioRunning = !host.audioRunning; },
        [&] { player.playing = !player.playing; },
        [&] { player.tempo = 40 + below(200); },
    };
    // Fifty rounds of a hundred actions. below(10) is zero about one time in ten, which picks a
    // rare action; solo, load and revert undo much of what the common ones build up.
    for (int round = 0; round < 50; ++round)
    {
        for (int i = 0; i < 100; ++i)
            below(10) ? commonActions[below(std::size(commonActions))]() : rareActions[below(std::size(rareActions))]();
        // One more block gives the engine a chance to take up the last changes before the
        // comparison.
        play();
        ASSERT_NO_FATAL_FAILURE(ExpectEngineInStep()) << round;
    }
}

TEST_F(Gestures, LearningSkipsNotesTakesAControllerAndIsRememberedAtOnce)
{
    // Three entries come before the controllers in the assignment list, so controller 74 is at 3 +
    // 74 = 77.
    constexpr uint32_t kFirstController = 3;
    Testing::EngineRig player(top);
    model.StartMeters();
    midi.SetLearning(MidiLearning::GlobalFilter);
    player.NoteOn(10, 60);
    player.RunTo(1024);
    // The note has been played by now and learning is still waiting for a controller.
    EXPECT_EQ(midi.GetLearning(), MidiLearning::GlobalFilter);

    // The same controller on two channels, 10 and then 1. Learning must be over by the end, and
    // the last value, 127, puts the filter at 1.0.
    player.Midi(1030, MIDIMessage::ControlChange | 9, 74, 64);
    player.Midi(3000, MIDIMessage::ControlChange, 74, 127);
    player.RunTo(4096);
    EXPECT_EQ(midi.GetLearning(), MidiLearning::Off);
    EXPECT_EQ(gestures.GetGlobalFilterPosition(), 1.0f);

    // Nothing is saved explicitly before this second rig is made, so the assignment must have been
    // stored when it was learned.
    const ModelRig next;
    EXPECT_EQ(next.midi.AssignmentListIndex(MidiControl::GlobalFilter), checked_uint(kFirstController + 74));
    EXPECT_EQ(
        next.midi.GetLearnableEntry(next.midi.AssignmentListIndex(MidiControl::ProgressOverride).Value()).Value().name,
        "CC #1");
}

// The engine is handed the bank only after the preset manager has tried the built-in one, so without it the engine
// must still get the empty bank. Only a process that never loaded the bundle's resources lacks it, so the model is
// made in a fresh copy of this program.
TEST(GestureManager, WithoutTheBuiltInBankTheEngineStartsWithTheEmptyOne)
{
    // This style runs the program again from the start for the death test; the fast one forks and
    // would inherit the resources already loaded here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto makeAndCompare = [] {
        // The model is given references to these objects, so they are declared before it.
        Testing::FakeElementHost host;
        Util::Preferences preferences{"com.qvortex.audioplugins.Fractavo"};
        DSP::PresetState::PresetState presetState(host, DSP::kStereoLayout, 48000.0f);
        Fractavo model({host, preferences, presetState, [] { return String(); }}, DSP::kStereoLayout, 48000.0f);

        const GestureManager& gestures = *model.GetGestureManager();
        const GestureSettings& empty = gestures.GetDefaultGesture();
        // Stays true only if each slot is empty both in the engine and in the manager's own
        // records.
        bool same = true;
        for (uint32_t slot = 0; slot < kSlotCount; ++slot)
        {
            same = same && model.GetTopElement()->GetEngine().GetGesture(slot) == empty &&
                   static_cast<const GestureSettings&>(*gestures.GetGesture(slot)) == empty;
        }
        // The exit code is how the child process reports its result, as a failed expectation there
        // would not reach the parent.
        std::exit(same ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(makeAndCompare(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

} // namespace
} // namespace Model
