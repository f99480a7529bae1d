/*
 * Builds the settings panel and passes each choice straight on to the object that keeps it: the
 * MIDI monitor, the gesture manager or the updater. Clicks and selections arrive through
 * string-named slots. The MIDI slots write to the monitor and then call Refresh, which reads the
 * state back into the controls. A change of the learning state reported by the monitor ends in the
 * same Refresh, so captions and selections follow the model and not the click.
 */
#include "editor/Panels/SettingsView.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Text.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Updater.h"

namespace UI
{
namespace
{

using Model::MidiLearning;
namespace MidiControl = DSP::Fractavo::MidiControl;

/// An open combo box grows downwards, and is clipped to the view.
constexpr int kRoomForOpenLists = 200;

/// The picture without its shadow.
constexpr Rect kSolidArea{36, 365, 17, 226};

// The window name and the shown text of one fixed caption.
struct Label
{
    const char* name;
    const char* text;
};

constexpr Label kLabels[] = {
    {"Global Filter Label", "Global Filter MIDI Control"},
    {"Hijack Label", "Timeline Override MIDI Control"},
    {"Check For Updates Label", "Check For Updates:"},
    {"Global Filter Style Label", "Global Filter Style"},
};

// The position in this table is the interval's number, because the selected index is stored as it
// is. The order must therefore match the updater's own numbering. A missing entry would compile
// and leave a null name.
constexpr const char* kIntervalNames[Updater::IntervalCount] = {"Never", "Daily", "Weekly", "Monthly"};
// Indexed by the style's number in the same way, both when a style is shown and when one is set.
constexpr const char* kStyleNames[DSP::Fractavo::GlobalFilterStyle::Count] = {"Aggressive", "Gentle"};

constexpr const char* kLearnCaption = "Learn";
constexpr const char* kWaitingCaption = "Waiting...";

} // namespace

SettingsView::SettingsView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel)
    : Window(pFrame, pParent, strName),
      m_pModel(pModel),
      m_pMidiMonitor(pModel->GetMidiMonitor()),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/Settings/Settings_Background.png"))
{
    const Size picture = DIBits::SizeOf(m_pBackground);
    // The window is taller than its picture by the room for open lists: a picture 300 high gives a
    // window 500 high.
    Resize(*this, {picture.m_xWidth, picture.m_yHeight + kRoomForOpenLists});

    for (const Label& label : kLabels)
        new Text(pFrame, this, label.name, label.text, {.m_role = DesignRole::Compound, .m_color = kWhite});
    m_pGlobalFilterButton = CreateButton("Global Filter Button", kLearnCaption, "1slotLearnGlobalFilterClicked()");
    m_pHijackButton = CreateButton("Hijack Button", kLearnCaption, "1slotLearnHijackClicked()");
    CreateButton("Check For Updates Button", "Check Now", "1slotCheckForUpdatesClicked()");
    CreateComboBoxes();

    // Connected only after the buttons and boxes exist, since the slot leads to Refresh, which
    // uses their pointers without testing them.
    Connect(m_pMidiMonitor, "2sigMidiLearningChanged(Model::MidiLearning)", this,
            "1slotMidiLearningChanged(Model::MidiLearning)");
    Refresh();

    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("SettingsView");
    LoadLayout();
}

// From the bottom up, so that the frame of an open list covers the boxes below it.
void SettingsView::CreateComboBoxes()
{
    // This box needs no member: its selection is set once, here, and Refresh leaves it alone.
    FractavoComboBox* pInterval =
        CreateComboBox("Check For Updates ComboBox", "1slotUpdateFrequencyItemSelected(uint)");
    for (const char* pszName : kIntervalNames)
        pInterval->AddItem(pszName);
    pInterval->SetSelectedItem(Updater::GetInterval());

    m_pStyleComboBox = CreateComboBox("Global Filter Style ComboBox", "1slotGlobalFilterStyleSelected(uint)");
    for (const char* pszName : kStyleNames)
        m_pStyleComboBox->AddItem(pszName);

    m_pHijackComboBox = CreateComboBox("Hijack ComboBox", "1slotHijackItemSelected(uint)");
    FillLearnableCombo(m_pHijackComboBox);

    m_pGlobalFilterComboBox = CreateComboBox("Global Filter ComboBox", "1slotGlobalFilterItemSelected(uint)");
    FillLearnableCombo(m_pGlobalFilterComboBox);
}

// The gesture parameter address that the stutter selectors pass is left empty here. The choice
// reaches its owner through pszSlot instead.
FractavoComboBox* SettingsView::CreateComboBox(const char* pszName, const char* pszSlot)
{
    auto* pComboBox =
        new FractavoComboBox(GetFrame(), this, pszName, "", FractavoComboBox::Style::Stutter, m_pModel, {});
    Connect(pComboBox, "2sigUserItemSelected(uint)", this, pszSlot);
    return pComboBox;
}

FractavoPushButton* SettingsView::CreateButton(const char* pszName, const char* pszCaption, const char* pszSlot)
{
    auto* pButton = new FractavoPushButton(GetFrame(), this, pszName, FractavoPushButton::Style::Gray, pszCaption);
    Connect(pButton, "2sigClicked()", this, pszSlot);
    return pButton;
}

// Adds the entries in the monitor's own order, so an index in the box is also the index that
// AssignmentListIndex returns and SetAssignmentFromList takes. Sorting or filtering here would
// break that match.
void SettingsView::FillLearnableCombo(FractavoComboBox* pComboBox) const
{
    for (uint32_t uEntry = 0; uEntry < m_pMidiMonitor->GetLearnableCount(); ++uEntry)
        pComboBox->AddItem(m_pMidiMonitor->GetLearnableEntry(uEntry).Value().name);
}

// Reads everything afresh, so it can be called at any time once the constructor has made the
// controls.
void SettingsView::Refresh()
{
    const MidiLearning learning = m_pMidiMonitor->GetLearning();
    // The learning state is a single value, so at most one of the two buttons shows the waiting
    // caption.
    m_pGlobalFilterButton->SetText(learning == MidiLearning::GlobalFilter ? kWaitingCaption : kLearnCaption);
    m_pHijackButton->SetText(learning == MidiLearning::TimelineOverride ? kWaitingCaption : kLearnCaption);

    m_pGlobalFilterComboBox->SetSelectedItem(m_pMidiMonitor->AssignmentListIndex(MidiControl::GlobalFilter));
    m_pHijackComboBox->SetSelectedItem(m_pMidiMonitor->AssignmentListIndex(MidiControl::ProgressOverride));
    m_pStyleComboBox->SetSelectedItem(m_pModel->GetGestureManager()->GetGlobalFilterStyle());
}

// A click on the button that is already learning switches learning off. With GlobalFilter active,
// a click on the other button goes straight to TimelineOverride without passing through Off. The
// captions are left to slotMidiLearningChanged.
void SettingsView::ToggleLearning(MidiLearning learning)
{
    m_pMidiMonitor->SetLearning(m_pMidiMonitor->GetLearning() == learning ? MidiLearning::Off : learning);
}

void SettingsView::slotMidiLearningChanged(MidiLearning)
{
    Refresh();
}

void SettingsView::slotGlobalFilterItemSelected(uint iItem)
{
    m_pMidiMonitor->SetAssignmentFromList(MidiControl::GlobalFilter, iItem);
    // Both boxes are read back after the write, so they show what the monitor now holds, even if
    // the new assignment affected the other one.
    Refresh();
}

void SettingsView::slotHijackItemSelected(uint iItem)
{
    m_pMidiMonitor->SetAssignmentFromList(MidiControl::ProgressOverride, iItem);
    Refresh();
}

void SettingsView::StoreUpdateInterval(uint32_t uInterval)
{
    Updater::StoreInterval(uInterval);
}

void SettingsView::slotGlobalFilterStyleSelected(uint iStyle)
{
    m_pModel->GetGestureManager()->SetGlobalFilterStyle(iStyle);
}

void SettingsView::LaunchUpdater()
{
    Updater().CheckNow();
}

void SettingsView::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

// The test uses the solid area and not the window's bounds, because the window also spans the
// shadow and the extra room for open lists.
bool SettingsView::OnMouseDown(const Point& pos, uint32_t)
{
    return kSolidArea.Contains(pos);
}

} // namespace UI
