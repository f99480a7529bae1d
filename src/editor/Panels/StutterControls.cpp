/*
 * Creates the stutter gesture's controls as children of the view and groups them into modules,
 * each with a head that switches it on or off. The constructor makes the shared settings first;
 * then every BeginModule opens a module, and the Add and Adopt calls after it fill that module.
 * Controls are also entered in separate lists according to how they are brought up to date.
 * Refresh walks those lists to load the current gesture's values, then lights or dims each module
 * by its head. The pointers held here are for access only, as the view owns the windows.
 */
#include "editor/Panels/StutterControls.h"

#include "DSP/Fractavo/Gesture/NoteValueChoices.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Buttons/EffectView.h"
#include "editor/Controls/Buttons/FractavoCheckBox.h"
#include "editor/Controls/Buttons/NoteMatrix.h"
#include "editor/Controls/Decor/ControlPlacemat.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Controls/Sliders/SingleSlider.h"
#include "editor/Controls/Sliders/SingleSliderGroup.h"
#include "editor/Panels/PositionView.h"
#include "editor/Panels/PositionViewContainer.h"

namespace UI
{

using namespace DSP::Fractavo;

namespace
{

// Each constant names one element of the stutter gesture. Its Bool, Choice and Float calls build
// the full address of a parameter in that element.
constexpr GestureElement kProcessor{ElementType::Stutter, StutterElement::GestureProcessor};
constexpr GestureElement kGate{ElementType::Stutter, StutterElement::MicroAmp};
constexpr GestureElement kJumpPan{ElementType::Stutter, StutterElement::JumpPan};
constexpr GestureElement kDelay{ElementType::Stutter, StutterElement::Delay};
constexpr GestureElement kBandpass{ElementType::Stutter, StutterElement::Bandpass};
constexpr GestureElement kPosition{ElementType::Stutter, StutterElement::Position};
constexpr GestureElement kLowpass{ElementType::Stutter, StutterElement::Lowpass};
constexpr GestureElement kHighpass{ElementType::Stutter, StutterElement::Highpass};
constexpr GestureElement kDry{ElementType::Stutter, StutterElement::Dry};
constexpr GestureElement kLofi{ElementType::Stutter, StutterElement::Lofi};
constexpr GestureElement kCrusher{ElementType::Stutter, StutterElement::Crusher};
constexpr GestureElement kAmp{ElementType::Stutter, StutterElement::AmpEnvelope};

// Has no unit, so CreateSweep changes only the track and leaves the readout format alone.
constexpr Scale kLogarithmic{.bLogarithmic = true};
// Applied in both directions, so the grid range sliders run from -16 to 16.
constexpr int kGridRangeSteps = 16;

// One row of the tables below. The name is also the key by which Adopt finds the finished control,
// so renaming a row means renaming it there too.
struct Setting
{
    const char* name;
    const char* label;
    GestureParamAddress address;
};

constexpr Setting kSelectors[] = {
    {"Gesture Length Combo Box", "GESTURE LENGTH", kProcessor.Choice(GestureParam::GestureLength)},
    {"Release Mode Combo Box", "RELEASE MODE", kProcessor.Choice(GestureParam::ReleaseMode)},
    {"Grid Combo Box", "GRID", kProcessor.Choice(GestureParam::Grid)},
    {"Step Mode Combo Box", "MODE", kProcessor.Choice(GestureParam::StepMode)},
    {"Movement Mode Combo Box", "MOVEMENT MODE", kPosition.Choice(PositionParam::MovementMode)},
    {"Position Grid Size Combo Box", "GRID SIZE", kPosition.Choice(PositionParam::GridSize)},
};

constexpr Setting kReverseSwitches[] = {
    {"Position Reverse Left", "REVERSE LEFT", kPosition.Bool(PositionParam::ReverseLeft)},
    {"Position Reverse Right", "REVERSE RIGHT", kPosition.Bool(PositionParam::ReverseRight)},
};

// The window name, then the part of the label's file name that ControlLabel fills in: "Mode" loads
// Label_Control_Mode.png.
constexpr std::pair<const char*, const char*> kPlacemats[] = {
    {"Quantize Mode Placemat", "Mode"},
    {"Buffer Mode Placemat", "MovementMode"},
    {"Buffer Grid Placemat", "GridSize"},
};

constexpr auto FromStart = SweepBinding::FromStart;

/// For the elements that sweep one setting and have no other.
constexpr SweepBinding OnlySweepOf(GestureElement element)
{
    return FromStart(element, SweepParam::Start, SweepParam::Lock);
}

// Item i is the note value of step time i, so a slider index and the stored choice are the same
// number. The loop must keep that order.
std::vector<ZevizevLength> StepTimes()
{
    std::vector<ZevizevLength> times;
    times.reserve(StepTime::Count);
    for (uint32_t uTime = 0; uTime < StepTime::Count; ++uTime)
        times.emplace_back(StepTimeToNoteValue(uTime));
    return times;
}

} // namespace

// These ranges are static because m_choiceSliders keeps their addresses, and the view's slots use
// the same objects to write the edits.
const ChoiceRange StutterControls::kStepTime{kProcessor.Choice(GestureParam::StepTimeStart),
                                             kProcessor.Choice(GestureParam::StepTimeEnd)};
const ChoiceRange StutterControls::kLeftDelayTime{kDelay.Choice(DelayParam::LeftTimeStart),
                                                  kDelay.Choice(DelayParam::LeftTimeEnd)};
const ChoiceRange StutterControls::kRightDelayTime{kDelay.Choice(DelayParam::RightTimeStart),
                                                   kDelay.Choice(DelayParam::RightTimeEnd)};

// CreateSettings has to run first, because later steps look up its selectors, switches and
// placemats by name. No values are loaded here: the length slider, for one, has no items until
// UpdateZevizevLengthControls or Refresh is called.
StutterControls::StutterControls(Window& view, Model::Fractavo& model)
    : m_view(view), m_model(model), m_gestures(*model.GetGestureManager())
{
    CreateSettings();
    CreateRepeatModules();
    CreateDelayModules();
    CreatePositionModule();
    CreateSoundModules();
}

void StutterControls::CreateSettings()
{
    Frame* pFrame = m_view.GetFrame();
    // Made before the selectors, so that they lie beneath them.
    for (const auto& [name, label] : kPlacemats)
        new ControlPlacemat(pFrame, &m_view, name, ControlPlacemat::Style::Gray, ControlLabel(label));

    m_pNoteMatrix = new NoteMatrix(pFrame, &m_view, "Note Matrix", &m_model);
    for (const auto& [name, label, address] : kSelectors)
    {
        auto* pSelector =
            new FractavoComboBox(pFrame, &m_view, name, label, FractavoComboBox::Style::Stutter, &m_model, address);
        pSelector->AddValueNames();
        // Entered for Refresh only. A selector follows a module's switch only if that module
        // adopts it later.
        m_boundControls.push_back(pSelector);
    }
    for (const auto& [name, label, address] : kReverseSwitches)
        m_boundControls.push_back(new FractavoCheckBox(pFrame, &m_view, name, Skin::Stutter, label, &m_model, address,
                                                       ControlLabel("Reverse")));
}

void StutterControls::CreateRepeatModules()
{
    BeginModule("Zevizev View", "Zevizev", kProcessor.Bool(GestureParam::ZevizevActive));
    // The binding names a curve and a lock but no start parameter. The slider works on list
    // indexes here, so its range is written by the two slots connected below.
    auto* pLengths = AddSweep(
        "Zevizev Length Slider", "ZevizevLength",
        {.element = kProcessor, .curve = GestureParam::ZevizevLengthAlpha, .lock = GestureParam::ZevizevLengthLock});
    ConnectRangeEdits(pLengths, "1slotZevizevRangeChanged(const uint_range&)", "1slotFlipZevizevRange()");
    // Kept apart from m_choiceSliders because its items come from the gesture's own length list
    // and have to be replaced along with the values.
    m_pZevizevLengthSlider = pLengths->GetDoubleSlider();

    BeginModule("Quantize View", "Quantize", kProcessor.Bool(GestureParam::StepActive));
    auto* pSteps =
        AddSweep("Quantize Slider", "StepTime",
                 {.element = kProcessor, .curve = GestureParam::StepTimeAlpha, .lock = GestureParam::StepTimeLock});
    // The step times are the same for every gesture, so the items are set once and Refresh only
    // moves the handles.
    AddChoiceSweep(pSteps, kStepTime, StepTimes());
    ConnectRangeEdits(pSteps, "1slotQuantizeRangeChanged(const uint_range&)", "1slotFlipQuantizeRange()");
    // Both were made by CreateSettings. Adopting them lets the Quantize switch enable and disable
    // them.
    Adopt({"Step Mode Combo Box", "Quantize Mode Placemat"});

    BeginModule("Gate Width View", "GateWidth", kGate.Bool(MicroAmpParam::Active));
    // The percent scale multiplies by 100 for display only: a stored 0.25 reads 25.00 with the
    // percent sign.
    AddSweep("MicroAmp Double Slider", "WidthPercentage", FromStart(kGate, MicroAmpParam::Start, MicroAmpParam::Lock),
             kPercent);
    AddSingleSlider("MicroAmp Tail Slider", "Tail", kGate.Float(MicroAmpParam::Tail));

    BeginModule("Jump Pan View", "JumpPan", kJumpPan.Bool(JumpPanParam::Active));
    AddSweep("Jump Pan Width Slider", "WidthPercentage",
             FromStart(kJumpPan, JumpPanParam::WidthStart, JumpPanParam::Lock), kPercent);
    Readout* pPan = AddSingleSlider("Jump Pan Pan", "Pan", kJumpPan.Float(JumpPanParam::Pan));
    pPan->SetFormat({.decimals = 1u});
    // The parameter runs from 0 to 1 but reads as -1 to 1, always with its sign: 0.25 shows as
    // -0.5 and 0.75 as +0.5. The stored value is not changed.
    pPan->SetMapping(Readout::Mapping{.input = {0.0f, 1.0f}, .output = {-1.0f, 1.0f}}, Readout::Sign::Always);
}

void StutterControls::CreateDelayModules()
{
    // One list serves both delay times. The stored choice is an index into it, so both sliders
    // must keep its order.
    const std::vector<ZevizevLength> times = Model::Fractavo::GetZevizevLengthChoices();

    BeginModule("Delay View", "StereoDelay", kDelay.Bool(DelayParam::Active));
    auto* pLeft = AddSweep("Left Delay Time Slider", "DelayTimeLeft",
                           {.element = kDelay, .curve = DelayParam::LeftTimeAlpha, .lock = DelayParam::LeftTimeLock});
    AddChoiceSweep(pLeft, kLeftDelayTime, times);
    ConnectRangeEdits(pLeft, "1slotLeftDelayTimeRangeChanged(const uint_range&)", "1slotFlipLeftDelayTimeRange()");
    auto* pRight =
        AddSweep("Right Delay Time Slider", "DelayTimeRight",
                 {.element = kDelay, .curve = DelayParam::RightTimeAlpha, .lock = DelayParam::RightTimeLock});
    AddChoiceSweep(pRight, kRightDelayTime, times);
    ConnectRangeEdits(pRight, "1slotRightDelayTimeRangeChanged(const uint_range&)", "1slotFlipRightDelayTimeRange()");
    AddSweep("Delay Feedback Slider", "Feedback",
             FromStart(kDelay, DelayParam::LeftFeedbackStart, DelayParam::FeedbackLock), kPercent);
    AddSweep("Delay Balance Slider", "DryWet", FromStart(kDelay, DelayParam::LeftBalanceStart, DelayParam::BalanceLock),
             kPercent);
    AddLockView("Delay LockView", LockView::Style::Small, kDelay.Bool(DelayParam::LeftRightLock));

    BeginModule("Delay Bandpass View", "DelayBand-Pass", kBandpass.Bool(BandpassParam::Active));
    AddLockView("Delay Bandpass LockView", LockView::Style::DelayBandpass,
                kBandpass.Bool(BandpassParam::LeftRightLock));
    AddSweep("Bandpass Left Cutoff Slider", "LeftCutoffFrequency",
             FromStart(kBandpass, BandpassParam::LeftCutoffStart, BandpassParam::LeftCutoffLock), kHertz);
    AddSweep("Bandpass Right Cutoff Slider", "RightCutoffFrequency",
             FromStart(kBandpass, BandpassParam::RightCutoffStart, BandpassParam::RightCutoffLock), kHertz);
    AddSweep("Bandpass Left Resonance Slider", "ResonanceLeft",
             FromStart(kBandpass, BandpassParam::LeftQStart, BandpassParam::LeftQLock));
    AddSweep("Bandpass Right Resonance Slider", "ResonanceRight",
             FromStart(kBandpass, BandpassParam::RightQStart, BandpassParam::RightQLock));
}

void StutterControls::CreatePositionModule()
{
    using namespace PositionParam;

    BeginModule("Position View", "BufferPosition", kPosition.Bool(Active));
    // These six controls exist since CreateSettings and join the module here, so they go dim with
    // the rest of it.
    Adopt({"Movement Mode Combo Box", "Position Grid Size Combo Box", "Position Reverse Left", "Position Reverse Right",
           "Buffer Mode Placemat", "Buffer Grid Placemat"});

    // These four edit what presets store but the engine does not read.
    for (auto* pGroup :
         {AddSweep("Left Position Slider", "MicroPositionLeft", FromStart(kPosition, LeftStart, MicroLeftLock)),
          AddSweep("Right Position Slider", "MicroPositionRight", FromStart(kPosition, RightStart, MicroRightLock))})
    {
        pGroup->UseRightTab();
        // Hidden, yet still part of the module, so the switch goes on setting their enabled state.
        pGroup->Hide();
    }
    for (auto* pGroup :
         {AddSweep("Grid Range Left Slider", "GridRangeLeft", FromStart(kPosition, StartPositionLeft, GridLeftLock)),
          AddSweep("Grid Range Right Slider", "GridRangeRight",
                   FromStart(kPosition, StartPositionRight, GridRightLock))})
    {
        // Sets the slider to whole steps on both sides of zero.
        pGroup->GetDoubleSlider()->SetIntRange(-kGridRangeSteps, kGridRangeSteps);
        pGroup->Hide();
    }

    AddLockView("Position LockView", LockView::Style::Large, kPosition.Bool(LeftRightLock));
    for (auto* pGroup : {AddSweep("Left Normalized Position Slider", "MicroPositionLeft",
                                  FromStart(kPosition, NormalizedLeftStart, NormalizedLeftLock)),
                         AddSweep("Right Normalized Position Slider", "MicroPositionLeft",
                                  FromStart(kPosition, NormalizedRightStart, NormalizedRightLock))})
    {
        pGroup->UseRightTab();
        pGroup->ShowCurve(true);
    }

    // The pair type is spelled out only for the first entry, which fixes the element type of the
    // list; the second entry converts to it.
    for (const auto& [side, binding] :
         {std::pair{"Left", PositionView::kLeftSide}, {"Right", PositionView::kRightSide}})
    {
        // The view starts as a child of the editor view, and the container made below takes it
        // over. It is remembered here so that Refresh can reach it.
        m_positionViews.push_back(new PositionView(m_view.GetFrame(), &m_view, "Position View", &m_model, binding));
        // The side replaces %1, so the left view gets Label_LeftBuffer.png.
        const Image pLabel = PNG::LoadResourceBitmap(String("UI/png/Labels/Label_%1Buffer.png").Arg(side));
        // Only the container joins the module, since it hands its enabled state down to the
        // position view.
        m_modules.back().controls.push_back(new PositionViewContainer(m_view.GetFrame(), &m_view,
                                                                      String("%1 Position View Container").Arg(side),
                                                                      m_positionViews.back(), pLabel));
    }
}

// Each of these modules consists of a head and one or two sweeps. The sweeps write through their
// own bindings, so no slots are connected here.
void StutterControls::CreateSoundModules()
{
    BeginModule("Lowpass View", "Low-Pass", kLowpass.Bool(FilterParam::Active));
    AddSweep("Lowpass Cutoff Double Slider", "CutoffFrequency",
             FromStart(kLowpass, FilterParam::CutoffStart, FilterParam::CutoffLock), kHertz);
    AddSweep("Lowpass Q Double Slider", "Resonance", FromStart(kLowpass, FilterParam::QStart, FilterParam::QLock),
             kLogarithmic);

    BeginModule("Highpass View", "High-Pass", kHighpass.Bool(FilterParam::Active));
    AddSweep("Highpass Cutoff Double Slider", "CutoffFrequency",
             FromStart(kHighpass, FilterParam::CutoffStart, FilterParam::CutoffLock), kHertz);
    AddSweep("Highpass Q Double Slider", "Resonance", FromStart(kHighpass, FilterParam::QStart, FilterParam::QLock),
             kLogarithmic);

    // It is the gesture processor that mixes the dry signal in, so the switch is its own.
    BeginModule("Dry View", "DryGain", kProcessor.Bool(GestureParam::DryActive));
    AddSweep("Dry Slider", "Level", OnlySweepOf(kDry), kDecibels);

    BeginModule("LoFi View", "Lo-Fi", kLofi.Bool(SweepParam::Active));
    AddSweep("Lofi Double Slider", "SampleRate", OnlySweepOf(kLofi), kHertz);

    BeginModule("Bit Reduction View", "BitReduction", kCrusher.Bool(SweepParam::Active));
    AddSweep("Crusher Slider", "BitDepth", OnlySweepOf(kCrusher));

    BeginModule("Amp View", "EffectGain", kAmp.Bool(SweepParam::Active));
    AddSweep("Amplitude Slider", "Level", OnlySweepOf(kAmp), kDecibels);
}

// Opens a module by appending it to m_modules. The Add and Adopt calls work on the last entry, so
// one of these calls must come before them; on an empty list, back() would be undefined. The title
// picks the image: "Gate" would load Label_Module_Gate.png.
void StutterControls::BeginModule(const char* name, const char* title, const GestureParamAddress& onSwitch)
{
    const Image pTitle = PNG::LoadResourceBitmap(String("UI/png/Labels/Label_Module_%1.png").Arg(title));
    m_modules.push_back(
        {.pHead = new EffectView(m_view.GetFrame(), &m_view, name, Skin::Stutter, &m_model, onSwitch, pTitle)});
}

// Puts controls made earlier under the current module's switch. Each name must be that of an
// existing child of the view, because UpdateModuleLights later uses the stored pointers without
// testing them. The controls keep their place in the refresh lists.
void StutterControls::Adopt(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_modules.back().controls.push_back(m_view.FindChild(name));
}

// Registers the group only for enabling and disabling. It enters no refresh list, unlike a single
// slider; a sweep over choices is added to one by AddChoiceSweep. The group is returned for
// further setup.
DoubleSliderGroup* StutterControls::AddSweep(const char* name, const char* label, const SweepBinding& binding,
                                             const Scale& scale)
{
    DoubleSliderGroup* pGroup =
        CreateSweep(&m_view, &m_model, {name, label, DoubleSliderGroup::Style::Zevizev, binding, scale});
    m_modules.back().controls.push_back(pGroup);
    return pGroup;
}

// Gives the slider its items and notes which two parameters hold its ends, so that Refresh can set
// them. Only the address of the range is stored, so a range passed here must outlive this object;
// a temporary would leave a dangling pointer.
void StutterControls::AddChoiceSweep(DoubleSliderGroup* pGroup, const ChoiceRange& range,
                                     const std::vector<ZevizevLength>& items)
{
    pGroup->GetDoubleSlider()->SetItems(items);
    m_choiceSliders.push_back({pGroup->GetDoubleSlider(), &range});
}

// Enters two different windows: the whole group follows the module's switch, while the slider
// inside it is what Refresh updates. The readout is returned so that the caller can change its
// format, as the pan control does.
Readout* StutterControls::AddSingleSlider(const char* name, const char* label, const GestureParamAddress& address)
{
    auto* pGroup = new SingleSliderGroup(m_view.GetFrame(), &m_view, name, ControlLabel(label), &m_model, address);
    m_modules.back().controls.push_back(pGroup);
    m_boundControls.push_back(pGroup->GetSlider());
    return pGroup->GetSlider()->GetValueReadout();
}

// Takes the address apart, since LockView wants its three parts one by one. The lock is listed
// twice, for Refresh and for the module's switch.
void StutterControls::AddLockView(const char* name, LockView::Style style, const GestureParamAddress& address)
{
    m_lockViews.push_back(new LockView(m_view.GetFrame(), &m_view, name, style, &m_model, address.elementType,
                                       address.element, address.param));
    m_modules.back().controls.push_back(m_lockViews.back());
}

// Loads the current gesture into the controls registered here. The module heads are in none of
// these lists, so the last step goes by the value that each head already holds.
void StutterControls::Refresh()
{
    UpdateZevizevLengthControls();
    // The values are indexes into the slider's items: parameters of 3 and 7 select the range from
    // item 3 to item 7.
    for (const auto& [pSlider, pRange] : m_choiceSliders)
        pSlider->SetValues(pRange->Get(m_gestures));
    for (FractavoParamControl* pControl : m_boundControls)
        pControl->Refresh();
    for (LockView* pLockView : m_lockViews)
        pLockView->Refresh();
    for (PositionView* pPositionView : m_positionViews)
        pPositionView->RefreshLocked();
    UpdateModuleLights();
}

// Rebuilds the items from the gesture's length list on each call, as the list's size and content
// can change. The range is taken from the list's own start and end index, not from gesture
// parameters.
void StutterControls::UpdateZevizevLengthControls()
{
    const XA_FV_LengthList& list = *m_gestures.GetLengthList();
    std::vector<ZevizevLength> items;
    items.reserve(list.GetCount());
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetItem(i));

    // The items go in before the values, because the values are positions among them. The other
    // way round, new indexes would meet the old list.
    m_pZevizevLengthSlider->SetItems(items);
    m_pZevizevLengthSlider->SetValues(
        {static_cast<float>(list.GetStartIndex()), static_cast<float>(list.GetEndIndex())});
}

// Only the controls are disabled, never the head itself, so a module that is off can still be
// switched on again.
void StutterControls::UpdateModuleLights()
{
    for (const auto& [pHead, controls] : m_modules)
    {
        // The switch is read as a number: 0 is off, and anything above it counts as on.
        const bool bOn = pHead->GetValue().Value() > 0.0f;
        pHead->SetLightOn(bOn);
        for (Window* pControl : controls)
            pControl->SetEnabled(bOn);
    }
}

} // namespace UI
