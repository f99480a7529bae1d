/*
 * Checks the host's view of parameters and of the saved state, using the test product's amplifier
 * and meter. Values go in and out through PluginRig's Set, Get, Save and Load, and what the plugin
 * reports back is read with TakeHostCalls. Both test names stand for the same fixture. The
 * expected bytes and ids depend on the order in which the test product declares its parameters, so
 * a change there has to be followed here.
 */
#include "plugin/Parameters/AutoBroadcastControl.h"
#include "plugin/TestProduct.h"

using namespace Testing;
using Parameters = PluginRig;
using State = PluginRig;

constexpr uint32_t kEdit = FRACTAVO_HOST_PARAMETER_CHANGED;
constexpr uint32_t kUI = FRACTAVO_THREAD_UI;

TEST_F(Parameters, AreListedElementByElementAndTypeByType)
{
    std::vector<ParameterDescriptor> list(kTestParamCount);
    // Room for 3 of the 6 parameters: ids 0 to 2 are filled in, up to kMute, and kMode at 3 stays
    // untouched although the call reports the shortage.
    FractavoEnumerateRecord record{3, list.data()};
    EXPECT_EQ(Call(FRACTAVO_OP_ENUMERATE_PARAMETERS, kUI, &record), FRACTAVO_OUT_OF_RANGE);
    EXPECT_STREQ(list[kMute].name, "Mute");
    EXPECT_STREQ(list[kMode].name, "");

    record.capacity = kTestParamCount;
    EXPECT_EQ(Call(FRACTAVO_OP_ENUMERATE_PARAMETERS, kUI, &record), FRACTAVO_OK);
    EXPECT_STREQ(list[kTrim].name, "Trim");
    // The names travel as one string with tabs between them; a parameter without names gives an
    // empty one.
    EXPECT_STREQ(list[kMode].valueNames, "A\tB\tC\tD");
    EXPECT_STREQ(list[kLookAhead].valueNames, "");
    EXPECT_EQ(list[kGain].maximum, 4.0f);
    EXPECT_EQ(list[kTrim].unit, FRACTAVO_UNIT_NONE);
    EXPECT_EQ(list[kStickyDepth].persistence, 1u);
}

TEST_F(Parameters, TheHostsFloatIsConvertedByType)
{
    const struct
    {
        TestParam id;
        // A bool is on from 0.5 upwards, an integer goes to the nearest whole number, so 2.5 gives
        // 3 and 1.49 gives 1, and a float stays as it is.
        float written, read;
    } cases[] = {{kMute, 0.5f, 1}, {kMute, 0.49f, 0}, {kMode, 2.5f, 3}, {kMode, 1.49f, 1}, {kTrim, 0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        Set(c.id, c.written);
        EXPECT_EQ(Get(c.id), c.read);
        // The audio side has to see the value at once, with no block or loop turn in between.
        EXPECT_EQ(Get(c.id, FRACTAVO_THREAD_AUDIO), c.read);
    }

    // The first id past the end. Call is used directly because Set expects success.
    FractavoParameterValue beyond{.id = kTestParamCount};
    EXPECT_EQ(Call(FRACTAVO_OP_SET_PARAMETER, kUI, &beyond), FRACTAVO_OUT_OF_RANGE);
}

TEST_F(Parameters, HostChangesRefreshTheEditorOnceForMany)
{
    Call(FRACTAVO_OP_RESUME, kUI);
    Editor(FRACTAVO_EDITOR_CREATE);
    journal.refreshes = 0;

    Set(kGain, 2);
    Set(kGain, 3);
    Tick();
    EXPECT_EQ(journal.refreshes, 1);

    Set(kGain, 0.5f, FRACTAVO_THREAD_AUDIO);
    // A change from the audio thread reaches the UI side through the run loop, so the old 3 is
    // still read until Wait has let it run.
    EXPECT_EQ(Get(kGain), 3);
    Wait(200);
    EXPECT_EQ(Get(kGain), 0.5f);
    EXPECT_EQ(journal.refreshes, 2);
}

TEST_F(Parameters, AControlsEditsReachTheHostWhileTheEditorIsOpen)
{
    Automation::AutoBroadcastControl control(plugin);
    // Unsigned parameter 0 of the amplifier is Mode. Without an open editor its broadcast must
    // stay silent.
    control.SetParameter(journal.amplifier.lock().get(), DSP::ElementParamInfo::Type::UInt, 0u);
    control.BroadcastValue();
    EXPECT_TRUE(TakeHostCalls(kEdit).empty());

    Editor(FRACTAVO_EDITOR_CREATE);
    control.BeginEdit();
    control.BroadcastValue();
    // Names a parameter other than the bound one: float 0 of the second element, the meter's Trim.
    // The end is therefore expected for kTrim, while begin and value are for kMode with its
    // default of 2.
    control.EndEdit({.type = DSP::ElementParamInfo::Type::Float, .pElement = plugin->GetDSPSet()->GetElements()[1]});
    const std::vector<HostCall> expected = {{kEdit, kUI, FRACTAVO_EDIT_BEGIN, kMode, 0},
                                            {kEdit, kUI, FRACTAVO_EDIT_VALUE, kMode, 2},
                                            {kEdit, kUI, FRACTAVO_EDIT_END, kTrim, 0}};
    EXPECT_EQ(TakeHostCalls(kEdit), expected);
}

TEST_F(Parameters, AStickyOneFollowsTheUserAndNotTheProject)
{
    const std::vector<uint8_t> chunk = Save();
    Set(kStickyDepth, 0.75f);
    Set(kLookAhead, 3);
    // Depth is sticky and the look-ahead has no persistence, so neither is part of the chunk.
    EXPECT_EQ(Save(), chunk);

    // The new instance finds Depth in the user's settings, while the look-ahead starts again at 0.
    Create();
    EXPECT_EQ(Get(kStickyDepth), 0.75f);
    EXPECT_EQ(Get(kLookAhead), 0);
    EXPECT_EQ(plugin->GetSettings().GetFloat("Params.Main.Float.Depth", 0), 0.75f);
}

TEST_F(State, HoldsValuesThenABlobForEachElement)
{
    Set(kGain, 2);
    Set(kMute, 1);
    //                                 gain           mute mode        length      blob     trim        length
    const std::vector<uint8_t> saved = {0, 0, 0, 0x40, 1, 2, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    // Gain is back at 1, which is 00 00 80 3F in little-endian order. The blob keeps its length of
    // 3 but holds zeros in place of the element's bytes.
    const std::vector<uint8_t> fresh = {0, 0, 0x80, 0x3F, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Save(), saved);
    EXPECT_EQ(Save(FRACTAVO_STATE_SAVE_DEFAULTS), fresh);

    std::vector<uint8_t> blob;
    EXPECT_TRUE(plugin->GetElementStateBlob(saved, 0, &blob));
    EXPECT_EQ(blob, (std::vector<uint8_t>{1, 2, 3}));
    // There are two elements, so index 2 is past the end.
    EXPECT_FALSE(plugin->GetElementStateBlob(saved, 2, &blob));

    Editor(FRACTAVO_EDITOR_CREATE);
    // Amplifier::SetState refuses a blob that begins with 0, yet this load succeeds, so a zeroed
    // blob must not count as damage. Mode and Trim already have the loaded values, so the host
    // hears of Gain and Mute alone.
    EXPECT_TRUE(Load(fresh));
    const std::vector<HostCall> expected = {{kEdit, kUI, FRACTAVO_EDIT_VALUE, kGain, 1},
                                            {kEdit, kUI, FRACTAVO_EDIT_VALUE, kMute, 0}};
    EXPECT_EQ(TakeHostCalls(kEdit), expected);
}

TEST_F(State, ADamagedChunkIsReportedAsAFailure)
{
    // Gain takes 4 bytes, Mute 1 and Mode 4, which puts the blob's length at 9 and its first byte
    // at 13.
    constexpr size_t kLength = 9, kBlob = 13;
    const std::vector<uint8_t> good = Save();
    const auto with = [&](size_t index, uint8_t byte) {
        std::vector<uint8_t> chunk = good;
        chunk[index] = byte;
        return chunk;
    };
    EXPECT_FALSE(Load(with(kBlob, Amplifier::kBadByte)));
    // The highest byte of the length, so the blob claims far more bytes than the chunk has.
    EXPECT_FALSE(Load(with(kLength + 3, 0xFF)));
    EXPECT_FALSE(Load({good.begin(), good.end() - 1}));
    EXPECT_FALSE(plugin->IsLoadingState());
    EXPECT_EQ(Save(), good);
}

TEST_F(State, AChunkDamagedAfterAWholeElementChangesNothing)
{
    // The amplifier's part is 16 bytes long and Trim takes 4 more.
    constexpr size_t kMeterLength = 20;
    Set(kGain, 2);
    Set(kMute, 1);
    std::vector<uint8_t> project = Save();
    // The live values now differ from the project's in gain, mute and blob, so a load that applied
    // the undamaged first element would show in the comparison.
    Set(kGain, 0.5f);
    Set(kMute, 0);
    journal.amplifier.lock()->blob = {7, 8, 9};
    const std::vector<uint8_t> before = Save();

    Editor(FRACTAVO_EDITOR_CREATE);
    TakeHostCalls(kEdit);
    project[kMeterLength] = 1; // a blob that runs past the end
    EXPECT_FALSE(Load(project));
    EXPECT_EQ(Save(), before);
    EXPECT_TRUE(TakeHostCalls(kEdit).empty());
}

TEST_F(State, ComparingAllowsAToleranceAndIgnoresBlobs)
{
    const std::vector<uint8_t> chunk = Save();
    journal.amplifier.lock()->blob = {4, 5, 6};
    Set(kGain, 1.25f);

    bool equal = false;
    // The return value says that the chunk could be read, and equal holds the result. Gain went
    // from 1 to 1.25, so a tolerance of 0.25 still accepts it and 0.24 does not.
    EXPECT_TRUE(plugin->CompareState(chunk, &equal, 0.25f) && equal);
    EXPECT_TRUE(plugin->CompareState(chunk, &equal, 0.24f) && !equal);
    // Mode goes from 2 to 3. Even a tolerance of 10 does not cover that, since it applies to
    // floats and not to whole numbers.
    Set(kMode, 3);
    EXPECT_TRUE(plugin->CompareState(chunk, &equal, 10.0f) && !equal);
}
