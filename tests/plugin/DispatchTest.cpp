#include "plugin/CopyStringToBuffer.h"
#include "plugin/TestProduct.h"

#include <cmath>
#include <cstring>

using namespace Testing;
using Dispatch = PluginRig;

constexpr uint32_t kAudio = FRACTAVO_THREAD_AUDIO;
constexpr uint32_t kUI = FRACTAVO_THREAD_UI;

TEST_F(Dispatch, ChecksComeInEachOpcodesOwnOrder)
{
    struct Case
    {
        uint32_t opcode, thread;
        bool instance, record;
        FractavoStatus expected;
    };
    const Case cases[] = {
        {30, kUI, true, true, FRACTAVO_UNKNOWN_OPCODE},
        {3, kUI, false, true, FRACTAVO_UNKNOWN_OPCODE},
        {4, kUI, true, true, FRACTAVO_UNKNOWN_OPCODE},
        {FRACTAVO_OP_DESCRIBE, 9, false, false, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_DESTROY, kUI, false, false, FRACTAVO_NO_INSTANCE},
        {FRACTAVO_OP_RESUME, 2, true, false, FRACTAVO_WRONG_THREAD},
        {FRACTAVO_OP_TRANSFORM_NOTIFY, 2, true, false, FRACTAVO_OK},
        {FRACTAVO_OP_PROCESS, kUI, true, false, FRACTAVO_WRONG_THREAD},
        {FRACTAVO_OP_PROCESS, kAudio, true, false, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_PROCESS, kAudio, true, true, FRACTAVO_OK},
        {FRACTAVO_OP_RESET, kUI, true, false, FRACTAVO_WRONG_THREAD},
        {FRACTAVO_OP_EDITOR, kAudio, false, false, FRACTAVO_NO_INSTANCE},
        {FRACTAVO_OP_EDITOR, kAudio, true, false, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_STATE, kAudio, true, true, FRACTAVO_WRONG_THREAD},
        {FRACTAVO_OP_PARAMETER_COUNT, 2, true, false, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_GET_INFO, 2, true, false, FRACTAVO_WRONG_THREAD},
        // The zeroed record lacks the pointers that these need, and holds a sample rate of 0.
        {FRACTAVO_OP_GET_INFO, kUI, true, true, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_DESCRIBE, kUI, false, true, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_CREATE, kUI, false, true, FRACTAVO_NO_RECORD},
        {FRACTAVO_OP_SET_FORMAT, kUI, true, true, FRACTAVO_OUT_OF_RANGE},
    };
    for (const Case& c : cases)
    {
        std::vector<uint64_t> zeros(1024);
        EXPECT_EQ(PluginCore::Dispatch(FRACTAVO_CATEGORY, c.opcode, c.thread, c.instance ? plugin : nullptr,
                                       c.record ? zeros.data() : nullptr),
                  c.expected)
            << "opcode " << c.opcode << ", thread " << c.thread;
    }
    EXPECT_EQ(PluginCore::Dispatch(FRACTAVO_CATEGORY - 1, FRACTAVO_OP_RESUME, kUI, plugin, nullptr),
              FRACTAVO_WRONG_CATEGORY);
    EXPECT_TRUE(journal.chunks.empty());
}

TEST_F(Dispatch, RefusesRecordsThatCannotBeUsed)
{
    float samples[4] = {};
    float* oneChannelMissing[] = {samples, nullptr};
    FractavoProcessRecord block{.frames = 4, .channels = oneChannelMissing};
    FractavoMidiRecord midi{.count = 1};
    FractavoStateRecord noBytes{.opcode = FRACTAVO_STATE_LOAD, .size = 8};
    FractavoStateRecord state{.opcode = FRACTAVO_STATE_COMPARE + 1};
    FractavoExtensionRecord extension{.opcode = FRACTAVO_EXTENSION_TEXT + 1};
    FractavoFormatRecord format{.sampleRate = NAN};

    EXPECT_EQ(Call(FRACTAVO_OP_PROCESS, kAudio, &block), FRACTAVO_NO_RECORD);
    EXPECT_EQ(Call(FRACTAVO_OP_MIDI, kAudio, &midi), FRACTAVO_NO_RECORD);
    EXPECT_EQ(Call(FRACTAVO_OP_STATE, kUI, &noBytes), FRACTAVO_NO_RECORD);
    EXPECT_EQ(Call(FRACTAVO_OP_STATE, kUI, &state), FRACTAVO_OUT_OF_RANGE);
    EXPECT_EQ(Call(FRACTAVO_OP_EXTENSION, kUI, &extension), FRACTAVO_OUT_OF_RANGE);
    EXPECT_EQ(Call(FRACTAVO_OP_SET_FORMAT, kUI, &format), FRACTAVO_OUT_OF_RANGE);
    EXPECT_EQ(Editor(FRACTAVO_EDITOR_SET_SIZE + 1), FRACTAVO_OUT_OF_RANGE);
}

TEST_F(Dispatch, SampleRatesAreAcceptedUpToTheMaximum)
{
    const struct
    {
        float rate;
        FractavoStatus expected;
    } cases[] = {{1.0f, FRACTAVO_OK},
                 {FRACTAVO_MAX_SAMPLE_RATE, FRACTAVO_OK},
                 {std::nextafter(FRACTAVO_MAX_SAMPLE_RATE, INFINITY), FRACTAVO_OUT_OF_RANGE},
                 {1e8f, FRACTAVO_OUT_OF_RANGE},
                 {INFINITY, FRACTAVO_OUT_OF_RANGE},
                 {NAN, FRACTAVO_OUT_OF_RANGE},
                 {0.0f, FRACTAVO_OUT_OF_RANGE},
                 {-48000.0f, FRACTAVO_OUT_OF_RANGE}};
    for (const auto& c : cases)
    {
        FractavoFormatRecord format{.sampleRate = c.rate, .channelLayout = FRACTAVO_LAYOUT_STEREO};
        EXPECT_EQ(Call(FRACTAVO_OP_SET_FORMAT, kUI, &format), c.expected) << c.rate;

        void* pInstance = nullptr;
        FractavoCreateRecord create{.hostCallback = [](uint32_t, uint32_t, uint32_t, void*, void*) { return 0; },
                                    .instance = &pInstance,
                                    .sampleRate = c.rate};
        EXPECT_EQ(PluginCore::Dispatch(FRACTAVO_CATEGORY, FRACTAVO_OP_CREATE, kUI, nullptr, &create), c.expected)
            << c.rate;
        EXPECT_EQ(pInstance != nullptr, c.expected == FRACTAVO_OK);
        PluginCore::Dispatch(FRACTAVO_CATEGORY, FRACTAVO_OP_DESTROY, kUI, pInstance, nullptr);
    }
}

TEST_F(Dispatch, AnExceptionBecomesAStatus)
{
    uint32_t value = 0;
    EXPECT_EQ(Call(FRACTAVO_OP_TRANSFORM_QUERY, kAudio, &value), FRACTAVO_INTERNAL_ERROR);
    value = 41;
    EXPECT_EQ(Call(FRACTAVO_OP_TRANSFORM_QUERY, kAudio, &value), FRACTAVO_OK);
    EXPECT_EQ(value, 42u);
}

TEST_F(Dispatch, DescribesAndLeavesTheWrappersOwnFieldsAlone)
{
    FractavoDescription description;
    std::memset(&description, 0x55, sizeof description);
    FractavoDescribeRequest request{.description = &description};
    std::memset(request.pluginName, 'x', sizeof request.pluginName);

    ASSERT_EQ(Call(FRACTAVO_OP_DESCRIBE, kUI, &request), FRACTAVO_OK);
    EXPECT_STREQ(description.fullName, "Qvortex Fractavo");
    EXPECT_EQ(description.uniqueId, 0x00D61B57u);
    EXPECT_EQ(description.auComponentType, 0x61756D66u);
    EXPECT_EQ(description.classId3[15], 0xAD);
    EXPECT_EQ(description.notWritten3, 0x55555555u);
}

TEST_F(Dispatch, TheFirstLanguageOptionCounts)
{
    Create("Test|lang:DE|Lang:fr");
    EXPECT_EQ(plugin->GetLanguageOption().Value(), Language::LanguageIndex::German);
    Create("Test|Lang:xx|Lang:fr");
    EXPECT_FALSE(plugin->GetLanguageOption().IsValid());
}

TEST_F(Dispatch, TheAllocationTraceIsHandedOverOnce)
{
    AllocationTrace& trace = plugin->GetAllocationTrace();
    {
        const AllocationTrace::Recording recording(trace, true);
        for (uint32_t i = 0; i < 200; ++i)
            trace.TraceAllocation(0x1000 + i, 64);
        trace.TraceFree(0x1000);
    }
    trace.TraceFree(0x1001);

    uint32_t version = 0, words = 0;
    FractavoInfoRecord info{.interfaceVersion = &version, .traceWords = &words};
    Call(FRACTAVO_OP_GET_INFO, kUI, &info);
    ASSERT_EQ(words, 20100u);

    std::vector<uint64_t> log(words);
    info.traceBuffer = log.data();
    Call(FRACTAVO_OP_GET_INFO, kUI, &info);
    EXPECT_EQ(log[100], 0x1001u);
    EXPECT_EQ(log[101], 64u);
    EXPECT_EQ(log[20001], ~uint64_t{0});
    Call(FRACTAVO_OP_GET_INFO, kUI, &info);
    EXPECT_EQ(words, 0u);
    EXPECT_EQ(version, 100u);
}

TEST_F(Dispatch, ItemsAreNumberedAcrossElements)
{
    Set(kGain, 3);
    Process();

    uint32_t count = 77;
    FractavoItemNameRecord name{.index = 2};
    FractavoItemDataRecord data{.index = 2};
    Call(FRACTAVO_OP_ITEM_COUNT, kUI, &count);
    Call(FRACTAVO_OP_ITEM_NAME, kUI, &name);
    Call(FRACTAVO_OP_ITEM_DATA, kUI, &data);
    EXPECT_EQ(count, 3u);
    EXPECT_STREQ(name.name, "Level");
    ASSERT_EQ(data.count, 1u);
    EXPECT_EQ(data.values[0], 3.0f);

    data.index = 3;
    EXPECT_EQ(Call(FRACTAVO_OP_ITEM_DATA, kUI, &data), FRACTAVO_OUT_OF_RANGE);
}

TEST_F(Dispatch, ACustomMessageReachesTheWindowFromTheUIRoleOnly)
{
    FractavoMessage message{.selector = 1};
    EXPECT_EQ(Call(FRACTAVO_OP_CUSTOM_MESSAGE, kUI, &message), FRACTAVO_OUT_OF_RANGE);
    Editor(FRACTAVO_EDITOR_CREATE);
    EXPECT_EQ(Call(FRACTAVO_OP_CUSTOM_MESSAGE, kUI, &message), FRACTAVO_OK);
    EXPECT_EQ(Call(FRACTAVO_OP_CUSTOM_MESSAGE, kAudio, &message), FRACTAVO_OUT_OF_RANGE);
    message.selector = FRACTAVO_SELECTOR_LIST_SELECT;
    EXPECT_EQ(Call(FRACTAVO_OP_CUSTOM_MESSAGE, kAudio, &message), FRACTAVO_OK);
}

TEST_F(Dispatch, SelectsAnEntryOfTheHostsListByName)
{
    EXPECT_FALSE(plugin->SelectHostListEntry("Bus 2"));

    checked_uint selected;
    answerHostCall = [&](uint32_t, void* record) {
        const auto& message = *static_cast<FractavoMessage*>(record);
        auto& word = *static_cast<uint32_t*>(message.data);
        if (message.selector == FRACTAVO_SELECTOR_LIST_COUNT)
            word = 3;
        else if (message.selector == FRACTAVO_SELECTOR_LIST_ENTRY)
            CopyStringToBuffer(static_cast<char*>(message.data), String("Bus %1").Arg(word + 1), message.size);
        else
            selected = word;
        return 0;
    };
    EXPECT_FALSE(plugin->SelectHostListEntry("Bus 9"));
    EXPECT_FALSE(selected.IsValid());
    EXPECT_TRUE(plugin->SelectHostListEntry("Bus 2"));
    EXPECT_EQ(selected, checked_uint(1));
}

TEST(CopyStringToBuffer, CutsBetweenCharacters)
{
    char field[5] = "????";
    CopyStringToBuffer(field, "abc", 0);
    EXPECT_STREQ(field, "????");
    CopyStringToBuffer(field, "abcé");
    EXPECT_STREQ(field, "abc");
    CopyStringToBuffer(field, "abcd");
    EXPECT_STREQ(field, "abcd");
}
