/*
 * Checks that gestures, banks and the global filter survive being stored, both in the binary form
 * that a host keeps and in XML presets, and that damaged input is refused without changing
 * anything. Most tests use the fixture's own rig as the instance that saves and a second one, or
 * the same one after loading another bank, as the instance that loads, so that equal values can
 * only have come through the stored form. Later tests follow the link between a project and its
 * preset file: which name is shown, when it is marked with an asterisk, and which paths are
 * accepted.
 */
#include "Model/Storage/BinaryForm.h"
#include "Model/Storage/FormatVersion.h"
#include "Support/Common/Sandbox.h"
#include "Support/Model/ModelRig.h"
#include "Util/Files/ByteStream.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace Model
{
namespace
{

using namespace DSP::Fractavo;
using enum DSP::ElementParamInfo::Type;

// In XML this address is ElementID 6 with ParamID 1, as ADamagedOneChangesNothing shows by writing
// 99 there and reading it back here.
constexpr GestureParamAddress kCutoff{ElementType::Stutter, StutterElement::Lowpass, Float, LowpassParam::CutoffEnd};

// The test is itself a rig. As GoogleTest constructs a new fixture for each test, changes to the
// bank do not carry over to the next one.
class State : public testing::Test, public Testing::ModelRig
{
};

class Presets : public State
{
protected:
    // Each call overwrites the same Test.xml, so a loop can try many texts. The result is that of
    // the load alone.
    bool Read(const std::string& text)
    {
        Testing::WriteFile(PresetPath("Test.xml").GetCString(), text);
        return presets.ReadPreset(PresetPath("Test.xml"));
    }
};

// The list argument begins inside the opening LengthList tag, so it must bring the closing angle
// bracket itself, followed by any Length elements. The filter value differs from the 0.5 of a new
// rig, so a refused document that was applied in part would show.
std::string Document(const std::string& gesture, const std::string& list, const std::string& param)
{
    return "<Any PresetVer='11'><Global GlobalFilter='0,25'/><Gesture " + gesture + "><LengthList " + list +
           "</LengthList><Elements><X>" + param + "</X></Elements></Gesture></Any>";
}

std::string Repeated(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// The names a0, a1 and so on differ because XML forbids the same attribute twice on one element.
// The text is thus objectionable for its amount alone.
std::string DistinctAttributes(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string(i) + "='0'";
    return attributes;
}

TEST_F(State, SurvivesByteForByteWithItsCurrentSlot)
{
    gestures.slotCurrentGestureChanged(52);
    gestures.SetGestureName(52, "Größe \"1\" <&>");
    gestures.SetGestureParam(kCutoff, 547.72f);
    const std::vector<uint8_t> state = SaveState();
    // The start of the state is spelled out as literal bytes. A round trip alone would still pass
    // if the writer and the reader changed together.
    const uint8_t header[] = {0xDD, 0xCF, 0x0D, 0xD0, 0x1A, 4, 0,    0,    0x51, 2,
                              0,    0,    12,   0,    0,    0, 0x6D, 0x3C, 0x64, 0x3B};
    EXPECT_EQ(std::memcmp(state.data(), header, sizeof header), 0);

    ModelRig other;
    ASSERT_TRUE(other.LoadState(state));
    // Saving again compares everything the state holds at once, the current slot included.
    EXPECT_EQ(other.SaveState(), state);

    // The list and the engine are at the loaded slot too, so that a length edit lands there.
    other.model.StartMeters();
    other.gestures.AddZevizevLength(ZevizevLength(60u));
    // Slot 52 had four lengths, so the added one is the fifth. It must appear both in the bank and
    // in the engine's own copy of the gesture.
    EXPECT_EQ(other.gestures.GetGesture(52)->lengths.count, 5u);
    EXPECT_EQ(other.top.GetEngine().GetGesture(52).lengths.count, 5u);
}

TEST_F(State, ABankSurvivesInEitherByteOrder)
{
    gestures.slotCurrentGestureChanged(52);
    gestures.SetGestureName(52, "Größe");
    gestures.SetGestureParam(kCutoff, 547.72f);
    for (const unsigned order : {Util::DataStream::LittleEndian, Util::DataStream::BigEndian})
    {
        Util::ByteStream stream;
        stream.SetByteOrder(order);
        ASSERT_TRUE(WriteBinary(stream, gestures.GetBank(), 52));
        // One stream is both written and read, so it has to be rewound first.
        stream.SetPosition(0);
        BankState read;
        ASSERT_TRUE(ReadBinary(stream, read, gestures.GetDefaultGesture())) << order;
        // A reader that took too few bytes could still return the right bank, but would leave the
        // stream short of its end.
        EXPECT_TRUE(stream.IsAtEnd()) << order;
        EXPECT_TRUE(read.bank == gestures.GetBank()) << order;
        EXPECT_EQ(read.currentSlot, 52u);
    }
}

/// A record as stored files hold it, spelled out number by number apart from the code that writes it: little-endian,
/// a bool in a byte of its own, each list after its count.
class StoredRecord
{
public:
    explicit StoredRecord(const GestureRecord& record)
    {
        Number(0x3A6B47D4).Number(kFormatVersion).Number(static_cast<uint32_t>(record.type));
        Number(record.GetName().GetLength());
        // The name's bytes follow its length without padding, so the numbers after it may start at
        // any offset.
        bytes.insert(bytes.end(), record.GetName().View().begin(), record.GetName().View().end());
        Lanes(record.stutterLanes);
        Number(record.lengths.count);
        for (const ZevizevLength& length : record.lengths.Used())
            Number(static_cast<uint32_t>(length.kind))
                .Number(length.midiNote)
                .Number(length.noteValue.index)
                .Number(length.noteValue.modifier);
        Number(record.lengths.startIndex).Number(record.lengths.endIndex);
        Lanes(record.generatorLanes);
    }

    std::vector<uint8_t> bytes;

private:
    StoredRecord& Number(uint32_t value)
    {
        // The lowest byte goes first: 0x3A6B47D4 is stored as D4 47 6B 3A, whatever the byte order
        // of the machine that runs the test.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        return *this;
    }

    void Lanes(std::span<const ElementParamValues> lanes)
    {
        Number(static_cast<uint32_t>(lanes.size()));
        for (const ElementParamValues& lane : lanes)
        {
            // Each lane is a marker and then three lists, floats, bools and uints, each behind its
            // own count. Floats are stored by their bit pattern, so nothing is rounded.
            Number(0x235B235D).Number(lane.floats.size());
            for (const float value : lane.floats)
                Number(std::bit_cast<uint32_t>(value));
            Number(lane.bools.size());
            for (const bool value : lane.bools)
                bytes.push_back(value ? 1 : 0);
            Number(lane.uints.size());
            for (const uint32_t value : lane.uints)
                Number(value);
        }
    }
};

// Saved projects and gestures on the clipboard hold these bytes: whatever the writer and reader become, they must
// write them and read them as every earlier version did.
TEST_F(State, ARecordKeepsTheBytesThatEarlierVersionsWroteAndRead)
{
    // The reader is also given the default gesture. A field left at its default could therefore
    // come back right without having been read, which is why the type, the name, a parameter and
    // the length list are set here.
    GestureRecord record = gestures.GetDefaultGesture();
    record.type = KeyType::Stutter;
    record.SetName("Größe");
    record.SetParam(kCutoff, 547.72f);
    record.SetParam({ElementType::Stutter, StutterElement::Dry, Bool, kActiveParam}, 1);
    record.lengths.items[record.lengths.count++] = ZevizevLength(60u);
    const std::vector<uint8_t> stored = StoredRecord(record).bytes;

    Util::ByteStream written;
    written.SetByteOrder(Util::DataStream::LittleEndian);
    ASSERT_TRUE(WriteBinary(written, record));
    EXPECT_TRUE(std::ranges::equal(written.GetBytes(), stored));

    // The reader gets the bytes spelled out above, not those of the writer, so a mistake that both
    // share cannot cancel itself out.
    Util::ByteStream stream(std::span<const unsigned char>(stored.data(), stored.size()));
    stream.SetByteOrder(Util::DataStream::LittleEndian);
    GestureRecord read;
    ASSERT_TRUE(ReadBinary(stream, read, gestures.GetDefaultGesture()));
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_TRUE(read == record);
    EXPECT_TRUE(std::ranges::equal(StoredRecord(read).bytes, stored));
}

TEST_F(State, DamageIsRefusedAndLeavesTheBankAlone)
{
    // The state is taken from the default bank and then offered to a rig that holds the empty one.
    // Had a refused load copied even a few gestures, the comparison at the end would show it.
    const std::vector<uint8_t> good = SaveState();
    presets.LoadBuiltInBank(BuiltInBank::Empty);
    const std::vector<uint8_t> before = SaveState();

    // Offsets into the header, and into the first record, whose name is empty.
    const std::pair<size_t, uint32_t> cases[] = {{0, 1},       {12, 10}, {16, 1},  {24, 129},
                                                 {28, 128},    {32, 1},  {36, 10}, {40, 3},
                                                 {44, 300000}, {48, 11}, {52, 1},  {56, 0x40000000}};
    // Each case overwrites one 32-bit number in a new copy. The first record starts at offset 32
    // and has the layout of StoredRecord: marker at 32, version at 36, type at 40, name length at
    // 44, lane count at 48, the first lane's marker at 52 and its float count at 56. The last case
    // claims 0x40000000 floats of four bytes each, which is 2^32 bytes and wraps to 0 in 32-bit
    // arithmetic, so a size check done in 32 bits would let it pass.
    for (const auto& [offset, value] : cases)
    {
        std::vector<uint8_t> state = good;
        std::memcpy(&state[offset], &value, sizeof value);
        EXPECT_FALSE(LoadState(state)) << offset;
    }
    // The cuts leave nothing, a part of the header, half of the state, and all but its last byte.
    for (const size_t length : {size_t{0}, size_t{15}, good.size() / 2, good.size() - 1})
        EXPECT_FALSE(LoadState(std::span(good).first(length))) << length;
    EXPECT_EQ(SaveState(), before);
}

TEST_F(State, WhatCannotBePlayedTakesTheDefault)
{
    const GestureRecord& defaults = gestures.GetDefaultGesture();
    // Unlike damage to the structure, these values must not make the load fail. Each is replaced
    // on its own while the rest of the gesture is kept.
    GestureRecord odd = defaults;
    odd.type = KeyType::Stutter;
    odd.stutterLanes[StutterElement::Lowpass].floats[LowpassParam::CutoffStart] = 0;
    odd.stutterLanes[StutterElement::Lowpass].floats[LowpassParam::CutoffEnd] = 1e9f;
    odd.stutterLanes[StutterElement::Crusher].floats[CrusherParam::End] = NAN;
    // This lane is now too short, and the next one longer than its element needs. The missing
    // values must come from the default and the surplus ones must go.
    odd.stutterLanes[StutterElement::Delay].floats.resize(2);
    odd.stutterLanes[StutterElement::Dry].bools.resize(9);
    odd.lengths.items[2].noteValue.index = 99;
    odd.lengths.endIndex = 77;
    gestures.SetGesture(1, odd);
    // Slot 2 gets the same gesture with an empty length list, which cannot be mended entry by
    // entry.
    odd.lengths.count = 0;
    gestures.SetGesture(2, odd);
    ASSERT_TRUE(LoadState(SaveState()));

    // The cutoff of 1e9 is kept, as it is finite and above zero, while the 0 and the NaN give way
    // to the defaults. In slot 2 the empty list is replaced by the whole default list, end index
    // included. In slot 1 the list stays, its third entry takes the default note value, and the
    // end index of 77 becomes 5.
    GestureRecord expected = defaults;
    expected.type = KeyType::Stutter;
    expected.SetParam(kCutoff, 1e9f);
    EXPECT_TRUE(*gestures.GetGesture(2) == expected);
    expected.lengths.endIndex = 5;
    EXPECT_TRUE(*gestures.GetGesture(1) == expected);
}

TEST_F(State, ValuesBeyondALanesRoomAreSkippedAndWhatFollowsStillReads)
{
    GestureRecord record = *gestures.GetGesture(gestures.GetCurrentSlot().Value());
    // The name must be empty for the fixed offset below to hold: six numbers of four bytes come
    // before the count, which makes 24.
    record.SetName(String(""));
    Util::ByteStream written;
    ASSERT_TRUE(WriteBinary(written, record));

    // The first lane's float count follows the magic, the version, the type, the empty name, the lane count and the
    // lane's magic. Its lane gets floats up to well beyond the room for them.
    constexpr size_t kFloatCount = 24;
    std::vector<uint8_t> bytes(written.GetBytes().begin(), written.GetBytes().end());
    uint32_t stored = 0;
    // The count is read and patched in the machine's own byte order, so the stream has to have
    // been written in that order too.
    std::memcpy(&stored, &bytes[kFloatCount], sizeof stored);
    // The lane is to claim three floats more than an array can hold. If it stored 8 and the
    // capacity were 16, the new count would be 19 and 11 floats would be added.
    const uint32_t count = ParamArray<float>::kCapacity + 3;
    std::vector<float> added(count - stored, 12345.0f);
    std::memcpy(&bytes[kFloatCount], &count, sizeof count);
    // The new floats go right behind the lane's own, before its bool count. With 8 stored, that is
    // 24 + 4 + 32 = 60 bytes into the record.
    const size_t end = kFloatCount + sizeof count + stored * sizeof(float);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(end), reinterpret_cast<const uint8_t*>(added.data()),
                 reinterpret_cast<const uint8_t*>(added.data() + added.size()));

    Util::ByteStream stream(std::span<const unsigned char>(bytes.data(), bytes.size()));
    GestureRecord read;
    ASSERT_TRUE(ReadBinary(stream, read, gestures.GetDefaultGesture()));
    // Surplus values have to be consumed as well as dropped. If they were left in the stream, the
    // next count would be read from the middle of them.
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_TRUE(read == record);
}

TEST_F(Presets, SurviveTheUsersDecimalSeparator)
{
    // The name holds characters that XML has to escape, and two spaces in a row that must not be
    // merged into one.
    gestures.SetGestureName(60, "Größe \"1\" <&>  'x'");
    // 547.75 and 0.25 are exact in binary, so they come back equal even though the file holds a
    // limited number of decimals.
    gestures.SetGestureParam(kCutoff, 547.75f);
    gestures.SetGlobalFilterPosition(0.25f);
    const Bank bank = gestures.GetBank();

    // The separator is the user's, read from the environment as when the core is loaded into a host.
    const struct
    {
        const char* locale;
        char separator;
    } locales[] = {{"de_DE.UTF-8", ','}, {"C", '.'}};
    // The separator is shared by the whole process. Ending with the C locale leaves the point in
    // place for the tests that run afterwards.
    for (const auto& [locale, separator] : locales)
    {
        setenv("LANG", locale, 1);
        String::InitDecimalSeparator();
        ASSERT_EQ(String::GetDecimalSeparator(), separator) << "Is the locale " << locale << " installed?";

        ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
        EXPECT_NE(Testing::ReadFile(PresetPath("A.xml").GetCString())
                      .find(std::string("Value=\"547") + separator + "750000\""),
                  std::string::npos);

        // The second rig starts from the empty bank, so the gestures it ends up with must have
        // come from the file.
        ModelRig other;
        other.presets.LoadBuiltInBank(BuiltInBank::Empty);
        ASSERT_TRUE(other.presets.ReadPreset(PresetPath("A.xml")));
        EXPECT_TRUE(other.gestures.GetBank() == bank);
        EXPECT_EQ(other.gestures.GetGlobalFilterPosition(), 0.25f);
    }
}

TEST_F(Presets, ANameThatIsNotUtf8DoesNotCostTheWholePreset)
{
    // E9 opens a three-byte sequence in UTF-8 and nothing follows it here, so the name is not
    // valid. That one byte turns into a question mark and the letters around it stay.
    gestures.SetGestureName(60, "Größe Caf\xE9");
    ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
    EXPECT_TRUE(String(Testing::ReadFile(PresetPath("A.xml").GetCString())).IsValidUTF8());
    ASSERT_TRUE(presets.ReadPreset(PresetPath("A.xml")));
    EXPECT_EQ(gestures.GetGestureName(60), "Größe Caf?");
}

TEST_F(Presets, ADamagedOneChangesNothing)
{
    const std::string gesture = "Note='5' Type='1'";
    const std::string list = "NumLengths='1' StartIndex='0' EndIndex='0'><Length/>";
    const std::string param = "<Param Type='Float' ElementID='6' ParamID='1' Value='99'/>";
    // This document loads at the end of the test, which shows that the pieces shared with the
    // cases are not what gets those refused.
    const std::string good = Document(gesture, list, param);

    // Cutting six characters removes exactly the closing tag of Any. The deeply nested texts also
    // carry decoys: a slash and bracket inside quotes, a closing tag inside a comment, and a
    // declaration whose quoted text looks like the start of a comment, each of which could mislead
    // a scan that counts depth. Several numbers lie just past what is allowed: note 128, or an end
    // index of 1 in a list of one. The last three cases name an element, a parameter type or a
    // type name that does not fit.
    const std::string cases[] = {
        "",
        "<Any PresetVer='10'/>",
        good.substr(0, good.size() - 6),
        "<?xml version='1.0'?><Any PresetVer='11' Name='\xF0",
        Repeated("<a>", 200000),
        Repeated("<a b='/>'><!-- </a> -->", 200000),
        "<?xml version=\"><!--\" ?>" + good.substr(0, 20) + Repeated("<a>", 100000) + Repeated("</a>", 100000),
        "<?xml version='1.0' encoding='><!--' ?>" + good.substr(0, 20) + Repeated("<a>", 20000),
        "<Any PresetVer='11'><Global" + DistinctAttributes(100000) + "/></Any>",
        "<Any PresetVer='11'>" + Repeated("<!>", 1000000) + "</Any>",
        Document("Note='128' Type='1'", list, param),
        Document("Note='5' Type='0'", list, param),
        Document(gesture + " Name='" + std::string(200001, 'x') + "'", list, param),
        Document(gesture, "NumLengths='513' StartIndex='0' EndIndex='0'>", param),
        Document(gesture, "NumLengths='1' StartIndex='0' EndIndex='1'>", param),
        Document(gesture, list + "<Length/>", param),
        Document(gesture, list, "<Param Type='Float' ElementID='12' ParamID='0'/>"),
        Document(gesture, list, "<Param Type='UInt' ElementID='6' ParamID='0'/>"),
        Document(gesture, list, "<Param Type='Text' ElementID='6' ParamID='0'/>"),
    };
    const Bank before = gestures.GetBank();
    for (const std::string& text : cases)
        EXPECT_FALSE(Read(text)) << text.substr(0, 300);
    EXPECT_FALSE(presets.ReadPreset(PresetPath("Missing.xml")));
    EXPECT_TRUE(gestures.GetBank() == before);
    // The filter and the shown name are compared too, since they live outside the bank.
    EXPECT_EQ(gestures.GetGlobalFilterPosition(), 0.5f);
    EXPECT_EQ(presets.DisplayName(), "<Default>");

    ASSERT_TRUE(Read(good));
    EXPECT_EQ(gestures.GetGesture(5)->GetParam(kCutoff).Value(), 99.0f);
    // A load replaces the whole bank: the document mentions only slot 5, so slot 60 comes out
    // empty.
    EXPECT_EQ(gestures.GetGestureType(60), KeyType::Empty);
}

// Unsigned values are written as signed numbers, so that the largest come back negative.
TEST_F(Presets, AnUnsignedValueKeepsTheLowBitsOfItsWholeNumber)
{
    const GestureParamAddress time{ElementType::Stutter, StutterElement::Delay, UInt, DelayParam::LeftTimeEnd};
    // The value is cut to a whole number and then to its low 32 bits: -1 gives 2^32 - 1,
    // 4294967296 is 2^32 and leaves 0, and 2.9 gives 2. As a double, 1e30 is a multiple of 2^47,
    // so its low bits are 0 as well. Text without a number counts as 0 and does not make the load
    // fail. A direct cast would not do, because C++ leaves converting a negative or too large
    // double to uint32_t undefined.
    const std::pair<const char*, uint32_t> cases[] = {
        {"-1", 4294967295u},
        {"-2147483648", 2147483648u},
        {"4294967296", 0},
        {"2.9", 2},
        {"-0.5", 0},
        {"1e30", 0},
        {"x", 0},
    };
    for (const auto& [text, expected] : cases)
    {
        const std::string param = std::string("<Param Type='UInt' ElementID='3' ParamID='1' Value='") + text + "'/>";
        ASSERT_TRUE(Read(Document("Note='5' Type='1'", "NumLengths='1' StartIndex='0' EndIndex='0'><Length/>", param)))
            << text;
        EXPECT_EQ(gestures.GetGesture(5)->GetLane(time.elementType, time.element)->uints[time.param], expected) << text;
    }
}

TEST_F(Presets, TheLargestUnsignedValuesSurviveASaveAndAReload)
{
    // A stutter and a generator gesture are both needed, as each type uses a set of lanes of its
    // own.
    GestureRecord stutter = gestures.GetDefaultGesture();
    stutter.type = KeyType::Stutter;
    for (ElementParamValues& lane : stutter.stutterLanes)
        std::ranges::fill(lane.uints, UINT32_MAX);
    GestureRecord generator = gestures.GetDefaultGesture();
    generator.type = KeyType::Generator;
    for (ElementParamValues& lane : generator.generatorLanes)
        std::ranges::fill(lane.uints, UINT32_MAX);
    gestures.SetGesture(60, stutter);
    gestures.SetGesture(61, generator);
    const Bank bank = gestures.GetBank();

    ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
    ModelRig other;
    ASSERT_TRUE(other.presets.ReadPreset(PresetPath("A.xml")));
    EXPECT_TRUE(other.gestures.GetBank() == bank);
    // Writing the loaded bank again must give the same file, so repeated saves and loads do not
    // let the values drift.
    ASSERT_TRUE(other.presets.WritePreset(PresetPath("B.xml")));
    EXPECT_EQ(Testing::ReadFile(PresetPath("B.xml").GetCString()), Testing::ReadFile(PresetPath("A.xml").GetCString()));
}

// Every slot a stutter gesture, which stores the most, with a name as long as the editor takes, made of what takes
// the most room in XML, a full length list, and every value changed.
Bank LargestBank(const GestureRecord& defaults)
{
    // A quotation mark becomes the six characters of its XML entity, so a name of 4096 of them
    // takes 24576 bytes in each slot.
    constexpr unsigned kLongestName = 4096;
    GestureRecord record = defaults;
    record.type = KeyType::Stutter;
    record.SetName(String(std::string(kLongestName, '"')));
    record.lengths.count = DSP::Fractavo::LengthSnapshot::kCapacity;
    for (uint32_t index = 0; index < record.lengths.count; ++index)
        record.lengths.items[index] = ZevizevLength(index);
    for (DSP::Fractavo::ElementParamValues& lane : record.stutterLanes)
    {
        // As a float this is -333333344, which takes 17 characters with its sign and six decimals.
        std::ranges::fill(lane.floats, -1.0e9f / 3);
        std::ranges::fill(lane.bools, true);
        std::ranges::fill(lane.uints, 1'000'000'000u);
    }
    return Bank(kSlotCount, record);
}

TEST_F(Presets, TheLargestThatCanBeWrittenLiesFarBelowTheLimit)
{
    gestures.SetBank(LargestBank(gestures.GetDefaultGesture()));
    ASSERT_TRUE(presets.WritePreset(PresetPath("Largest.xml")));
    // The factor of two is a margin: if gestures grow until it is used up, this fails well before
    // users could write presets that no longer load.
    EXPECT_LT(Testing::ReadFile(PresetPath("Largest.xml").GetCString()).size(), PresetManager::kMaxPresetBytes / 2);

    presets.LoadBuiltInBank(BuiltInBank::Empty);
    EXPECT_TRUE(presets.ReadPreset(PresetPath("Largest.xml")));
}

TEST_F(Presets, OnesThatAreTooLargeOrNotFilesAreRefusedAtOnce)
{
    presets.LoadBuiltInBank(BuiltInBank::Empty);
    ASSERT_TRUE(presets.WritePreset(PresetPath("Good.xml")));
    const std::string good = Testing::ReadFile(PresetPath("Good.xml").GetCString());
    // White space after the root element is valid XML, so the padded file is refused for its size
    // alone. It is one byte over the limit here, and the same content at exactly the limit must
    // load further down.
    Testing::WriteFile(PresetPath("Large.xml").GetCString(),
                       good + std::string(PresetManager::kMaxPresetBytes + 1 - good.size(), ' '));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(PresetPath("Pipe.xml").GetCString(), 0600), 0);
    ASSERT_EQ(mkdir(PresetPath("Folder.xml").GetCString(), 0700), 0);

    // Another bank is loaded first, so that the shown name would reveal a refused file that had
    // been taken after all.
    presets.LoadBuiltInBank(BuiltInBank::Default);
    for (const char* name : {"Large.xml", "Pipe.xml", "Folder.xml"})
        EXPECT_FALSE(presets.ReadPreset(PresetPath(name))) << name;
    EXPECT_EQ(presets.DisplayName(), "<Default>");

    Testing::WriteFile(PresetPath("Large.xml").GetCString(),
                       good + std::string(PresetManager::kMaxPresetBytes - good.size(), ' '));
    EXPECT_TRUE(presets.ReadPreset(PresetPath("Large.xml")));
}

TEST_F(Presets, ASaveOntoAFullDiskFailsAndLeavesTheOldFileWhole)
{
    ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
    const std::string before = Testing::ReadFile(PresetPath("A.xml").GetCString());
    gestures.SetGestureName(60, "Changed");

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. A process without privileges could not raise the hard limit
    // again afterwards.
    const rlimit tiny{1000, limit.rlim_max};
    // By default this signal ends the process. While it is ignored, a write past the limit fails
    // with an error instead, much as it does on a full disk.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = presets.SaveCurrentPreset();
    // The limit applies to every file the process writes, so it is lifted before any check can
    // report a failure.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    // The asterisk has to stay, because the change is still not on disk.
    EXPECT_EQ(presets.DisplayName(), "*A");
    EXPECT_EQ(Testing::ReadFile(PresetPath("A.xml").GetCString()), before);
}

TEST_F(Presets, TheProjectKnowsTheFileThatWasWrittenLast)
{
    presets.WritePreset(PresetPath("A.xml"));
    presets.ReadPreset(PresetPath("A.xml"));
    presets.WritePreset(PresetPath("B.xml"));
    // A was the last file read but B the last one written, and the write is what counts.
    presets.RestoreLoadedPreset();
    EXPECT_EQ(presets.DisplayName(), "B");

    presetState.m_presetPath = PresetPath("Gone.xml");
    presets.RestoreLoadedPreset();
    EXPECT_EQ(presets.DisplayName(), "<Default>");

    // A project that names no preset must not be saved over the one loaded before it.
    presets.ReadPreset(PresetPath("A.xml"));
    presetState.m_presetPath.Invalidate();
    presets.FollowLoadedProject();
    EXPECT_FALSE(presets.GetLoadedPresetInfo().m_path.IsValid());
}

/// What the host keeps of an instance: its state and the name of its preset.
struct Project
{
    // The buffer gets its size from its member initializer, which runs before the constructor's
    // body, so GetState has kStateSize bytes to write to.
    explicit Project(Testing::ModelRig& rig) : state(rig.SaveState())
    {
        rig.presetState.GetState(static_cast<uint32_t>(kept.size()), kept.data());
    }

    /// What another instance, with changes of its own, shows once it has loaded the project.
    String ReopenedName() const
    {
        Testing::ModelRig other;
        // This change has to vanish with the load. If it stayed, even an unchanged project would
        // be shown with an asterisk.
        other.gestures.SetGestureName(60, "Changed");
        // The preset's name and the bank must both be in place before FollowLoadedProject, which
        // settles what is shown from the two together.
        other.presetState.SetState(static_cast<uint32_t>(kept.size()), kept.data());
        EXPECT_TRUE(other.LoadState(state));
        other.presets.FollowLoadedProject();
        return other.presets.DisplayName();
    }

    std::vector<uint8_t> state;
    std::vector<uint8_t> kept = std::vector<uint8_t>(DSP::PresetState::PresetState::kStateSize);
};

TEST_F(Presets, AReopenedProjectIsMarkedExactlyWhenItsBankDiffersFromItsPreset)
{
    EXPECT_EQ(Project(*this).ReopenedName(), "<Default>");
    gestures.SetGestureParam(kCutoff, 547.72f);
    EXPECT_EQ(Project(*this).ReopenedName(), "*<Default>");

    presets.WritePreset(PresetPath("A.xml"));
    EXPECT_EQ(Project(*this).ReopenedName(), "A");
    gestures.SetGestureParam(kCutoff, 1000.0f);
    EXPECT_EQ(Project(*this).ReopenedName(), "*A");

    // The file has changed since the project was saved.
    presets.ReadPreset(PresetPath("A.xml"));
    // The project holds 547.72, as the file did when it was captured. The file then gets 2000, so
    // the two differ although nobody edited the project.
    const Project clean(*this);
    gestures.SetGestureParam(kCutoff, 2000.0f);
    presets.WritePreset(PresetPath("A.xml"));
    EXPECT_EQ(clean.ReopenedName(), "*A");

    // The file has since been replaced by one that nests too deeply: the bank comes from the project.
    presets.ReadPreset(PresetPath("A.xml"));
    // Project and file both hold 2000 at this point. Once the file is unreadable there is nothing
    // to compare with, so the name stays but is marked.
    const Project crafted(*this);
    Testing::WriteFile(PresetPath("A.xml").GetCString(),
                       "<?xml version=\"><!--\" ?><Any PresetVer='11'>" + Repeated("<a>", 100000));
    EXPECT_EQ(crafted.ReopenedName(), "*A");

    presets.LoadBuiltInBank(BuiltInBank::Empty);
    EXPECT_EQ(Project(*this).ReopenedName(), "<Empty>");
    gestures.SetGestureName(61, "Named");
    EXPECT_EQ(Project(*this).ReopenedName(), "*<Empty>");
}

TEST_F(Presets, AReopenedProjectIsCleanWhenItsPresetHoldsItsValuesToTheFilesDecimals)
{
    constexpr GestureParamAddress kResonance{ElementType::Stutter, StutterElement::Lowpass, Float, LowpassParam::QEnd};
    // With six decimals the file holds 0.712346, which is not the exact value in the project. The
    // project must still count as unchanged.
    gestures.SetGestureParam(kResonance, 0.7123456789f);
    presets.WritePreset(PresetPath("A.xml"));
    EXPECT_EQ(Project(*this).ReopenedName(), "A");

    // This differs by only a millionth but is written as 0.712347, so it no longer matches the
    // file.
    gestures.SetGestureParam(kResonance, 0.7123466789f);
    EXPECT_EQ(Project(*this).ReopenedName(), "*A");
}

TEST_F(Presets, AProjectCannotNameAFileOutsideTheFolderAsTheLoadedPreset)
{
    ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
    // The copy is a valid preset, so a refusal can only be due to where it lies.
    Testing::WriteFile(Testing::Sandbox::PathOf("victim.xml"), Testing::ReadFile(PresetPath("A.xml").GetCString()));
    // The name Presets2 begins with Presets, so comparing the paths as plain text without a
    // separator at the end would take this file for one inside the folder.
    Testing::WriteFile(Testing::Sandbox::PathOf("Presets2/victim.xml"), "");

    // Both relative paths climb out of the folder, the second by way of a subfolder. The empty
    // name stands for the folder itself, which is no preset.
    const String outsides[] = {String(Testing::Sandbox::PathOf("victim.xml")), PresetPath("../victim.xml"),
                               PresetPath("Sub/../../victim.xml"),
                               String(Testing::Sandbox::PathOf("Presets2/victim.xml")), PresetPath("")};
    for (const String& outside : outsides)
    {
        // A valid preset is loaded before each attempt, so its path has to be cleared and cannot
        // merely have been missing.
        presets.ReadPreset(PresetPath("A.xml"));
        presetState.m_presetPath = outside;
        presets.FollowLoadedProject();
        EXPECT_FALSE(presets.GetLoadedPresetInfo().m_path.IsValid()) << outside.GetCString();
        EXPECT_EQ(presets.DisplayName(), "*<Default>") << outside.GetCString();
        EXPECT_FALSE(presetState.m_presetPath.IsValid()) << outside.GetCString();
    }

    // A path inside the folder is taken, and marked as the bank differs from that file or not.
    const std::pair<uint32_t, const char*> insides[] = {{BuiltInBank::Default, "A"}, {BuiltInBank::Empty, "*A"}};
    // A.xml was written from the default bank, so that bank matches it and the empty one does not.
    for (const auto& [bank, name] : insides)
    {
        presets.LoadBuiltInBank(bank);
        presetState.m_builtInBank.Invalidate();
        // This path leaves the subfolder again but stays inside the preset folder, so the dots
        // alone must not get it refused.
        presetState.m_presetPath = PresetPath("Sub/../A.xml");
        presets.FollowLoadedProject();
        EXPECT_EQ(presets.DisplayName(), name);
    }
}

// The folder's fault is named, where the system would speak only of the file, or say nothing at all.
TEST_F(Presets, AFolderThatCannotHoldPresetsSaysWhy)
{
    namespace fs = std::filesystem;
    const fs::path folder = Testing::Sandbox::PathOf("Presets");
    // The cause must be named twice: before any attempt, and again after a write that fails. The
    // order matters, since GetWriteFailure speaks of the write just before it.
    const auto namesTheCause = [&](const char* cause) {
        const auto names = [cause](const String& text) { return text.Find(cause).IsValid(); };
        return names(presets.PresetFolderProblem()) && !presets.WritePreset(PresetPath("A.xml")) &&
               names(presets.GetWriteFailure());
    };

    EXPECT_EQ(presets.PresetFolderProblem(), "") << "one that is yet to be made";
    // A link that points to itself can never be resolved.
    fs::create_symlink(folder, folder);
    EXPECT_TRUE(namesTheCause("Too many levels of symbolic links")) << presets.GetWriteFailure().GetCString();
    fs::remove(folder);
    Testing::WriteFile(folder, "");
    EXPECT_TRUE(namesTheCause(" is not a folder.")) << presets.GetWriteFailure().GetCString();
    fs::remove(folder);
    fs::create_symlink(Testing::Sandbox::PathOf("Gone"), folder);
    EXPECT_TRUE(namesTheCause(" is a link that leads nowhere.")) << presets.GetWriteFailure().GetCString();
    fs::remove(folder);

    // Only a user other than root is kept out by the mode. That user must reach the folder through the sandbox, which
    // is its owner's alone, or the sandbox would keep the user out whatever the folder's mode.
    fs::permissions(folder.parent_path(), fs::perms::others_exec, fs::perm_options::add);
    fs::create_directory(folder);
    // A write that succeeds here shows that the folder is usable, so the failure below comes from
    // the mode alone.
    ASSERT_TRUE(presets.WritePreset(PresetPath("A.xml")));
    EXPECT_EQ(presets.PresetFolderProblem(), "");
    fs::permissions(folder, fs::perms::none);
    constexpr uid_t kNobody = 65534;
    // The change of user happens in a child process, because it cannot be undone and the parent
    // still has to clean up. The group is changed first, as a process that has given up root may
    // no longer do so. Exit code 2 means that the switch failed, 1 that the cause was not named.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(2);
            _exit(namesTheCause("Permission denied") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Without its permissions back, the folder could not be emptied by an ordinary user.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(Presets, CopiesAreNumberedFromTwo)
{
    Testing::WriteFile(PresetPath("Kick 2.xml").GetCString(), "");
    // A number at the end is dropped and counting starts at 2. Kick 7 thus becomes Kick 2, which
    // exists, and then Kick 3. A name made of digits alone leaves nothing before the space, a
    // superscript two does not count as a digit, and a percent sign with a digit must not be taken
    // for a placeholder.
    const std::pair<const char*, const char*> cases[] = {
        {"Kick 7.xml", "Kick 3.xml"}, {"2012.xml", " 2.xml"}, {"m².xml", "m² 2.xml"}, {"5%1x.xml", "5%1x 2.xml"}};
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(PresetManager::MakeUniqueFileName(PresetPath(name)), PresetPath(copy));
}

} // namespace
} // namespace Model
