/*
 * Converts banks of an older file format and checks the resulting gesture records, first by
 * themselves and then inside the model and the engine. The fixture builds a property tree shaped
 * like an old file; Save writes it to disk, and Convert loads it, selects patch 0 and hands back
 * the records. Conversion starts from a model record, so whatever the file does not govern must
 * still equal that model. The later tests import such files through the presets, then play, save
 * and reload the result or check that a failed import changes nothing.
 */
#include "DSP/Fractavo/Legacy/LegacyPatchBank.h"

#include "Support/Common/Sandbox.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/ModelRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

using Testing::ModelRig;
using Floats = std::vector<float>;
using Choices = std::vector<uint32_t>;

// The codes an old file keeps under Type for the two kinds of key.
constexpr int kStutter = 1, kGenerator = 8;
constexpr uint32_t kBar = 96000, kEighth = kBar / 8;

template <class Value>
std::vector<Value> First(size_t count, const ParamArray<Value>& values)
{
    return std::vector<Value>(values.begin(), values.begin() + count);
}

void SetInts(PropertyTree& node, std::initializer_list<std::pair<const char*, int>> values)
{
    for (const auto& [name, value] : values)
        node.SetInt(name, value);
}

/// Gives the settings the values 1, 2, 3 and so on.
void Number(PropertyTree& node, std::initializer_list<const char*> names)
{
    // Distinct numbers show a value that lands in the wrong slot, which equal ones would hide.
    float value = 0;
    for (const char* name : names)
        node.SetFloat(name, ++value);
}

// Holds an old bank under construction and the converter that reads it. A test adds keys to the
// tree first, then calls Convert or Save; keys added after a Save reach the disk only with the
// next one.
class LegacyBank : public testing::Test
{
protected:
    // Asking again for the same key returns its existing node, so a test can add settings in
    // several calls; Type is written anew each time.
    PropertyTree& Key(int key, int type, int patch = 0)
    {
        PropertyTree& node = file.GetOrCreateChild("Patches")
                                 .GetOrCreateChild("Patch " + std::to_string(patch))
                                 .GetOrCreateChild("Key " + std::to_string(key));
        node.SetInt("Type", type);
        return node;
    }

    String Save()
    {
        String path(Testing::Sandbox::PathOf("old bank"));
        EXPECT_TRUE(file.WriteFile(path, 0));
        return path;
    }

    std::vector<GestureRecord> Convert()
    {
        EXPECT_TRUE(bank.Load(Save()));
        bank.SelectBank(0);
        return bank.GetRecords();
    }

    PropertyTree file;
    // Its 1/2 list differs from the old defaults, so a record shows whether its lengths came from
    // the model or from the conversion. It is declared before bank, which is built from it.
    const GestureRecord model = Testing::GestureBuilder::Empty().Lengths({"1/2"});
    LegacyPatchBank bank{model};
};

TEST_F(LegacyBank, MissingSettingsTakeTheOldDefaults)
{
    Key(0, kStutter);
    Key(99, kGenerator);
    const auto records = Convert();

    const auto& lanes = records[0].stutterLanes;
    std::string lengths;
    for (const ZevizevLength& length : records[0].lengths.Used())
        lengths += std::string(length.ToString().View()) + ",";
    EXPECT_EQ(lengths, "1/4,1/8 D,1/8,1/16,1/32,1/64,1/128,1/256,1/512,");
    EXPECT_EQ(std::pair(records[0].lengths.startIndex, records[0].lengths.endIndex), std::pair(2u, 2u));
    EXPECT_EQ(First(4, lanes[StutterElement::GestureProcessor].bools), (std::vector{true, false, false, true}));
    EXPECT_EQ(First(6, lanes[StutterElement::GestureProcessor].uints),
              (Choices{StepTime::Eighth, StepTime::Eighth, GestureLength::OneBar, ReleaseMode::OnGrid, Grid::Sixteenth,
                       StepMode::Closest}));
    EXPECT_EQ(First(3, lanes[StutterElement::Lofi].floats), (Floats{20000, 100, 0}));
    // Round brackets make four copies of the one value; braces would make a list of two.
    EXPECT_EQ(First(4, lanes[StutterElement::Delay].uints), Choices(4, DelayTime::EighthDotted));
    EXPECT_TRUE(lanes[StutterElement::AmpEnvelope].bools[kActiveParam]);
    // A stutter key leaves the generator side as the model had it, and record 99 shows the
    // reverse.
    EXPECT_EQ(records[0].generatorLanes, model.generatorLanes);

    EXPECT_EQ(records[99].type, KeyType::Generator);
    EXPECT_EQ(First(3, records[99].generatorLanes[GeneratorElement::Noise].floats), (Floats{-20, 0, 0}));
    EXPECT_EQ(records[99].stutterLanes, model.stutterLanes);
    EXPECT_EQ(records[99].lengths, model.lengths);
}

TEST_F(LegacyBank, EffectSettingsReachTheirParameters)
{
    // The names stand in the order of the float slots they should fill: Number gives the first 1,
    // and slot 0 must then hold 1. Copying an initializer_list does not copy its elements, so
    // these lists must outlive cases.
    const auto sweep = {"Start", "End", "Alpha"};
    const auto filter = {"Start Cutoff", "End Cutoff", "Cutoff Alpha", "Start Q", "End Q", "Q Alpha"};
    const auto bandpass = {"Start Cutoff Left", "End Cutoff Left",    "Cutoff Alpha Left", "Start Cutoff Right",
                           "End Cutoff Right",  "Cutoff Alpha Right", "Start Q Left",      "End Q Left",
                           "Q Alpha Left",      "Start Q Right",      "End Q Right",       "Q Alpha Right"};
    const auto gate = {"Start", "End", "Alpha", "Tail"};
    const auto pan = {"Width Start", "Width End", "Width Alpha", "Center"};
    const auto position = {"Micro Start Left",  "Micro End Left",  "Micro Alpha Left",
                           "Micro Start Right", "Micro End Right", "Micro Alpha Right"};
    const struct
    {
        int keyType;
        const char* node;
        uint32_t element;
        std::initializer_list<const char*> settings;
        // How many settings at the end of the list the conversion passes over. The generator's
        // Bandpass has 3: its right-hand Q settings leave the model's values in place.
        size_t ignored = 0;
    } cases[] = {{kStutter, "Micro Amp", 1, gate},    {kStutter, "Jump Pan", 2, pan},
                 {kStutter, "Bandpass", 4, bandpass}, {kStutter, "Position", 5, position},
                 {kStutter, "Lowpass", 6, filter},    {kStutter, "Highpass", 7, filter},
                 {kStutter, "Lofi", 9, sweep},        {kStutter, "Crusher", 10, sweep},
                 {kStutter, "Amp", 11, sweep},        {kGenerator, "Micro Amp", 1, sweep},
                 {kGenerator, "Lofi", 2, sweep},      {kGenerator, "Bandpass", 3, bandpass, 3}};

    int key = 0;
    for (const auto& test : cases)
    {
        PropertyTree& parent = Key(key++, test.keyType);
        PropertyTree& node =
            (test.keyType == kStutter ? parent : parent.GetOrCreateChild("Noise")).GetOrCreateChild(test.node);
        node.SetInt("Active", -2);
        Number(node, test.settings);
    }

    const auto records = Convert();
    key = 0;
    for (const auto& test : cases)
    {
        const auto side = test.keyType == kStutter ? ElementType::Stutter : ElementType::Generator;
        const ElementParamValues& lane = *records[key++].GetLane(side, test.element);
        EXPECT_TRUE(lane.bools[kActiveParam]) << test.node;
        for (uint32_t i = 0; i < test.settings.size(); ++i)
        {
            const bool taken = i < test.settings.size() - test.ignored;
            EXPECT_EQ(lane.floats[i], taken ? i + 1 : model.GetLane(side, test.element)->floats[i]) << test.node << i;
        }
    }
}

TEST_F(LegacyBank, NoteValuesAndModesBecomeChoices)
{
    PropertyTree& key = Key(0, kStutter);
    // Lengths are stored as a type and a modifier: 4 is a half, 5 a quarter, 6 an eighth, 7 a
    // sixteenth, with 1 for dotted and 2 for triplet. So 6 with 2 becomes EighthTriplet and 4 with
    // 1 HalfDotted.
    SetInts(key, {{"Deployment Time", 6},
                  {"Deployment Time Modifier", 2},
                  {"Gesture Length Note Type", 4},
                  {"Gesture Length Modifier", 1},
                  {"Palindrome", 0}});
    // Start has no modifier and so stays plain. Mode and Pattern together pick one step mode: 3
    // with 1 is Skip, and 0 with 3, in key 1, is Free.
    SetInts(key.GetOrCreateChild("Step"), {{"Active", 1},
                                           {"Start Note Type", 5},
                                           {"End Note Type", 7},
                                           {"End Modifier", 2},
                                           {"Mode", 3},
                                           {"Pattern", 1}});
    SetInts(
        key.GetOrCreateChild("Position"),
        {{"Move Mode", 2}, {"Position Interval", 7}, {"Reverse Right", 1}, {"Left Right Locked", 0}, {"Top Right", 6}});
    SetInts(key.GetOrCreateChild("Dry"), {{"Active", 1}});
    PropertyTree& delay = key.GetOrCreateChild("Delay");
    SetInts(delay, {{"In Gesture", 1}, {"End Time Left Note Type", 5}, {"Start Time Right Modifier", 0}});
    // The settings count up from 1 to 9, so Start Feedback Right holds 9, a number missing from
    // the floats expected below: the right channel repeats the left's feedback, 3 4 5, and
    // balance, 6 7 8.
    Number(delay,
           {"Time Alpha Left", "Time Alpha Right", "Start Feedback Left", "End Feedback Left", "Feedback Alpha Left",
            "Start Balance Left", "End Balance Left", "Balance Alpha Left", "Start Feedback Right"});
    SetInts(Key(1, kStutter).GetOrCreateChild("Step"), {{"Mode", 0}, {"Pattern", 3}});
    SetInts(
        Key(2, kGenerator).GetOrCreateChild("Noise"),
        {{"Table", 7}, {"End Beat", 1}, {"End Measures", 3}, {"Deployment Time Note Type", 4}, {"Release Mode", 2}});

    const auto records = Convert();
    const auto& lanes = records[0].stutterLanes;
    EXPECT_EQ(First(4, lanes[StutterElement::GestureProcessor].bools), (std::vector{true, true, true, false}));
    EXPECT_EQ(First(6, lanes[StutterElement::GestureProcessor].uints),
              (Choices{StepTime::Quarter, StepTime::SixteenthTriplet, GestureLength::HalfDotted, ReleaseMode::OnGrid,
                       Grid::EighthTriplet, StepMode::Skip}));
    EXPECT_EQ(First(2, lanes[StutterElement::Position].uints), (Choices{MovementMode::Random, GridSize::Sixteenth}));
    EXPECT_EQ(First(4, lanes[StutterElement::Position].bools), (std::vector{true, false, true, false}));
    EXPECT_EQ(lanes[StutterElement::Position].floats[PositionParam::TopRight], 6.0f);
    EXPECT_TRUE(lanes[StutterElement::Delay].bools[kActiveParam]);
    // Type and modifier fall back separately. The default is a dotted eighth: type 5 alone makes
    // it a dotted quarter, and modifier 0 alone a plain eighth.
    EXPECT_EQ(First(4, lanes[StutterElement::Delay].uints),
              (Choices{DelayTime::EighthDotted, DelayTime::QuarterDotted, DelayTime::Eighth, DelayTime::EighthDotted}));
    EXPECT_EQ(First(14, lanes[StutterElement::Delay].floats), (Floats{1, 2, 3, 4, 5, 3, 4, 5, 6, 7, 8, 6, 7, 8}));
    EXPECT_EQ(records[1].stutterLanes[StutterElement::GestureProcessor].uints[GestureParam::StepMode], StepMode::Free);
    EXPECT_EQ(First(5, records[2].generatorLanes[GeneratorElement::Noise].uints), (Choices{7, 1, 3, Grid::Half, 2}));
}

TEST_F(LegacyBank, LengthRangeCountsOnlyWithItsStart)
{
    for (const int key : {0, 1})
    {
        PropertyTree& rate = Key(key, kStutter).GetOrCreateChild("Rate");
        // Three items are announced but each array has one entry. Item 0 is MIDI note 60, and
        // items 1 and 2 take the defaults of their places, 1/8 D and 1/8.
        SetInts(rate, {{"Number of Items", 3}, {"End Length", 1}});
        rate.SetFloat("Rate Alpha", 0.5f);
        rate.SetIntArray("Type", std::array{1});
        rate.SetIntArray("MIDI Note", std::array{60});
    }
    // Only key 1 gets a start. Without one, key 0 ignores its End Length and Rate Alpha as well
    // and keeps 2, 2 and 0.
    Key(1, kStutter).GetOrCreateChild("Rate").SetInt("Start Length", 0);

    const auto records = Convert();
    const auto rangeOf = [](const GestureRecord& record) {
        return std::tuple(record.lengths.startIndex, record.lengths.endIndex,
                          record.stutterLanes[0].floats[GestureParam::ZevizevLengthAlpha]);
    };
    EXPECT_EQ(rangeOf(records[0]), std::tuple(2u, 2u, 0.0f));
    EXPECT_EQ(rangeOf(records[1]), std::tuple(0u, 1u, 0.5f));
    const std::array expected = {ZevizevLength(60u), ZevizevLength(NoteValue{NoteValue::Eighth, NoteValue::Dotted}),
                                 ZevizevLength(NoteValue{NoteValue::Eighth})};
    EXPECT_TRUE(std::ranges::equal(records[0].lengths.Used(), expected));
}

TEST_F(LegacyBank, NothingIsLeftOfAnEarlierPatchOrFile)
{
    const std::vector<GestureRecord> untouched(kSlotCount, model);
    const std::string empty = Testing::ReadFile(Save().GetCString());
    Key(5, kStutter);
    // Neither of these may leave a mark on patch 7: type 3 is not converted, and key 100 is passed
    // over.
    Key(5, 3, 7);
    Key(100, kStutter, 7);

    bank.SelectBank(0);
    EXPECT_FALSE(bank.IsConverted());
    EXPECT_EQ(Convert()[5].type, KeyType::Stutter);
    bank.SelectBank(LegacyPatchBank::kPatchCount);
    EXPECT_EQ(bank.GetRecords()[5].type, KeyType::Stutter);
    bank.SelectBank(7);
    EXPECT_TRUE(bank.GetRecords() == untouched);

    const String path = Save();
    // The same path now holds a file without keys, so only a fresh read can clear the bank. Such a
    // bank still counts as converted.
    Testing::WriteFile(path.GetCString(), empty);
    ASSERT_TRUE(bank.Load(path));
    bank.SelectBank(0);
    EXPECT_TRUE(bank.IsConverted());
    EXPECT_TRUE(bank.GetRecords() == untouched);
}

TEST_F(LegacyBank, ImportedGesturesPlay)
{
    // At its own level and from one place, so that every repeat is a plain copy of the first eighth.
    for (const char* effect : {"Amp", "Position"})
        Key(10, kStutter).GetOrCreateChild(effect).SetInt("Active", 0);
    Key(11, kGenerator);
    ModelRig rig(ModelRig::Sounds::Installed);
    ASSERT_TRUE(rig.presets.WritePreset(ModelRig::PresetPath("Mine.xml")));

    ASSERT_TRUE(rig.presets.ImportLegacyBank(Save()));
    EXPECT_FALSE(rig.gestures.GetGestureName(10).IsEmpty());
    EXPECT_EQ(rig.gestures.GetGestureType(60), KeyType::Empty);
    EXPECT_TRUE(rig.presets.IsDirty());
    EXPECT_FALSE(rig.presets.GetLoadedPresetInfo().m_path.IsValid()) << "saving would overwrite the preset";

    Testing::EngineRig player(rig.top);
    // Pressed 10 samples early, the key starts its gesture on the bar line; the release comes 10
    // samples before the half bar. Repeats 1 to 3 therefore lie inside the gesture, and each must
    // sound what went in at kBar + 3000.
    player.NoteOn(kBar - 10, 10);
    player.NoteOff(kBar + 4 * kEighth - 10, 10);
    player.RunTo(2 * kBar - kEighth);
    for (const uint32_t repeat : {1, 2, 3})
        EXPECT_NEAR(player.Heard(kBar + repeat * kEighth + 3000), kBar + 3000, 2) << repeat;

    // With silent input, sound in the last eighth can only come from the generator.
    player.input = [](uint32_t) { return 0.0f; };
    player.NoteOn(2 * kBar - 10, 11);
    player.RunTo(2 * kBar + 4 * kEighth);
    EXPECT_GT(std::ranges::max(std::span(player.Output()).last(kEighth)), 0.001f);
}

TEST_F(LegacyBank, WildNumbersImportAsABankThatPlaysAndReloads)
{
    const int wild[] = {INT32_MIN, -1, 513, INT32_MAX};
    for (int i = 0; i < 4; ++i)
    {
        const int n = wild[i];
        PropertyTree& key = Key(i, kStutter);
        SetInts(key.GetOrCreateChild("Rate"), {{"Number of Items", n}, {"Start Length", n}, {"End Length", n}});
        key.GetOrCreateChild("Rate").SetIntArray("Note Type", wild);
        SetInts(key.GetOrCreateChild("Step"), {{"Active", 1}, {"Mode", n}, {"Pattern", n}});
        SetInts(key.GetOrCreateChild("Position"), {{"Move Mode", n}, {"Position Interval", n}});
        PropertyTree& lowpass = key.GetOrCreateChild("Lowpass");
        lowpass.SetInt("Active", 1);
        lowpass.SetFloat("Start Cutoff", NAN);
        lowpass.SetFloat("End Cutoff", static_cast<float>(n));
        SetInts(Key(4 + i, kGenerator).GetOrCreateChild("Noise"),
                {{"Table", n}, {"End Beat", n}, {"End Measures", n}, {"Release Mode", n}});
    }
    ModelRig rig(ModelRig::Sounds::Installed);
    ASSERT_TRUE(rig.presets.ImportLegacyBank(Save()));

    // Taken by value before LoadState, which puts the reloaded bank in its place.
    const Model::Bank imported = rig.gestures.GetBank();
    ASSERT_TRUE(rig.LoadState(rig.SaveState()));
    for (uint8_t note = 0; note < 8; ++note)
        EXPECT_TRUE(rig.gestures.GetBank()[note] == imported[note]) << int(note);

    Testing::EngineRig player(rig.top);
    for (uint8_t note = 0; note < 8; ++note)
        player.NoteOn((note + 1) * kEighth - 10, note);
    player.RunTo(10 * kEighth);
    EXPECT_TRUE(std::ranges::all_of(player.Output(), [](float sample) { return std::isfinite(sample); }));
}

TEST_F(LegacyBank, FailedImportLeavesTheBankAsItWas)
{
    Key(60, kStutter);
    const String path = Save();
    const std::string whole = Testing::ReadFile(path.GetCString());
    // The file loses its last byte. Neither it nor a path that does not exist may change the saved
    // state or mark the preset as edited.
    Testing::WriteFile(path.GetCString(), whole.substr(0, whole.size() - 1));
    ModelRig rig;
    const std::vector<uint8_t> before = rig.SaveState();

    EXPECT_FALSE(rig.presets.ImportLegacyBank(path));
    EXPECT_FALSE(rig.presets.ImportLegacyBank(path + " missing"));
    EXPECT_EQ(rig.SaveState(), before);
    EXPECT_FALSE(rig.presets.IsDirty());
}

} // namespace
} // namespace DSP::Fractavo
