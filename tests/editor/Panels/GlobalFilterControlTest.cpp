/*
 * Drives the global filter panel by mouse, by typed text and from the gesture manager, and reads
 * the result off its readout. A position set in the manager shows only after the audio rig has run
 * and its meters have reported, so the checks go through a helper that advances the audio first.
 * The last test needs no panel and turns a bare image.
 */
#include "editor/Panels/GlobalFilterControl.h"

#include "PanelTest.h"
#include "Support/Engine/EngineRig.h"
#include "Support/UI/Pixels.h"
#include "editor/Controls/Sliders/Readout.h"
#include "editor/Panels/GlobalFilterKnob.h"

namespace
{

class GlobalFilterControl : public Testing::PanelTest
{
protected:
    GlobalFilterControl()
    {
        ModelRig::host.audioRunning = true;
        model.StartMeters();
    }

    /// What the readout says once the audio side has reported.
    String Shown()
    {
        // Time only moves forward: each call runs 1024 samples past the last, so calling it twice
        // is harmless but calling it too early reads the old text.
        audio.RunTo(now += 1024);
        return pReadout->GetText();
    }

    Testing::EngineRig audio{top};
    uint32_t now = 0;
    UI::Window* pControl = new UI::GlobalFilterControl(frame, nullptr, "Filter", &gestures);
    // This lookup and the two below search pControl, so they must stay declared after it.
    UI::Readout* pReadout = Find<UI::Readout>("Global Filter Readout", pControl);
    UI::Window* pLight = pControl->FindChild("Center Indicator Bitmap");
    UI::Point knob = Centre(pControl->FindChild("Global Filter Knob"));
};

TEST_F(GlobalFilterControl, ShowsWhatTheAudioSideReports)
{
    // Both halves run from 15Hz to 20000Hz with OFF between them. 60/127 is still the top of the
    // lower half, 61/127 is already off, and 67/127 is the bottom of the upper half.
    const std::pair<float, String> cases[] = {{0.0f, "15Hz"},        {60.0f / 127, "20000Hz"}, {61.0f / 127, "OFF"},
                                              {67.0f / 127, "15Hz"}, {1.0f, "20000Hz"},        {0.5f, "OFF"}};
    for (const auto& [position, text] : cases)
    {
        gestures.SetGlobalFilterPosition(position);
        EXPECT_EQ(Shown(), text);
        EXPECT_EQ(pLight->IsVisible(), text == "OFF");
    }
}

TEST_F(GlobalFilterControl, DraggingTurnsItAndADoubleClickSwitchesItOff)
{
    Drag(knob, knob + UI::Point{0, -2});
    EXPECT_EQ(Shown(), "OFF");
    Drag(knob, knob + UI::Point{0, 27});
    Wheel(knob, 3);
    EXPECT_NEAR(gestures.GetGlobalFilterPosition(), 0.25f, 1e-3f);
    EXPECT_EQ(Shown(), "676Hz");

    DoubleClick(knob);
    EXPECT_EQ(Shown(), "OFF");
    // The filter position is no part of the gesture, so the gesture must be untouched.
    EXPECT_TRUE(Changed({}));
}

TEST_F(GlobalFilterControl, AHeldKnobDoesNotFollowAController)
{
    Press(knob);
    gestures.SetGlobalFilterPosition(0.0f);
    EXPECT_EQ(Shown(), "OFF");
    Release(knob);

    // With Alt no drag starts, and the release lands elsewhere.
    platform.uModifiers = UI::Modifier::kOption;
    Drag(knob, {300, 200}, UI::Modifier::kOption);
    // Unlike the press above, this one must leave no hold behind, so the new position shows.
    gestures.SetGlobalFilterPosition(1.0f);
    EXPECT_EQ(Shown(), "20000Hz");
}

TEST_F(GlobalFilterControl, ATypedFrequencyStaysOnItsSide)
{
    struct Case
    {
        float from;
        const char* typed;
        const char* shown;
    };
    // Numbers are clamped to 15Hz and 20000Hz, and text without a usable number gives 15Hz. "0HZ"
    // switches off, while "0.0" is clamped.
    constexpr Case kCases[] = {{0.0f, "1.5kHz", "1500Hz"}, {0.5f, "440", "440Hz"}, {0.0f, "90K", "20000Hz"},
                               {1.0f, "k1", "15Hz"},       {1.0f, "-5", "15Hz"},   {1.0f, "0.0", "15Hz"},
                               {0.0f, "nan", "15Hz"},      {0.0f, "inf", "15Hz"},  {0.0f, "loud", "15Hz"},
                               {0.0f, "Off", "OFF"},       {1.0f, "0HZ", "OFF"}};
    for (const auto& [from, typed, shown] : kCases)
    {
        gestures.SetGlobalFilterPosition(from);
        Shown();
        platform.inlineAnswers = {String(typed)};
        DoubleClick(Centre(pReadout));

        EXPECT_EQ(Shown(), shown) << typed;
        // OFF belongs to neither side. Starting from off at 0.5, 440 must land in the upper half,
        // because 0.5 < 0.5 is false.
        if (Shown() != "OFF")
        {
            EXPECT_EQ(gestures.GetGlobalFilterPosition() < 0.5f, from < 0.5f) << typed;
        }
    }
}

TEST(GlobalFilterKnob, APositiveAngleTurnsAnImageCounterclockwise)
{
    // The white pixel is the middle of the left column; a quarter turn counterclockwise takes it
    // to the middle of the bottom row.
    const auto pLeft = Testing::MakeImage(3, {0, 0, 0, UI::kWhite, 0, 0, 0, 0, 0}, true);
    const auto pTurned = UI::GlobalFilterKnob::RotateBitmap(*pLeft, std::numbers::pi_v<float> / 2);
    EXPECT_EQ(Testing::PictureOf(pTurned->View()), (Testing::Picture{"...", "...", ".#."}));
}

} // namespace
