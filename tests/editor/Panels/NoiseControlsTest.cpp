/*
 * Checks the wiring between the noise panel's controls and the parameters of the current gesture.
 * The tests are tables: each row names a control and the parameter it should be bound to, stores a
 * value or acts as the user, and then compares the text shown or the parameters changed. Store
 * sets the starting point that the following Changed call compares with, so it has to come first
 * in each pass.
 */
#include "editor/Panels/NoiseControls.h"

#include "PanelTest.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Controls/Sliders/DoubleSliderGroup.h"

namespace
{

using namespace DSP::Fractavo;

constexpr UI::GestureElement kNoise{ElementType::Generator, GeneratorElement::Noise};
constexpr UI::GestureElement kGate{ElementType::Generator, GeneratorElement::MicroAmp};
constexpr UI::GestureElement kLofi{ElementType::Generator, GeneratorElement::Lofi};
constexpr UI::GestureElement kBandpass{ElementType::Generator, GeneratorElement::Bandpass};
constexpr UI::GestureElement kDelay{ElementType::Generator, GeneratorElement::Delay};

// Builds the panel on the shared gesture before each test, so the tables below can look controls
// up by name.
class NoiseControls : public Testing::PanelTest
{
protected:
    // The name belongs to the group around the slider, so this finds the group and steps inward.
    UI::DoubleSlider* Slider(const char* name) const
    {
        return Find<UI::DoubleSliderGroup>(name, pPanel)->GetDoubleSlider();
    }

    // Looks at direct children only; a button inside a module's light view does not count.
    std::ptrdiff_t CountEnabled() const { return std::ranges::count_if(pPanel->GetChildren(), &UI::Window::IsEnabled); }

    UI::Window* pPanel = new UI::NoiseControls(frame, nullptr, "NoiseControls", &model);
};

TEST_F(NoiseControls, EachLightSwitchesItsModuleAndItsControls)
{
    struct Module
    {
        const char* light;
        GestureParamAddress onSwitch;
        const char* control;
        // How many direct children of the panel must become enabled when the light is switched on.
        int controlCount;
    };
    constexpr Module kModules[] = {{"Noise MicroAmp View", kGate.Bool(kActiveParam), "Noise MicroAmp Amount Slider", 1},
                                   {"Noise Pitch View", kNoise.Bool(NoiseParam::PitchActive), "Noise Pitch Slider", 1},
                                   {"Noise Lofi View", kLofi.Bool(kActiveParam), "Noise Lofi Slider", 1},
                                   {"Noise Bandpass View", kBandpass.Bool(kActiveParam), "Bandpass LockView", 5},
                                   {"Noise Delay View", kDelay.Bool(kActiveParam), "Delay Balance Slider", 5}};

    for (const auto& [light, onSwitch, control, controlCount] : kModules)
    {
        Store({{onSwitch, 0}});
        // Taken after the switch is stored as 0 and before the click, so the difference is due to
        // this module alone. For the bandpass row it must be 5, which also catches a light that
        // enables a neighbour's controls.
        const auto enabledBefore = CountEnabled();
        Click(Centre(pPanel->FindChild(light)->FindChild("Enable Button")));

        EXPECT_TRUE(Changed({{onSwitch, 1}})) << light;
        EXPECT_TRUE(pPanel->FindChild(control)->IsEnabled());
        EXPECT_EQ(CountEnabled() - enabledBefore, controlCount);
    }
}

TEST_F(NoiseControls, EachRangeShowsItsParametersInItsUnit)
{
    struct Range
    {
        const char* name;
        GestureParamAddress start;
        // Index of the parameter that locks the two handles together, as the slider's binding
        // holds it.
        uint32_t lock;
        float value;
        const char* text;
    };
    // Values are in the stored unit and the text in the shown one: -1250 reads "-12.5st", a
    // hundredth of a semitone per step, and 0.11 reads "11.00%". No two rows share a value, so a
    // slider bound to another row's parameters shows the wrong text.
    constexpr Range kRanges[] = {{"Noise Slider", kNoise.Float(0), 2, -6, "-6.0dB"},
                                 {"Noise Pitch Slider", kNoise.Float(3), 3, -1250, "-12.5st"},
                                 {"Noise MicroAmp Amount Slider", kGate.Float(0), 1, 0.11f, "11.00%"},
                                 {"Noise Lofi Slider", kLofi.Float(0), 1, 777, "777Hz"},
                                 {"Noise Bandpass Left Cutoff Slider", kBandpass.Float(0), 2, 111, "111Hz"},
                                 {"Noise Bandpass Right Cutoff Slider", kBandpass.Float(3), 3, 222, "222Hz"},
                                 {"Noise Bandpass Left Resonance Slider", kBandpass.Float(6), 4, 0.33f, "0.33"},
                                 {"Noise Bandpass Right Resonance Slider", kBandpass.Float(9), 5, 0.44f, "0.44"},
                                 {"Noise Delay Feedback Slider", kDelay.Float(2), 4, 0.55f, "55.00%"},
                                 {"Delay Balance Slider", kDelay.Float(8), 5, 0.66f, "66.00%"}};

    for (const auto& [name, start, lock, value, text] : kRanges)
    {
        // Rebuilt from the start address to reach its neighbour: a range's end is the parameter
        // right after its start, so Float(3) pairs with Float(4).
        const UI::GestureElement element{start.elementType, start.element};
        // Both ends get the same value, so one expected text serves both readouts.
        Store({{start, value}, {element.Float(start.param + 1), value}});
        EXPECT_EQ(Slider(name)->GetLeftReadout()->GetText(), text) << name;
        EXPECT_EQ(Slider(name)->GetRightReadout()->GetText(), text) << name;
        EXPECT_EQ(Slider(name)->GetBinding().lock, lock) << name;
    }
}

TEST_F(NoiseControls, DelayTimesAreDraggedAndFlippedSideBySide)
{
    const std::pair<const char*, uint32_t> sides[] = {{"Noise Left Delay Time Slider", DelayParam::LeftTimeStart},
                                                      {"Noise Right Delay Time Slider", DelayParam::RightTimeStart}};
    for (const auto& [name, param] : sides)
    {
        const GestureParamAddress start = kDelay.Choice(param);
        const GestureParamAddress end = kDelay.Choice(param + 1);
        // All three locks are cleared, since the drag below must move the end of one side and
        // nothing else. The other values of the gesture carry over between passes.
        Store({{kDelay.Bool(kActiveParam), 1},
               {kDelay.Bool(DelayParam::LeftRightLock), 0},
               {kDelay.Bool(DelayParam::LeftTimeLock), 0},
               {kDelay.Bool(DelayParam::RightTimeLock), 0},
               {start, DelayTime::Quarter},
               {end, DelayTime::Sixteenth}});
        UI::DoubleSlider* pSlider = Slider(name);
        EXPECT_EQ(pSlider->GetLeftReadout()->GetText(), "1/4");

        // Read after Store, because the stored end decides where the second handle lies. The point
        // is 8 pixels into the handle, so the press takes hold of it.
        const UI::Point handle = At(pSlider, pSlider->GetSecondHandleRect().m_left + 8, 10);
        Drag(handle, handle + UI::Point{100, 0});
        EXPECT_TRUE(Changed({{end, DelayTime::Note1024Triplet}}));

        // The answer has to be queued before the right click that opens the menu.
        platform.menuAnswers = {"Flip Range"};
        RightClick(Centre(pSlider));
        // Flipping swaps the ends as they stand after the drag: Quarter and Note1024Triplet become
        // Note1024Triplet and Quarter.
        EXPECT_TRUE(Changed({{start, DelayTime::Note1024Triplet}, {end, DelayTime::Quarter}}));
    }
}

TEST_F(NoiseControls, EachListOffersItsParametersChoices)
{
    struct List
    {
        const char* name;
        uint32_t param;
        // Index of the last choice, so the list must hold one item more: 33 means 34 tables.
        uint32_t last;
        const char* lastText;
    };
    constexpr List kLists[] = {{"Noise Table Combo", NoiseParam::Table, 33, "[HIT] Phased Crash"},
                               {"Noise End Beat Combo", NoiseParam::EndBeat, 3, "4"},
                               {"Noise End Measure Combo", NoiseParam::EndMeasure, 3, "+3"},
                               {"Noise Grid Combo Box", NoiseParam::Grid, 8, "1/64"},
                               {"Noise Release Mode Combo Box", NoiseParam::ReleaseMode, 2, "Instant"}};
    // Hidden for the whole test, so the lists must follow the gesture and pass on choices without
    // being on screen.
    pPanel->Hide();
    for (const auto& [name, param, last, lastText] : kLists)
    {
        auto* pList = Find<UI::FractavoComboBox>(name, pPanel);
        // Starting at the last item checks the far end of the list. Each last index is at least 2,
        // so picking item 1 below is always a real change.
        Store({{kNoise.Choice(param), static_cast<float>(last)}});
        EXPECT_EQ(pList->GetCurrentText(), lastText);
        EXPECT_EQ(pList->GetItemCount(), last + 1);

        pList->UserSelectItem(1);
        EXPECT_TRUE(Changed({{kNoise.Choice(param), 1}})) << name;
    }
}

TEST_F(NoiseControls, NoMouseEventGetsThroughIt)
{
    const UI::Point background{600, 100};
    // The operators short-circuit: the first event that is not consumed fails the test and the
    // later ones are not sent.
    EXPECT_TRUE(Click(background) && DoubleClick(background) && RightClick(background) && Wheel(background, 1));
}

} // namespace
