#include "editor/Controls/Binding/ElementParamControl.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/ElementDispatcher.h"
#include "Support/Editor/EditorRig.h"
#include "Support/Element/FakeElementHost.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using DSP::ParamSide;
using Type = DSP::ElementParamInfo::Type;

constexpr const char* kModes[] = {"A", "B", "C", "D"};

/// One parameter of each type, on both sides.
class Switchboard : public DSP::ElementDispatcher<Switchboard>
{
public:
    explicit Switchboard(DSP::ElementHost& host) : ElementDispatcher(host, "Switchboard", DSP::kStereoLayout, 48000.0f)
    {
        SetNumParams(this, 1, 1, 1);
        AddFloatParam({.index = 0, .name = "Gain", .range = {0, 4}, .defaultValue = 1, .member = &gain});
        AddBoolParam({.index = 0, .name = "Mute", .member = &mute});
        AddUIntParam({.index = 0,
                      .name = "Mode",
                      .range = {0, 3},
                      .defaultValue = 2,
                      .member = &mode,
                      .clamp = DSP::Clamp::Yes,
                      .valueNames = kModes});
        ApplyParams();
    }

    float gain = 0;
    bool mute = false;
    uint32_t mode = 0;
};

/// Records what the mixin tells the control that carries it.
class Probe : public UI::ElementParamControl
{
public:
    Probe(Type type, DSP::Element* pElement) : ElementParamControl(type, pElement, pElement ? 0u : checked_uint()) {}

    std::vector<float> shown;  ///< By UpdateFromParam.
    std::vector<float> set;    ///< After each write.
    std::vector<float> atBind; ///< Invalid values as NaN.

private:
    void ShowParamValue(const checked_float& value) override { atBind.push_back(value.ValueOr(std::nanf(""))); }
    void OnParamValueSet(float fValue) override { set.push_back(fValue); }
    void ShowValue(float fValue) override { shown.push_back(fValue); }
};

struct ElementParamControl : testing::Test
{
    /// What the audio side holds, as a float.
    float AudioValue(Type type) const
    {
        if (type == Type::Float)
            return board.GetFloatParam(ParamSide::Audio, 0);
        return type == Type::Bool ? (board.GetBoolParam(ParamSide::Audio, 0) ? 1.0f : 0.0f)
                                  : static_cast<float>(board.GetUIntParam(ParamSide::Audio, 0));
    }

    Testing::FakeElementHost host;
    Switchboard board{host};
};

} // namespace

TEST_F(ElementParamControl, WritesConvertByTypeAndReachTheAudioSide)
{
    const struct
    {
        Type type;
        float written, stored;
    } cases[] = {{Type::Bool, 0.5f, 1},  {Type::Bool, 0.49f, 0}, {Type::UInt, 2.5f, 3},
                 {Type::UInt, 1.49f, 1}, {Type::UInt, 9.0f, 3},  {Type::Float, 0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", " << c.written);
        Probe probe(c.type, &board);
        probe.SetParamValue(c.written);
        EXPECT_EQ(probe.GetParamValue().Value(), c.stored);
        EXPECT_EQ(AudioValue(c.type), c.stored);
        EXPECT_EQ(probe.set, std::vector<float>{c.written});

        probe.UpdateFromParam();
        EXPECT_EQ(probe.shown, std::vector<float>{c.stored});
    }
}

TEST_F(ElementParamControl, TheValueItAlreadyHasIsNeitherWrittenNorAnnounced)
{
    Probe probe(Type::UInt, &board);
    probe.SetParamValue(2);
    probe.SetParamValue(2);
    probe.SetParamValue(1);
    EXPECT_EQ(probe.set, (std::vector<float>{1}));
}

TEST_F(ElementParamControl, UnboundItReadsNothingAndIgnoresWrites)
{
    Probe probe(Type::Float, nullptr);
    EXPECT_FALSE(probe.IsBound());
    EXPECT_FALSE(probe.GetParamValue().IsValid());
    EXPECT_FALSE(probe.GetDefaultValue().IsValid());
    EXPECT_FALSE(probe.GetParamRange().IsValid());

    probe.SetParamValue(3);
    probe.ResetToDefault();
    probe.UpdateFromParam();
    EXPECT_FALSE(probe.CacheValue());
    probe.RestoreCachedValue();
    EXPECT_TRUE(probe.set.empty() && probe.shown.empty());
    EXPECT_EQ(board.GetFloatParam(ParamSide::UI, 0), 1.0f);

    probe.Bind(&board, 0u);
    EXPECT_EQ(probe.atBind, std::vector<float>{1.0f});
    EXPECT_EQ(probe.GetParamRange().Value(), std::pair(0.0f, 4.0f));
}

TEST_F(ElementParamControl, ACachedValueComesBackUntilTheNextBinding)
{
    Probe probe(Type::Float, &board);
    probe.SetParamValue(2.5f);
    EXPECT_TRUE(probe.CacheValue());
    probe.SetParamValue(0.5f);
    probe.RestoreCachedValue();
    EXPECT_EQ(board.GetFloatParam(ParamSide::UI, 0), 2.5f);

    EXPECT_TRUE(probe.CacheValue(3.0f));
    probe.Bind(&board, 0u);
    EXPECT_FALSE(probe.GetCachedValue().IsValid());
    probe.RestoreCachedValue();
    EXPECT_EQ(board.GetFloatParam(ParamSide::UI, 0), 2.5f);

    probe.ResetToDefault();
    EXPECT_EQ(board.GetFloatParam(ParamSide::UI, 0), 1.0f);
}

TEST_F(ElementParamControl, ABoundPushButtonStepsThroughTheChoicesBothWaysAndAltResets)
{
    Testing::EditorRig rig;
    auto* pButton = new UI::FractavoPushButton(rig.frame, nullptr, "Mode Button");
    pButton->Bind(&board, 0u);
    ASSERT_EQ(pButton->GetParamValue().Value(), 2.0f);

    const UI::Point centre = rig.Centre(pButton);
    std::vector<float> seen;
    for (int i = 0; i < 2; ++i)
    {
        rig.Click(centre);
        seen.push_back(AudioValue(Type::UInt));
    }
    for (int i = 0; i < 3; ++i)
    {
        rig.RightClick(centre);
        seen.push_back(AudioValue(Type::UInt));
    }
    rig.platform.uModifiers = UI::Modifier::kOption;
    rig.Click(centre, UI::Modifier::kOption);
    seen.push_back(AudioValue(Type::UInt));
    EXPECT_EQ(seen, (std::vector<float>{3, 0, 3, 2, 1, 2}));
}
