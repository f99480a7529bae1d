/*
 * Runs the whole editor view on a model and checks that controls show and edit the parameters
 * meant for them. Tables pair control names with parameter addresses, and loops click, drag and
 * choose through a scripted platform, then check what changed in the model. The fixture stores a
 * known state, opens the view and dismisses the introduction. Open can be called again to replace
 * the view while the model lives on, which is how the tests check what survives closing the
 * editor. The later tests cover which overlay lies on top and how presets reach the disk.
 */
#include "editor/FractavoView.h"

#include "Panels/PanelTest.h"
#include "Support/Common/Sandbox.h"
#include "Util/Files/File.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Controls/Sliders/SingleSlider.h"
#include "editor/Controls/Sliders/SingleSliderGroup.h"

#include <cmath>
#include <set>

namespace
{

using namespace DSP::Fractavo;

// Stored presets fix these numbers, so they are written out here and not taken from the names that the view uses.
constexpr UI::GestureElement kProcessor{ElementType::Stutter, 0};
constexpr UI::GestureElement kGate{ElementType::Stutter, 1};
constexpr UI::GestureElement kJumpPan{ElementType::Stutter, 2};
constexpr UI::GestureElement kDelay{ElementType::Stutter, 3};
constexpr UI::GestureElement kBandpass{ElementType::Stutter, 4};
constexpr UI::GestureElement kPosition{ElementType::Stutter, 5};
constexpr UI::GestureElement kLowpass{ElementType::Stutter, 6};
constexpr UI::GestureElement kHighpass{ElementType::Stutter, 7};
constexpr UI::GestureElement kDry{ElementType::Stutter, 8};
constexpr UI::GestureElement kLofi{ElementType::Stutter, 9};
constexpr UI::GestureElement kCrusher{ElementType::Stutter, 10};
constexpr UI::GestureElement kAmp{ElementType::Stutter, 11};

// One module of the view: the child that holds its light, the parameter behind that light, and the
// names of the controls that must be disabled while it is off.
struct Module
{
    const char* name;
    GestureParamAddress onSwitch;
    std::set<std::string> controls;
};

// The switch need not belong to the element whose values the module edits. The Dry View, for
// instance, is switched by kProcessor.Bool(2) while its slider edits kDry. The control lists are
// compared as whole sets, so a control added to a module has to be added here as well.
const Module kModules[] = {
    {"Zevizev View", kProcessor.Bool(0), {"Zevizev Length Slider"}},
    {"Quantize View", kProcessor.Bool(1), {"Quantize Slider", "Step Mode Combo Box", "Quantize Mode Placemat"}},
    {"Gate Width View", kGate.Bool(0), {"MicroAmp Double Slider", "MicroAmp Tail Slider"}},
    {"Jump Pan View", kJumpPan.Bool(0), {"Jump Pan Width Slider", "Jump Pan Pan"}},
    {"Delay View",
     kDelay.Bool(0),
     {"Left Delay Time Slider", "Right Delay Time Slider", "Delay Feedback Slider", "Delay Balance Slider",
      "Delay LockView"}},
    {"Delay Bandpass View",
     kBandpass.Bool(0),
     {"Bandpass Left Cutoff Slider", "Bandpass Right Cutoff Slider", "Bandpass Left Resonance Slider",
      "Bandpass Right Resonance Slider", "Delay Bandpass LockView"}},
    {"Position View",
     kPosition.Bool(0),
     {"Left Position Slider", "Right Position Slider", "Grid Range Left Slider", "Grid Range Right Slider",
      "Position LockView", "Movement Mode Combo Box", "Position Grid Size Combo Box", "Position Reverse Left",
      "Position Reverse Right", "Buffer Mode Placemat", "Buffer Grid Placemat", "Left Normalized Position Slider",
      "Right Normalized Position Slider", "Left Position View Container", "Right Position View Container"}},
    {"Lowpass View", kLowpass.Bool(0), {"Lowpass Cutoff Double Slider", "Lowpass Q Double Slider"}},
    {"Highpass View", kHighpass.Bool(0), {"Highpass Cutoff Double Slider", "Highpass Q Double Slider"}},
    {"Dry View", kProcessor.Bool(2), {"Dry Slider"}},
    {"LoFi View", kLofi.Bool(0), {"Lofi Double Slider"}},
    {"Bit Reduction View", kCrusher.Bool(0), {"Crusher Slider"}},
    {"Amp View", kAmp.Bool(0), {"Amplitude Slider"}},
};

// Stands at the receiving end of the view's help signal and keeps the topics in the order in which
// they arrive.
struct HelpListener : Object
{
    OBJECT(HelpListener, Object);

public:
    SLOT(slotLaunchHelp, uint uTopic) { topics.push_back(uTopic); }

    std::vector<uint> topics;
};

/// The whole view, past its introduction, at a stutter gesture with every module on and left and right apart.
class FractavoView : public Testing::PanelTest
{
protected:
    // The state is stored before the view is opened, so the view comes up with it. The second
    // Store clears the three locks that tie left and right together, and the click on No closes
    // the introduction, which would otherwise lie over the controls.
    FractavoView()
    {
        for (const Module& module : kModules)
            Store({{module.onSwitch, 1}});
        Store({{kDelay.Bool(1), 0}, {kBandpass.Bool(1), 0}, {kPosition.Bool(3), 0}});
        Open();
        ClickOn("No Button");
    }

    // The old view is destroyed before the new one is built on the same frame. An OK is queued for
    // an alert during construction, and afterwards both lists are cleared so that tests count only
    // their own alerts and answers. The introduction may be showing again after this call, so a
    // test that goes on clicking has to dismiss it first.
    void Open()
    {
        pView.reset();
        platform.alertAnswers = {"OK"};
        pView = std::make_unique<UI::FractavoView>(frame, nullptr, "Fractavo View", &model, "1.05");
        // The connection goes away with each view, so it is made anew here. The signatures are
        // matched as text, with 2 marking a signal and 1 a slot, so a renamed slot or a changed
        // argument type must be changed in these strings too.
        Object::Connect(pView.get(), "2sigLaunchHelp(uint)", &help, "1slotLaunchHelp(uint)");
        platform.alertAnswers.clear();
        platform.alerts.clear();
    }

    UI::Window* Child(const char* name) const { return pView->FindChild(name); }
    // Gives null when the child is missing or is no DoubleSliderGroup; callers use the result
    // directly, so the name must fit.
    UI::DoubleSliderGroup* Group(const char* name) const { return dynamic_cast<UI::DoubleSliderGroup*>(Child(name)); }
    bool Shows(const char* name) const { return Child(name)->IsVisible(); }
    String BankName() const { return Find<UI::FractavoComboBox>("Bank ComboBox")->GetShownText(); }

    // Children are kept from bottom to top, so a later position means lying above. Both names must
    // be in the list, because a missing one would compare as its end.
    bool LiesAbove(const char* upper, const char* lower) const
    {
        const auto& children = pView->GetChildren();
        return std::ranges::find(children, Child(upper)) > std::ranges::find(children, Child(lower));
    }

    /// Without pictures, and without the captions and their click areas, which controls keep beside themselves.
    std::set<std::string> DisabledControls() const
    {
        std::set<std::string> names;
        for (const UI::Window* pChild : pView->GetChildren())
        {
            const String strName = pChild->GetName();
            if (!pChild->IsEnabled() && !strName.EndsWith("Bitmap") && !strName.EndsWith("Label Text") &&
                !strName.EndsWith("MouseProxyWindow"))
                names.emplace(strName.View());
        }
        // The set drops the order of the children, so that the comparison depends on the names
        // alone.
        return names;
    }

    void ClickOn(const char* name) { Click(Centre(Find(name))); }

    void Choose(const UI::Window* pWindow, const char* item)
    {
        platform.menuAnswers = {item};
        RightClick(Centre(pWindow));
    }

    // The handle rectangle is in the slider's own coordinates. The grip point is its centre, so dx
    // is also the distance that the handle is asked to move.
    void DragHandle(const UI::Window* pSlider, const UI::Rect& handle, int dx)
    {
        const UI::Point from = At(pSlider, handle.m_left + handle.Width() / 2, handle.m_top + handle.Height() / 2);
        Drag(from, from + UI::Point{dx, 0});
    }

    void DragToTheRight(const UI::Window* pSlider) { Drag(Centre(pSlider), Centre(pSlider) + UI::Point{kFar, 0}); }

    // An empty optional stands for leaving the prompt with Escape, while an empty string is an
    // answer with no text. The answer is queued first because the click on the button opens the
    // prompt.
    void SaveAs(std::optional<String> name)
    {
        platform.inlineAnswers = {std::move(name)};
        ClickOn("Save Preset Button");
    }

    static bool Exists(const char* fileName) { return Util::File(PresetPath(fileName)).Exists(); }

    // Longer than the tracks used here, so that a drag by this much ends at the minimum or maximum
    // wherever it began.
    static constexpr int kFar = 300;
    // Switches are clicked this far in from their right edge, where the box is; the rest of the
    // width can be caption.
    static constexpr int kHalfABox = 7;

    // Declared before pView so that it is destroyed after it, and the view never outlives the
    // object it signals to.
    HelpListener help;
    scoped_ptr<UI::FractavoView> pView;
};

// The controls

TEST_F(FractavoView, EachLightSwitchesItsModuleAndItsControls)
{
    for (const auto& [name, onSwitch, controls] : kModules)
    {
        SCOPED_TRACE(name);
        // The position is taken once and used for both clicks, as the light stays where it is when
        // its module goes off.
        const UI::Point light = Centre(Child(name)->FindChild("Enable Button"));
        Click(light);
        EXPECT_TRUE(Changed({{onSwitch, 0}}));
        // Comparing the whole set finds a control that stays enabled as well as one of another
        // module that is disabled by mistake.
        EXPECT_EQ(DisabledControls(), controls);

        Click(light);
        EXPECT_TRUE(Changed({{onSwitch, 1}}));
        EXPECT_TRUE(DisabledControls().empty());
    }
}

TEST_F(FractavoView, EachRangeShowsAndEditsItsOwnParameters)
{
    struct Range
    {
        const char* name;
        GestureParamAddress start;
        float low, high, min, max;
        const char* texts;
    };
    // The low and high values lie inside the limits, so each of the later drags has to change
    // something. The Zevizev length range is left out because its upper limit depends on the
    // length list; it has a test of its own.
    constexpr Range kRanges[] = {
        {"Quantize Slider", kProcessor.Choice(0), 5, 11, 0, 18, "1/16 1/64"},
        {"MicroAmp Double Slider", kGate.Float(0), 0.25f, 0.75f, 0, 1, "25.00% 75.00%"},
        {"Jump Pan Width Slider", kJumpPan.Float(0), 0.25f, 0.75f, 0, 1, "25.00% 75.00%"},
        {"Left Delay Time Slider", kDelay.Choice(0), 8, 17, 0, 27, "1/16 1/128"},
        {"Right Delay Time Slider", kDelay.Choice(2), 5, 14, 0, 27, "1/8 1/64"},
        {"Delay Feedback Slider", kDelay.Float(2), 0.25f, 0.75f, 0, 1, "25.00% 75.00%"},
        {"Delay Balance Slider", kDelay.Float(8), 0.25f, 0.75f, 0, 1, "25.00% 75.00%"},
        {"Bandpass Left Cutoff Slider", kBandpass.Float(0), 100, 3000, 15, 20000, "100Hz 3000Hz"},
        {"Bandpass Right Cutoff Slider", kBandpass.Float(3), 100, 3000, 15, 20000, "100Hz 3000Hz"},
        {"Bandpass Left Resonance Slider", kBandpass.Float(6), 0.25f, 0.75f, 0, 1, "0.25 0.75"},
        {"Bandpass Right Resonance Slider", kBandpass.Float(9), 0.25f, 0.75f, 0, 1, "0.25 0.75"},
        {"Lowpass Cutoff Double Slider", kLowpass.Float(0), 100, 3000, 15, 20000, "100Hz 3000Hz"},
        {"Lowpass Q Double Slider", kLowpass.Float(3), 1, 6, 0, 12, "1.00 6.00"},
        {"Highpass Cutoff Double Slider", kHighpass.Float(0), 100, 3000, 15, 20000, "100Hz 3000Hz"},
        {"Highpass Q Double Slider", kHighpass.Float(3), 1, 6, 0, 12, "1.00 6.00"},
        {"Dry Slider", kDry.Float(0), -15, -5, -20, 0, "-15.0dB -5.0dB"},
        {"Lofi Double Slider", kLofi.Float(0), 100, 3000, 20, 20000, "100Hz 3000Hz"},
        {"Crusher Slider", kCrusher.Float(0), 4, 12, 1, 16, "4.00 12.00"},
        {"Amplitude Slider", kAmp.Float(0), -10, 6, -20, 12, "-10.0dB 6.0dB"},
    };

    // The names are bound by position, so their order must match the fields of Range.
    for (const auto& [name, start, low, high, min, max, texts] : kRanges)
    {
        SCOPED_TRACE(name);
        const UI::DoubleSlider* pSlider = Group(name)->GetDoubleSlider();
        // The end of a range is the parameter right after its start. For the right delay time the
        // start is Choice(2), which makes the end Choice(3).
        GestureParamAddress end = start;
        ++end.param;
        Store({{start, low}, {end, high}});
        EXPECT_EQ(pSlider->GetLeftReadout()->GetText() + " " + pSlider->GetRightReadout()->GetText(), texts);

        // The steps build on each other: the first drag takes the start to the minimum, the second
        // takes the end to the maximum, and only then does the flip give start = max and end =
        // min. For the amplitude, -10..6 becomes -20..6, then -20..12, then 12..-20.
        DragHandle(pSlider, pSlider->GetFirstHandleRect(), -kFar);
        EXPECT_TRUE(Changed({{start, min}}));
        DragHandle(pSlider, pSlider->GetSecondHandleRect(), kFar);
        EXPECT_TRUE(Changed({{end, max}}));
        Choose(pSlider, "Flip Range");
        EXPECT_TRUE(Changed({{start, max}, {end, min}}));
    }
}

TEST_F(FractavoView, EachSweepHasItsOwnCurveAndLock)
{
    struct Sweep
    {
        const char* name;
        UI::GestureElement element;
        uint32_t curve, lock;
        const char* rangeEditor = nullptr; ///< Where the group shows only its curve.
    };
    // Where the ends of a sweep are floats, the curve is the float after them: Delay Balance has 8
    // and 9 for its ends and 10 for its curve. The length, quantize and delay time sweeps have
    // index ranges instead, so their curves do not follow that pattern. The lock is a Bool index
    // of the same element.
    constexpr Sweep kSweeps[] = {
        {"Zevizev Length Slider", kProcessor, 1, 5},
        {"Quantize Slider", kProcessor, 0, 4},
        {"MicroAmp Double Slider", kGate, 2, 1},
        {"Jump Pan Width Slider", kJumpPan, 2, 1},
        {"Left Delay Time Slider", kDelay, 0, 2},
        {"Right Delay Time Slider", kDelay, 1, 3},
        {"Delay Feedback Slider", kDelay, 4, 4},
        {"Delay Balance Slider", kDelay, 10, 5},
        {"Bandpass Left Cutoff Slider", kBandpass, 2, 2},
        {"Bandpass Right Cutoff Slider", kBandpass, 5, 3},
        {"Bandpass Left Resonance Slider", kBandpass, 8, 4},
        {"Bandpass Right Resonance Slider", kBandpass, 11, 5},
        {"Left Normalized Position Slider", kPosition, 14, 8, "Left Position View Container"},
        {"Right Normalized Position Slider", kPosition, 17, 9, "Right Position View Container"},
        {"Lowpass Cutoff Double Slider", kLowpass, 2, 1},
        {"Lowpass Q Double Slider", kLowpass, 5, 2},
        {"Highpass Cutoff Double Slider", kHighpass, 2, 1},
        {"Highpass Q Double Slider", kHighpass, 5, 2},
        {"Dry Slider", kDry, 2, 1},
        {"Lofi Double Slider", kLofi, 2, 1},
        {"Crusher Slider", kCrusher, 2, 1},
        {"Amplitude Slider", kAmp, 2, 1},
    };

    for (const auto& [name, element, curve, lock, rangeEditor] : kSweeps)
    {
        SCOPED_TRACE(name);
        // Every curve has the same maximum of 20, so one expected value serves for the whole
        // table.
        DragToTheRight(Group(name)->GetCurveSlider());
        EXPECT_TRUE(Changed({{element.Float(curve), 20}}));
        // The normalized position groups show only a curve, so for those two the menu is opened on
        // the buffer view that edits the range.
        Choose(rangeEditor ? Child(rangeEditor) : Group(name)->GetDoubleSlider(), "Locked");
        EXPECT_TRUE(Changed({{element.Bool(lock), 1}}));
    }
}

// Flipping the full range 0..1 gives start 1 and end 0. Left uses floats 12 and 13, right 15 and
// 16, so a view wired to the wrong side would change the wrong pair.
TEST_F(FractavoView, EachBufferViewEditsItsOwnSide)
{
    for (const auto& [name, start] :
         {std::pair{"Left Position View Container", 12u}, {"Right Position View Container", 15u}})
    {
        Choose(Child(name), "Flip Range");
        EXPECT_TRUE(Changed({{kPosition.Float(start), 1}, {kPosition.Float(start + 1), 0}})) << name;
    }
    // While the buffer views do the editing, the plain position and grid sliders exist but must
    // stay hidden.
    for (const char* name :
         {"Left Position Slider", "Right Position Slider", "Grid Range Left Slider", "Grid Range Right Slider"})
        EXPECT_FALSE(Shows(name)) << name;
}

TEST_F(FractavoView, TheLengthRangeFollowsTheListAndEditsIt)
{
    for (const uint32_t uIndex : {5u, 6u, 7u, 8u})
        gestures.AddZevizevLength(ZevizevLength(NoteValue{uIndex, {}}));
    // The last index is read from the list and not taken as 3, so the test holds whatever lengths
    // were there before the four were added.
    const uint32_t uLast = gestures.GetLengthList()->GetCount() - 1;
    gestures.SetZevizevLengthIndexRange({0, 1});
    const UI::DoubleSlider* pSlider = Group("Zevizev Length Slider")->GetDoubleSlider();

    // The drag moves the end from 1 to the last index, and the flip then swaps the ends, which
    // leaves start at the last index and end at 0.
    DragHandle(pSlider, pSlider->GetSecondHandleRect(), kFar);
    Choose(pSlider, "Flip Range");

    EXPECT_EQ(gestures.GetZevizevLengthIndexRange().start, uLast);
    EXPECT_EQ(gestures.GetZevizevLengthIndexRange().end, 0u);
    EXPECT_EQ(pSlider->GetValues().first, static_cast<float>(uLast));
}

TEST_F(FractavoView, EachSingleSliderShowsAndEditsItsParameter)
{
    // Both store 0.75 but show it differently. The tail shows the value itself, while the pan maps
    // 0..1 to -1..1, so it shows 2 * 0.75 - 1 = +0.5.
    for (const auto& [name, address, text] :
         {std::tuple{"MicroAmp Tail Slider", kGate.Float(3), "0.75"}, {"Jump Pan Pan", kJumpPan.Float(3), "+0.5"}})
    {
        const UI::SingleSlider* pSlider = Find<UI::SingleSliderGroup>(name)->GetSlider();
        Store({{address, 0.75f}});
        EXPECT_EQ(pSlider->GetValueReadout()->GetText(), text);

        // The track rectangle is passed in place of a handle, so the drag begins at the middle of
        // the track and ends beyond its right end.
        DragHandle(pSlider, pSlider->GetTrackRect(), kFar);
        EXPECT_TRUE(Changed({{address, 1}})) << name;
    }
}

TEST_F(FractavoView, EachSelectorShowsAndEditsItsParameter)
{
    struct Selector
    {
        const char* name;
        GestureParamAddress address;
        uint32_t last;
        const char* lastText;
    };
    constexpr Selector kSelectors[] = {{"Gesture Length Combo Box", kProcessor.Choice(2), 12, "1/16 T"},
                                       {"Release Mode Combo Box", kProcessor.Choice(3), 4, "Stick"},
                                       {"Grid Combo Box", kProcessor.Choice(4), 8, "1/64"},
                                       {"Step Mode Combo Box", kProcessor.Choice(5), 5, "Random"},
                                       {"Movement Mode Combo Box", kPosition.Choice(0), 2, "Random"},
                                       {"Position Grid Size Combo Box", kPosition.Choice(1), 4, "1/64"}};
    // With rows of 17 pixels that start at 3, the second row runs from 20 to 37, so y = 25 picks
    // index 1.
    constexpr UI::Point kSecondRow{20, 25};

    for (const auto& [name, address, last, lastText] : kSelectors)
    {
        SCOPED_TRACE(name);
        auto* pSelector = Find<UI::FractavoComboBox>(name);
        // The last item is stored first, so that choosing the second row is a real change for
        // every selector, even the one with only three items.
        Store({{address, static_cast<float>(last)}});
        EXPECT_EQ(pSelector->GetShownText(), lastText);
        EXPECT_EQ(pSelector->GetItemCount(), last + 1);

        ClickOn(name);
        ASSERT_TRUE(pSelector->IsPopupOpen());
        Testing::WindowDriver(platform, pSelector->GetPopupHostWindow()).Click(kSecondRow);
        EXPECT_TRUE(Changed({{address, 1}}));
    }

    // This selector is the exception: a plain click on it must not open the popup.
    ClickOn("MIDI Note Combo Box");
    EXPECT_FALSE(Find<UI::FractavoComboBox>("MIDI Note Combo Box")->IsPopupOpen());
}

// The expected texts are read from the view at the true ends and not written out, so the test
// states only that an excessive value looks the same as the limit. Infinity must show like 1,
// index 3999999 like index 8, and -1e30 like 0.
TEST_F(FractavoView, AValueBeyondItsRangeShowsAsTheNearestEnd)
{
    const UI::SingleSlider* pSlider = Find<UI::SingleSliderGroup>("MicroAmp Tail Slider")->GetSlider();
    const auto* pSelector = Find<UI::FractavoComboBox>("Grid Combo Box");
    const auto shown = [&] { return pSlider->GetValueReadout()->GetText() + " " + pSelector->GetShownText(); };

    Store({{kGate.Float(3), 1}, {kProcessor.Choice(4), 8}});
    const String highest = shown();
    Store({{kGate.Float(3), INFINITY}, {kProcessor.Choice(4), 3999999}});
    EXPECT_EQ(shown(), highest);

    Store({{kGate.Float(3), 0}});
    const String lowest = pSlider->GetValueReadout()->GetText();
    Store({{kGate.Float(3), -1e30f}});
    EXPECT_EQ(pSlider->GetValueReadout()->GetText(), lowest);
}

TEST_F(FractavoView, EachSwitchFollowsAndTogglesItsParameter)
{
    // All three lock views have a child named Lock CheckBox, so each is looked up inside its own
    // parent.
    const std::pair<UI::Window*, GestureParamAddress> switches[] = {
        {Child("Palindrome Button"), kProcessor.Bool(3)},
        {Child("Position Reverse Left"), kPosition.Bool(1)},
        {Child("Position Reverse Right"), kPosition.Bool(2)},
        {Find("Lock CheckBox", Child("Delay LockView")), kDelay.Bool(1)},
        {Find("Lock CheckBox", Child("Delay Bandpass LockView")), kBandpass.Bool(1)},
        {Find("Lock CheckBox", Child("Position LockView")), kPosition.Bool(3)}};

    for (const auto& [pSwitch, address] : switches)
    {
        // The trace names the address, since a failure would otherwise not tell which switch the
        // loop had reached.
        SCOPED_TRACE(testing::Message() << "element " << address.element << ", bool " << address.param);
        const UI::Point box = At(pSwitch, pSwitch->GetWidth() - kHalfABox, pSwitch->GetHeight() / 2);
        Store({{address, 1}});
        Click(box);
        EXPECT_TRUE(Changed({{address, 0}}));
        Click(box);
        EXPECT_TRUE(Changed({{address, 1}}));
    }
}

TEST_F(FractavoView, ResetBringsBackTheGestureAsItWasLoaded)
{
    presets.LoadBuiltInBank(Model::BuiltInBank::Default);
    // Copied by value, because the record in the model changes with the click that follows.
    const Model::GestureRecord loaded = *gestures.GetGesture(kSlot);
    ClickOn("Palindrome Button");
    // Without this change the reset would have nothing to undo and the last check would prove
    // nothing.
    ASSERT_FALSE(*gestures.GetGesture(kSlot) == loaded);

    ClickOn("Reset Button");
    EXPECT_TRUE(*gestures.GetGesture(kSlot) == loaded);
}

// The overlays

TEST_F(FractavoView, TheGeneratorPanelFollowsTheChosenAndThePlayedGesture)
{
    // The click picks the generator type for the chosen gesture. The next gesture is no generator,
    // so playing it or choosing it hides the panel, and playing this one brings the panel back.
    Click(At(Child("Gesture Type Selector"), 100, 10));
    EXPECT_EQ(gestures.GetGestureType(kSlot), KeyType::Generator);
    EXPECT_TRUE(Shows("NoiseControls"));

    gestures.slotGestureTriggered(kSlot + 1);
    EXPECT_FALSE(Shows("NoiseControls"));
    gestures.slotGestureTriggered(kSlot);
    EXPECT_TRUE(Shows("NoiseControls"));
    gestures.slotCurrentGestureChanged(kSlot + 1);
    EXPECT_FALSE(Shows("NoiseControls"));
}

TEST_F(FractavoView, OpeningAtAGeneratorCoversEverySelectorOfTheOtherSide)
{
    gestures.SetGestureType(kSlot, KeyType::Generator);
    Open();

    EXPECT_TRUE(Shows("NoiseControls"));
    const auto& children = pView->GetChildren();
    std::vector<String> above;
    // The search starts one past the panel itself and collects what is visible above it. Only
    // these three may be there: any other name would be a stutter control showing through. The
    // introduction is among them because Open was called without dismissing it.
    for (auto it = std::ranges::find(children, Child("NoiseControls")) + 1; it != children.end(); ++it)
        if ((*it)->IsVisible())
            above.push_back((*it)->GetName());
    EXPECT_EQ(above, (std::vector<String>{"Bank ComboBox", "MIDI Note Combo Box", "Introduction View"}));
}

TEST_F(FractavoView, AboutOutlastsARefreshButGivesWayToAPlayedGenerator)
{
    gestures.SetGestureType(kSlot, KeyType::Generator);
    for (const char* logo : {"Fractavo Logo Bitmap", "Qvortex Logo Bitmap", "Emblem Logo Bitmap"})
    {
        SCOPED_TRACE(logo);
        ClickOn(logo);
        // Changing the name makes the view refresh. Each round uses a different logo as the name,
        // so there is a real change every time, and About must still be on top afterwards.
        gestures.SetGestureName(kSlot, logo);
        EXPECT_TRUE(Shows("About Panel") && LiesAbove("About Panel", "NoiseControls"));

        // Playing a generator, unlike a refresh, closes About and leaves the noise controls in
        // sight.
        gestures.slotGestureTriggered(kSlot);
        EXPECT_FALSE(Shows("About Panel"));
        EXPECT_TRUE(Shows("NoiseControls"));
    }
}

TEST_F(FractavoView, SettingsOpenOnTopAndLeavingThemEndsLearning)
{
    gestures.SetGestureType(kSlot, KeyType::Generator);
    // About is opened first so that the settings have two overlays to rise above: the generator
    // panel and About.
    ClickOn("Emblem Logo Bitmap");
    ClickOn("Settings Button");
    EXPECT_TRUE(Shows("Settings View"));
    EXPECT_TRUE(LiesAbove("Settings View", "NoiseControls") && LiesAbove("Settings View", "About Panel"));

    midi.SetLearning(Model::MidiLearning::GlobalFilter);
    ClickOn("Settings Button");
    EXPECT_FALSE(Shows("Settings View"));
    EXPECT_EQ(midi.GetLearning(), Model::MidiLearning::Off);

    // The settings are already closed here, so it is the destruction of the view alone that has to
    // end learning.
    midi.SetLearning(Model::MidiLearning::GlobalFilter);
    pView.reset();
    EXPECT_EQ(midi.GetLearning(), Model::MidiLearning::Off);
}

TEST_F(FractavoView, TheIntroductionReturnsUntilItIsAskedToStayAway)
{
    // The fixture answered No without ticking Hide, which closes the introduction only until the
    // next Open. After Hide and Yes it must stay away.
    EXPECT_FALSE(Shows("Introduction View"));
    Open();
    ASSERT_TRUE(Shows("Introduction View"));

    ClickOn("Hide CheckBox");
    ClickOn("Yes Button");
    Open();
    EXPECT_FALSE(Shows("Introduction View"));

    ClickOn("Help Button");
    // The listener outlives the views, so its list covers the whole test and the order of the
    // topics counts too.
    EXPECT_EQ(help.topics, (std::vector<uint>{1005, 1006}));
}

TEST_F(FractavoView, ThePresetManagerTogglesAndReopensWithTheEditor)
{
    // Looks only at the newest window, which is the manager whenever it is open.
    const auto isOpen = [this] { return platform.GetWindows().back()->GetTitle() == "Preset Manager"; };

    ClickOn("Preset Manager Button");
    // The manager was open when the old view went, so the new view must bring it back, owned by
    // the editor's window.
    Open();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(platform.GetWindows().back()->GetOwnerView(), platform.GetWindows().front()->GetNativeView());
    Testing::WindowDriver(platform, platform.GetWindows().back()).Paint();
    // The new view shows its introduction again, which has to go before the manager button can be
    // clicked.
    ClickOn("No Button");

    // Closed from its own window and not by the button. A single click must then open it again, so
    // the button may not still take it for open.
    platform.GetWindows().back()->DeliverCloseRequest();
    ASSERT_FALSE(isOpen());
    ClickOn("Preset Manager Button");
    EXPECT_TRUE(isOpen());

    // This time the manager is closed before the view is replaced, and so it has to stay closed.
    ClickOn("Preset Manager Button");
    Open();
    EXPECT_FALSE(isOpen());
}

// Saving

TEST_F(FractavoView, TheFirstSaveMakesTheFolderAndEachProposesAFreeName)
{
    SaveAs("Groove 7");
    EXPECT_EQ(platform.inlineEdits.back().strInitialText, "New Preset 2");
    EXPECT_TRUE(Exists("Groove 7.xml"));
    EXPECT_EQ(BankName(), "Groove 7");

    ClickOn("Palindrome Button");
    EXPECT_EQ(BankName(), "*Groove 7");

    // A typed extension is not doubled or shown in the name. The proposal drops the number at the
    // end of the loaded name and looks for a free one from 2 on, so Groove 7 leads to Groove 2.
    SaveAs("Other.xml");
    EXPECT_EQ(platform.inlineEdits.back().strInitialText, "Groove 2");
    EXPECT_EQ(BankName(), "Other");

    // Two dots are an ordinary name once the extension is added: the file is called ...xml and
    // stays in the preset folder.
    SaveAs("..");
    EXPECT_TRUE(Exists("...xml"));
    EXPECT_TRUE(platform.alerts.empty());
}

TEST_F(FractavoView, NothingIsSavedOnEscapeUnderABadNameOrOnceTheViewIsGone)
{
    // In turn: Escape, no text at all, and a name made only of characters that file names may not
    // contain.
    for (const std::optional<String>& name : {std::optional<String>(), {""}, {"/\\:*?\"<>|"}})
        SaveAs(name);
    // The view disappears while its prompt is open, so the answer Late arrives with nobody left to
    // save it.
    platform.whilePromptIsOpen = [this] { pView.reset(); };
    SaveAs("Late");

    // All four prompts did open, which shows that the saves ended at the answer and not before it.
    EXPECT_EQ(platform.inlineEdits.size(), 4u);
    EXPECT_FALSE(presets.GetLoadedPresetInfo().m_path.IsValid());
    EXPECT_TRUE(platform.alerts.empty());
}

TEST_F(FractavoView, OverwritingTakesAYesAndAFailureIsReported)
{
    SaveAs("Mine");
    ClickOn("Palindrome Button");
    // Used up in order: No keeps the old file and the preset dirty, Yes overwrites and makes it
    // clean, and OK closes the error message. The very first save asks nothing, as no such file
    // exists yet.
    platform.alertAnswers = {"No", "Yes", "OK"};

    SaveAs("Mine");
    EXPECT_TRUE(presets.IsDirty());
    SaveAs("Mine");
    EXPECT_FALSE(presets.IsDirty());
    // With its extension the name has 304 characters, more than the 255 that common file systems
    // allow, so writing fails with the system's own message.
    SaveAs(String(std::string(300, 'x')));

    ASSERT_EQ(platform.alerts.size(), 3u);
    EXPECT_EQ(platform.alerts.front().strTitle, "Overwrite preset?");
    EXPECT_EQ(platform.alerts.back().strTitle, "Error");
    EXPECT_EQ(platform.alerts.back().strMessage, "Unable to save the preset " + PresetPath("") +
                                                     String(std::string(300, 'x')) + ".xml.\nFile name too long");
    // A failed save leaves the preset loaded before it as the current one.
    EXPECT_EQ(BankName(), "Mine");
}

TEST_F(FractavoView, APresetThatAProjectNamesOutsideTheFolderIsNotSavedBeside)
{
    const std::string victim = Testing::Sandbox::PathOf("elsewhere/victim.xml");
    SaveAs("A");
    // The outside file is a valid preset, copied from A, so it is the location and not the content
    // that decides what happens.
    Testing::WriteFile(victim, Testing::ReadFile(PresetPath("A.xml").GetCString()));
    presetState.m_presetPath = String(victim);
    // With no built-in bank set, the state names a preset by its path alone.
    presetState.m_builtInBank.Invalidate();
    Open();
    EXPECT_EQ(BankName(), "*<Default>");

    SaveAs("Mine");
    // The proposal is not victim 2, so neither the name nor the folder of the outside file carries
    // over to the save.
    EXPECT_EQ(platform.inlineEdits.back().strInitialText, "New Preset 2");
    EXPECT_TRUE(Exists("Mine.xml"));
    EXPECT_FALSE(Util::File(String(Testing::Sandbox::PathOf("elsewhere/Mine.xml"))).Exists());
    EXPECT_FALSE(Util::File(String(Testing::Sandbox::PathOf("elsewhere/victim 2.xml"))).Exists());
}

TEST_F(FractavoView, ReopeningKeepsThePresetThatWasSavedLast)
{
    SaveAs("A");
    // Reading A makes it the loaded preset before B is saved. A view that went back to the preset
    // read last would show A here.
    ASSERT_TRUE(presets.ReadPreset(PresetPath("A.xml")));
    SaveAs("B");
    Open();

    EXPECT_EQ(BankName(), "B");
}

} // namespace
