/*
 * Builds the generator panel from constant tables: one of modules with their sliders and switches,
 * and one of combo boxes. The constructor makes the controls, then connects the two delay time
 * sliders by name, loads the layout and fills in the current gesture. Edits of a delay time range
 * go through this class to the gesture manager, while the other controls are given the model and
 * their parameter when they are made. A change of gesture or of an enable parameter leads back to
 * RefreshFromCurrentGesture, which needs all the controls to exist.
 */
#include "editor/Panels/NoiseControls.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Bitmap.h"
#include "editor/Controls/Buttons/EffectView.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Panels/LockView.h"
#include "editor/Panels/Sweep.h"

#include <span>

namespace UI
{
namespace
{

namespace BandpassParam = DSP::Fractavo::BandpassParam;
namespace DelayParam = DSP::Fractavo::DelayParam;
namespace GeneratorElement = DSP::Fractavo::GeneratorElement;
namespace NoiseParam = DSP::Fractavo::NoiseParam;
namespace SweepParam = DSP::Fractavo::SweepParam;
using Style = DoubleSliderGroup::Style;

constexpr GestureElement kNoise{ElementType::Generator, GeneratorElement::Noise};
constexpr GestureElement kGate{ElementType::Generator, GeneratorElement::MicroAmp};
constexpr GestureElement kLofi{ElementType::Generator, GeneratorElement::Lofi};
constexpr GestureElement kBandpass{ElementType::Generator, GeneratorElement::Bandpass};
constexpr GestureElement kDelay{ElementType::Generator, GeneratorElement::Delay};

// The factor turns hundredths of a semitone into semitones, so 150 reads as 1.5 st.
constexpr Scale kSemitones{.unit = "st", .decimals = 1, .factor = 0.01f};

// One effect of the generator: its switch, the sliders that the switch governs and, for some, a
// strip that links left and right.
struct Module
{
    const char* name;
    GestureParamAddress onSwitch;
    // Only a view of the rows, so it must point to an array that lives as long as the table, as
    // the constants below do.
    std::span<const Sweep> sweeps;
    // Null for a module without a link strip; lockParam then has no meaning.
    const char* lockViewName = nullptr;
    uint32_t lockParam = 0;
};

struct Choice
{
    const char* name;
    const char* label;
    // A choice parameter of the noise element, to which CreateComboBoxes binds each of these
    // boxes.
    uint32_t param;
};

// These two names serve both as the sliders' names in kDelaySweeps and as the search keys in
// SetUpDelayTime, so they are written only once.
constexpr const char* kLeftDelayTimeName = "Noise Left Delay Time Slider";
constexpr const char* kRightDelayTimeName = "Noise Right Delay Time Slider";

// clang-format off
constexpr Sweep kGainSweep =
    {"Noise Slider", "Generator_GeneratorGain", Style::GeneratorNormal,
     SweepBinding::FromStart(kNoise, NoiseParam::LevelStart, NoiseParam::LevelLock), kDecibels};

constexpr Sweep kGateSweeps[] = {
    {"Noise MicroAmp Amount Slider", "Generator_ZevizevGateSend", Style::GeneratorModule,
     SweepBinding::FromStart(kGate, SweepParam::Start, SweepParam::Lock), kPercent}};

// Pitch has no element of its own: its values and its switch, PitchActive, belong to the noise
// element.
constexpr Sweep kPitchSweeps[] = {
    {"Noise Pitch Slider", "Generator_Pitch", Style::GeneratorModule,
     SweepBinding::FromStart(kNoise, NoiseParam::PitchStart, NoiseParam::PitchLock), kSemitones}};

constexpr Sweep kLofiSweeps[] = {
    {"Noise Lofi Slider", "Generator_Lo-fi", Style::GeneratorModule,
     SweepBinding::FromStart(kLofi, SweepParam::Start, SweepParam::Lock), kHertz}};

constexpr Sweep kBandpassSweeps[] = {
    {"Noise Bandpass Left Cutoff Slider", "Generator_LeftCutoffFrequency", Style::GeneratorNormal,
     SweepBinding::FromStart(kBandpass, BandpassParam::LeftCutoffStart, BandpassParam::LeftCutoffLock), kHertz},
    {"Noise Bandpass Right Cutoff Slider", "Generator_RightCutoffFrequency", Style::GeneratorNormal,
     SweepBinding::FromStart(kBandpass, BandpassParam::RightCutoffStart, BandpassParam::RightCutoffLock), kHertz},
    {"Noise Bandpass Left Resonance Slider", "Generator_ResonanceLeft", Style::GeneratorNormal,
     SweepBinding::FromStart(kBandpass, BandpassParam::LeftQStart, BandpassParam::LeftQLock), {}},
    {"Noise Bandpass Right Resonance Slider", "Generator_ResonanceRight", Style::GeneratorNormal,
     SweepBinding::FromStart(kBandpass, BandpassParam::RightQStart, BandpassParam::RightQLock), {}}};

// The two delay times bind only a curve and a lock here. Their ends are choices from a list, not
// plain values, and are handled through kLeftDelayTime and kRightDelayTime.
constexpr Sweep kDelaySweeps[] = {
    {kLeftDelayTimeName, "DelayTimeLeft", Style::GeneratorNormal,
     {.element = kDelay, .curve = DelayParam::LeftTimeAlpha, .lock = DelayParam::LeftTimeLock}, {}},
    {kRightDelayTimeName, "DelayTimeRight", Style::GeneratorNormal,
     {.element = kDelay, .curve = DelayParam::RightTimeAlpha, .lock = DelayParam::RightTimeLock}, {}},
    {"Noise Delay Feedback Slider", "Feedback", Style::GeneratorNormal,
     SweepBinding::FromStart(kDelay, DelayParam::LeftFeedbackStart, DelayParam::FeedbackLock), kPercent},
    {"Delay Balance Slider", "DryWet", Style::GeneratorNormal,
     SweepBinding::FromStart(kDelay, DelayParam::LeftBalanceStart, DelayParam::BalanceLock), kPercent}};
// clang-format on

constexpr Module kModules[] = {
    {"Noise MicroAmp View", kGate.Bool(SweepParam::Active), kGateSweeps},
    {"Noise Pitch View", kNoise.Bool(NoiseParam::PitchActive), kPitchSweeps},
    {"Noise Lofi View", kLofi.Bool(SweepParam::Active), kLofiSweeps},
    {"Noise Bandpass View", kBandpass.Bool(BandpassParam::Active), kBandpassSweeps, "Bandpass LockView",
     BandpassParam::LeftRightLock},
    {"Noise Delay View", kDelay.Bool(DelayParam::Active), kDelaySweeps, "Delay LockView", DelayParam::LeftRightLock},
};

/// Lowest first: the frame of an open list must cover the boxes that it reaches.
constexpr Choice kChoices[] = {
    {"Noise Release Mode Combo Box", "RELEASE MODE", NoiseParam::ReleaseMode},
    {"Noise Table Combo", "Noise Table", NoiseParam::Table},
    {"Noise End Measure Combo", "END AT MEASURE", NoiseParam::EndMeasure},
    {"Noise End Beat Combo", "END ON BEAT", NoiseParam::EndBeat},
    {"Noise Grid Combo Box", "GRID", NoiseParam::Grid},
};

// Joins the start and end parameters of one side, so that both ends are read and written as a
// single range.
constexpr ChoiceRange kLeftDelayTime{kDelay.Choice(DelayParam::LeftTimeStart), kDelay.Choice(DelayParam::LeftTimeEnd)};
constexpr ChoiceRange kRightDelayTime{kDelay.Choice(DelayParam::RightTimeStart),
                                      kDelay.Choice(DelayParam::RightTimeEnd)};

// Fills the boxes whose entries come from elsewhere than the parameter's own value names, which
// the default case uses.
void AddItems(FractavoComboBox& comboBox, uint32_t uParam)
{
    switch (uParam)
    {
    case NoiseParam::Table:
        // The entries follow the order of the samples, so an entry's index is the number of its
        // sound.
        for (uint32_t uSound = 0; uSound < Model::Fractavo::NoiseSampleCount(); ++uSound)
            comboBox.AddItem(Model::Fractavo::NoiseSampleName(uSound));
        break;
    case NoiseParam::EndBeat:
        // Beats are shown from 1 but indexed from 0: in a bar of four, the entry "4" has index 3.
        for (uint32_t uBeat = 1; uBeat <= DSP::Fractavo::kBeatsPerBar; ++uBeat)
            comboBox.AddItem(String::Number(uBeat));
        break;
    default:
        comboBox.AddValueNames();
    }
}

} // namespace

NoiseControls::NoiseControls(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel)
    : Window(pFrame, pParent, strName),
      m_pModel(pModel),
      m_gestures(*pModel->GetGestureManager()),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/GeneratorBackground.png"))
{
    // Made first, so that the borders lie beneath the controls that follow.
    new Bitmap(pFrame, this, "Bandpass Border", String("UI/png/Noise/Noise_Border_Bandpass.png"));
    new Bitmap(pFrame, this, "Delay Border", String("UI/png/Noise/Noise_Border_Delay.png"));
    // The gain belongs to no module, so it is made on its own and no switch ever disables it.
    CreateSweep(this, pModel, kGainSweep);
    CreateModules();
    // Comes after the sliders, so that an open list lies over them.
    CreateComboBoxes();

    // Must follow CreateModules, which makes the sliders that are looked up here by name.
    m_pLeftDelayTime = SetUpDelayTime(kLeftDelayTimeName, "1slotLeftDelayTimeRangeChanged(const uint_range&)",
                                      "1slotFlipLeftDelayTimeRange()");
    m_pRightDelayTime = SetUpDelayTime(kRightDelayTimeName, "1slotRightDelayTimeRangeChanged(const uint_range&)",
                                       "1slotFlipRightDelayTimeRange()");

    Connect(&m_gestures, "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    // The parameter types in both strings must match the declarations, because the connection is
    // made by text.
    Connect(&m_gestures,
            "2sigEnableParameterChanged(DSP::Fractavo::ElementType,uint,DSP::ElementParamInfo::Type,uint,float)", this,
            "1slotEnableParameterChanged(DSP::Fractavo::ElementType,uint,DSP::ElementParamInfo::Type,uint,float)");

    Resize(*this, DIBits::SizeOf(m_pBackground));
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("NoiseControls");
    LoadLayout();
    // Comes last, since it uses the two delay time sliders, the lists of controls and their
    // connections to the gesture.
    RefreshFromCurrentGesture();
}

void NoiseControls::CreateModules()
{
    for (const Module& module : kModules)
    {
        new EffectView(GetFrame(), this, module.name, Skin::Generator, m_pModel, module.onSwitch);
        // The sliders of a module share its switch, and each is noted with it so that
        // UpdateEnabledStates can reach it.
        for (const Sweep& sweep : module.sweeps)
            m_switchedControls.push_back({CreateSweep(this, m_pModel, sweep), module.onSwitch});

        if (module.lockViewName)
        {
            // The link parameter is looked up in the same element as the module's switch, so
            // lockParam must be one of that element's parameters.
            m_lockViews.push_back(new LockView(GetFrame(), this, module.lockViewName, LockView::Style::Generator,
                                               m_pModel, ElementType::Generator, module.onSwitch.element,
                                               module.lockParam));
            // The strip is switched along with its sliders, and so goes dark when the module is
            // off.
            m_switchedControls.push_back({m_lockViews.back(), module.onSwitch});
        }
    }
}

void NoiseControls::CreateComboBoxes()
{
    for (const Choice& choice : kChoices)
    {
        // The boxes are made in table order, which decides which one lies on top.
        m_comboBoxes.push_back(new FractavoComboBox(GetFrame(), this, choice.name, choice.label,
                                                    FractavoComboBox::Style::Generator, m_pModel,
                                                    kNoise.Choice(choice.param)));
        AddItems(*m_comboBoxes.back(), choice.param);
    }
}

DoubleSlider* NoiseControls::SetUpDelayTime(const char* pszGroup, const char* pszChangeSlot, const char* pszFlipSlot)
{
    // Neither the search nor the cast is checked: the name must be that of a slider group already
    // made on this panel.
    auto* pGroup = static_cast<DoubleSliderGroup*>(FindChild(pszGroup));
    DoubleSlider* pSlider = pGroup->GetDoubleSlider();
    // The choices must be in place before the first refresh, because SetValues then selects a
    // range among them.
    pSlider->SetItems(Model::Fractavo::GetZevizevLengthChoices());
    ConnectRangeEdits(pGroup, pszChangeSlot, pszFlipSlot);
    return pSlider;
}

void NoiseControls::slotLeftDelayTimeRangeChanged(const uint_range& range)
{
    // Writes both ends to the gesture manager; the slider itself is not touched here.
    kLeftDelayTime.Set(m_gestures, range);
}

void NoiseControls::slotFlipLeftDelayTimeRange()
{
    kLeftDelayTime.Flip(m_gestures);
}

void NoiseControls::slotRightDelayTimeRangeChanged(const uint_range& range)
{
    kRightDelayTime.Set(m_gestures, range);
}

void NoiseControls::slotFlipRightDelayTimeRange()
{
    kRightDelayTime.Flip(m_gestures);
}

void NoiseControls::slotCurrentGestureChanged(uint)
{
    RefreshFromCurrentGesture();
}

void NoiseControls::slotEnableParameterChanged(ElementType, uint, DSP::ElementParamInfo::Type, uint, float)
{
    // One switch has changed, but the whole panel is refreshed, so the arguments are not needed.
    RefreshFromCurrentGesture();
}

// Brings the controls into line with the gesture manager's present state. It only reads the
// gesture, so it may be called at any time once the constructor has made the controls.
void NoiseControls::RefreshFromCurrentGesture()
{
    for (FractavoComboBox* pComboBox : m_comboBoxes)
        pComboBox->Refresh();
    for (LockView* pLockView : m_lockViews)
        pLockView->Refresh();
    UpdateDelayTimeSliders();
    UpdateEnabledStates();
}

void NoiseControls::UpdateDelayTimeSliders()
{
    // Set by hand from the start and end choices, because the sweep bindings of these sliders
    // carry only the curve and the lock.
    m_pLeftDelayTime->SetValues(kLeftDelayTime.Get(m_gestures));
    m_pRightDelayTime->SetValues(kRightDelayTime.Get(m_gestures));
}

void NoiseControls::UpdateEnabledStates()
{
    // Switches are stored as floats, so anything above 0 counts as on. The EffectView of a module
    // is not in this list: it holds the switch and must stay usable while the module is off.
    for (const auto& [pControl, moduleSwitch] : m_switchedControls)
        pControl->SetEnabled(m_gestures.GetGestureParam(moduleSwitch) > 0.0f);
}

void NoiseControls::Paint(DrawContext& dc)
{
    // Drawn before Window::Paint, so that the background stays behind the rest.
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

} // namespace UI
