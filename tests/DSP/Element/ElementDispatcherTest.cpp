/*
 * Checks how parameters keep separate values for the UI and the audio side. Amplifier registers
 * float, bool and choice parameters bound to its own fields, with different mixes of clamping,
 * setter and hooks. A UI write shows on the UI side at once and reaches the fields with the next
 * Process call; SyncParamsToUI carries audio-side values the other way. The fixture turns audio on
 * after building the amplifier, so UI writes are queued, not run at once.
 */
#include "DSP/Element/ElementDispatcher.h"

#include "DSP/Element/ChannelLayout.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

namespace DSP
{
namespace
{

enum FloatParam : std::uint32_t
{
    Gain,
    Pan,
    Rounded,
    Zoom,
    FloatCount
};

// In UTF-8 the second name has five bytes for four characters, which the test of cut names relies
// on.
constexpr const char* kShapes[] = {"Sine", "Säge"};

class Amplifier : public ElementDispatcher<Amplifier>
{
public:
    explicit Amplifier(ElementHost& host) : ElementDispatcher(host, "Amplifier", kStereoLayout, 48000.0f)
    {
        // The counts of float, bool and integer parameters are set before any are added.
        SetNumParams(this, FloatCount, 1, 1);
        AddFloatParam(
            {.index = Gain, .name = "Gain", .defaultValue = 0.5f, .member = &gain, .afterChange = &Amplifier::Record});
        AddFloatParam({.index = Pan, .name = "Pan", .member = &pan, .clamp = Clamp::Yes});
        AddFloatParam({.index = Rounded, .name = "Rounded", .member = &rounded, .setter = &Amplifier::SetRounded});
        AddFloatParam(
            {.index = Zoom, .name = "Zoom", .member = &zoom, .clamp = Clamp::Yes, .uiHandler = &Amplifier::Record});
        AddBoolParam({.index = 0, .name = "On", .defaultValue = true, .member = &on});
        AddUIntParam({.index = 0,
                      .name = "Shape",
                      .range = {0, 1},
                      .member = &shape,
                      .clamp = Clamp::Yes,
                      .valueNames = kShapes});
        // The bound fields have no initial values of their own. This call gives them the defaults
        // and runs Gain's hook, so recorded starts with 0.5.
        ApplyParams();
    }

    using ElementImpl::AddChild;

    void Record(std::uint32_t, float value) { recorded.push_back(value); }
    // The setter stores the value itself and drops the fraction, so 2.7 becomes 2.
    void SetRounded(std::uint32_t, float value) { rounded = static_cast<float>(static_cast<int>(value)); }
    void OnParamsChanged(bool anyChanged) override { lastSyncChanged = anyChanged; }

    float gain, pan, rounded, zoom;
    bool on;
    std::uint32_t shape;
    std::vector<float> recorded;
    bool lastSyncChanged = false;
};

struct Parameters : testing::Test
{
    Parameters() { host.audioRunning = true; }

    Testing::FakeElementHost host;
    Amplifier amplifier{host};
};

TEST_F(Parameters, UIWritesReachTheAudioSideWithTheNextBlockClampedOnlyWhereAsked)
{
    amplifier.SetFloatParam(ParamSide::UI, Gain, 1.5f);
    amplifier.SetFloatParam(ParamSide::UI, Pan, 1.5f);
    amplifier.SetBoolParam(ParamSide::UI, 0, false);
    amplifier.SetUIntParam(ParamSide::UI, 0, 9);
    EXPECT_EQ(amplifier.GetFloatParam(ParamSide::UI, Gain), 1.5f);
    EXPECT_EQ(amplifier.GetFloatParam(ParamSide::Audio, Gain), 0.5f);

    // A block of zero frames is enough to deliver waiting edits. Gain has no clamp and keeps 1.5,
    // while Pan is held at 1 and Shape goes from 9 to 1.
    amplifier.Process(0, nullptr);
    EXPECT_EQ(amplifier.gain, 1.5f);
    EXPECT_EQ(amplifier.pan, 1.0f);
    EXPECT_FALSE(amplifier.on);
    EXPECT_EQ(amplifier.shape, 1u);
}

TEST_F(Parameters, HooksRunAtStartAndOnRealChangesOnly)
{
    // Gain already has this value on both sides, so neither this line nor the next records
    // anything or posts a command.
    amplifier.SetFloatParam(ParamSide::Audio, Gain, 0.5f);
    amplifier.SetFloatParam(ParamSide::UI, Gain, 0.5f);
    amplifier.SetFloatParam(ParamSide::Audio, Gain, 0.25f);
    // Zoom's UI handler gets the clamped value 1 straight away, and no command is sent to the
    // audio side.
    amplifier.SetFloatParam(ParamSide::UI, Zoom, 3.0f);
    amplifier.SetFloatParam(ParamSide::Audio, Rounded, 2.7f);
    EXPECT_EQ(amplifier.recorded, (std::vector{0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(amplifier.rounded, 2.0f);
    EXPECT_TRUE(host.liveCommands.empty());
}

TEST_F(Parameters, SyncReachesChildrenButNeverUndoesAnEditOnItsWay)
{
    Amplifier child(host);
    amplifier.AddChild(child);
    child.SetFloatParam(ParamSide::Audio, Pan, 0.75f);
    amplifier.SetFloatParam(ParamSide::UI, Gain, 0.1f);
    // The edit to 0.1 is still queued, and the audio side holds 0.5. Copying that back would make
    // the UI jump to the old value, so Gain is left out of this sync.
    amplifier.SyncParamsToUI();
    EXPECT_EQ(amplifier.GetFloatParam(ParamSide::UI, Gain), 0.1f);
    EXPECT_FALSE(amplifier.lastSyncChanged);
    EXPECT_EQ(child.GetFloatParam(ParamSide::UI, Pan), 0.75f);
    EXPECT_TRUE(child.lastSyncChanged);

    amplifier.Process(0, nullptr);
    // The edit has arrived by now, so a newer audio-side value may replace it on the UI side.
    amplifier.SetFloatParam(ParamSide::Audio, Gain, 0.9f);
    amplifier.SyncParamsToUI();
    EXPECT_EQ(amplifier.GetFloatParam(ParamSide::UI, Gain), 0.9f);
}

TEST_F(Parameters, ADetachedUISideSendsNothing)
{
    amplifier.DetachUISide();
    amplifier.SetFloatParam(ParamSide::UI, Gain, 0.1f);
    EXPECT_EQ(amplifier.GetFloatParam(ParamSide::UI, Gain), 0.1f);
    EXPECT_TRUE(host.liveCommands.empty());
}

TEST_F(Parameters, NonDefaultValuesAreListedByName)
{
    amplifier.SetFloatParam(ParamSide::UI, Pan, 0.25f);
    amplifier.SetBoolParam(ParamSide::UI, 0, false);
    amplifier.SetUIntParam(ParamSide::UI, 0, 1);

    // No block has run since the edits, so the lists must come from the UI side. Gain still has
    // its default and is left out, and a choice is listed by its value's name.
    std::map<String, float> floats;
    std::map<String, bool> bools;
    std::map<String, String> choices;
    amplifier.GetNonDefaultParams(floats, bools, choices);
    EXPECT_EQ(floats, (std::map<String, float>{{"Pan", 0.25f}}));
    EXPECT_EQ(bools, (std::map<String, bool>{{"On", false}}));
    EXPECT_EQ(choices, (std::map<String, String>{{"Shape", "Säge"}}));
}

TEST_F(Parameters, NamesAreCutAtCharacterBoundaries)
{
    const struct
    {
        // The size includes the terminator: "Sä" needs three bytes plus one, and at size 3 the
        // two-byte letter no longer fits and is dropped whole. Size 0 leaves the buffer untouched,
        // while the unknown value 2 gives an empty string.
        std::uint32_t value, size;
        const char* expected;
    } cases[] = {{1, 8, "Säge"}, {1, 4, "Sä"}, {1, 3, "S"}, {1, 1, ""}, {1, 0, "unset"}, {2, 8, ""}};
    for (const auto& [value, size, expected] : cases)
    {
        char buffer[8] = "unset";
        amplifier.GetMetadata()->GetUIntParamValueName(0, value, size, buffer);
        EXPECT_STREQ(buffer, expected);
    }
}

} // namespace
} // namespace DSP
