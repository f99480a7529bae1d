/*
 * Builds the editor's main view and keeps it in step with the model. The constructor creates and
 * stacks the controls, connects the signals and then restores what was open. User actions arrive
 * in slots that write to the model or open a panel; a change of the current gesture leads to
 * RefreshFromCurrentGesture, which reloads the controls. ShowSideOf shows or hides the generator
 * panel by the gesture's type. The preset manager lives in a host window of its own, whose open
 * state is kept in the preferences.
 */
#include "editor/FractavoView.h"

#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBufferList.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "Model/MidiMonitor.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/MessageBox.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Widgets/Bitmap.h"
#include "Util/Files/Path.h"
#include "Util/System/Preferences.h"
#include "editor/Controls/Buttons/FractavoOnOffButton.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/Controls/Buttons/NoteMatrix.h"
#include "editor/Controls/ColourScheme.h"
#include "editor/Controls/NoteName.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Controls/Selectors/FractavoGestureComboBoxPopup.h"
#include "editor/Panels/AboutPanel.h"
#include "editor/Panels/GestureTypeSelector.h"
#include "editor/Panels/GlobalFilterControl.h"
#include "editor/Panels/IntroductionView.h"
#include "editor/Panels/NoiseControls.h"
#include "editor/Panels/SettingsView.h"
#include "editor/Presets/PresetManagerView.h"
#include "editor/Presets/SavePresetPrompt.h"

namespace UI
{

namespace
{

// Saved preferences are found under these exact strings, so a change in spelling would lose what
// users have stored.
constexpr const char* kSuppressIntroductionKey = "SupressIntroduction";
constexpr const char* kShowingPresetManagerKey = "ShowingPresetManager";
constexpr const char* kDebugBankPath = "C:\\EmbeddedDefault.bytes";

// The switch is kept as a float: slotPalindromeToggled writes 1 or 0, and
// RefreshFromCurrentGesture takes a value above 0 as on.
constexpr GestureParamAddress kPalindrome = GestureElement{}.Bool(DSP::Fractavo::GestureParam::Palindrome);
constexpr Point kSavePromptCentre{601, 104};
constexpr Size kPresetManagerMinimum{600, 700};
constexpr HostWindowStyle kPresetManagerStyle{
    .m_bToolWindow = true, .m_bResizable = false, .m_bMinimizeButton = false, .m_bMaximizeButton = false};

struct HeaderButton
{
    const char* name;
    const char* slot;
    const char* label;
    // Falls back to the normal label, so a text button looks the same when pressed. This works
    // because label is declared first and is therefore initialised earlier.
    const char* pressedLabel = label;
    FractavoPushButton::Style style = FractavoPushButton::Style::Gray;
};

// The slot strings must match the declared slots; a misspelt one still compiles. The reset entry
// names its fields so that it can skip pressedLabel and still set a style.
constexpr HeaderButton kHeaderButtons[] = {
    {"Save Preset Button", "1slotSavePresetButtonClicked()", "Labels/Label_Button_Save"},
    {"Settings Button", "1slotSettingsButtonClicked()", "Assorted/SettingsIcon_Normal",
     "Assorted/SettingsIcon_Pressed"},
    {"Help Button", "1slotHelpButtonClicked()", "Assorted/HelpIcon_Normal", "Assorted/HelpIcon_Pressed"},
    {"Preset Manager Button", "1slotPresetManagerButtonClicked()", "Labels/Label_Button_PresetManager"},
    {.name = "Reset Button",
     .slot = "1slotResetButtonClicked()",
     .label = "Labels/Label_Button_Reset",
     .style = FractavoPushButton::Style::GrayWithRedCaption},
};

Image LoadImage(const String& strName)
{
    return PNG::LoadResourceBitmap("UI/png/" + strName + ".png");
}

} // namespace

// The view keeps references only, so the model and its two managers must exist before it and
// outlive it.
FractavoView::FractavoView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                           const String& strVersion)
    : Window(pFrame, pParent, strName),
      m_model(*pModel),
      m_gestures(*pModel->GetGestureManager()),
      m_presets(*pModel->GetPresetManager())
{
    ApplyColourScheme(*GetCanvas());
    PreparePresetManager();

    const auto* pBackground = new Bitmap(pFrame, this, "Background Bitmap", LoadImage("Background"));
    CreateHeader();
    CreateButtons();
    m_pStutterControls = std::make_unique<StutterControls>(*this, m_model);
    CreateOverlays(strVersion);
    StackSelectors();

    Resize(*this, pBackground->GetSize());
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("FractavoView");
    LoadLayout();

    // Connected only now, because the slots use the controls without testing for null.
    ConnectToModel();
    m_model.StartMeters();
    // The signals have only just been connected and tell nothing of the state the model already
    // has, so it is fetched once here.
    RefreshFromCurrentGesture();

    if (!m_model.AreNoiseSamplesAvailable())
        slotError(String("Please place the noise samples in the following directory and restart Fractavo: %1")
                      .Arg(Util::Path::ToNative(DSP::Fractavo::XA_FV_NoiseBufferList::GetNoiseFolder())));
    // Comes last, so that signals raised while the preset is restored find the view complete and
    // connected.
    RestoreWhatWasOpen();
}

FractavoView::~FractavoView()
{
    // The model outlives the view, and learning would otherwise stay on after the editor is gone.
    m_model.GetMidiMonitor()->SetLearning(Model::MidiLearning::Off);
    // Saved without closing the manager first, since ClosePresetManager clears the flag and the
    // next editor would not reopen it.
    m_model.GetPreferences()->SetBool(kShowingPresetManagerKey, m_bShowingPresetManager);
}

// Building

void FractavoView::PreparePresetManager()
{
    // Only the frame and its content are built here. The native window follows in
    // ShowPresetManager, so the manager's view exists even if it is never opened.
    m_pPresetManagerHostWindow = Native::PlatformSupportFactory::CreateHostWindow(
        GetCanvas(), "Preset Manager HostWindow", nullptr, m_model.GetPreferences());
    m_pPresetManagerHostWindow->m_nMinWidth = kPresetManagerMinimum.m_xWidth;
    m_pPresetManagerHostWindow->m_nMinHeight = kPresetManagerMinimum.m_yHeight;
    Connect(m_pPresetManagerHostWindow.get(), "2sigUserClosed()", this, "1slotPresetManagerHostWindowClosed()");

    Frame* pFrame = m_pPresetManagerHostWindow->GetFrame();
    m_pPresetManagerView = new PresetManagerView(pFrame, nullptr, "Preset Manager View", &m_model);
    pFrame->SetClientRect(m_pPresetManagerView->GetBounds());
    pFrame->SetRootWindow(m_pPresetManagerView);
    pFrame->SetPaintingEnabled(true);
}

void FractavoView::CreateHeader()
{
    m_pGestureTypeSelector = new GestureTypeSelector(GetFrame(), this, "Gesture Type Selector");
    Connect(m_pGestureTypeSelector, "2sigTypeSelected(DSP::Fractavo::KeyType)", this,
            "1slotKeyTypeSelected(DSP::Fractavo::KeyType)");
    new GlobalFilterControl(GetFrame(), this, "Global Filter Control", &m_gestures);

    // Its list draws its own rows, and takes only their number from these items.
    m_pMidiNoteComboBox =
        new FractavoComboBox(GetFrame(), this, "MIDI Note Combo Box", "KEY", FractavoComboBox::Style::Key, &m_model);
    m_pMidiNoteComboBox->SetKeySelectorStyle(true);
    // Each octave but the first is preceded by a separator, so item numbers run ahead of note
    // numbers: with 12 notes to the octave, note 12 is item 13 and note 24 is item 26.
    // RefreshFromCurrentGesture therefore asks FindItem for the row instead of using the slot.
    for (uint32_t uNote = 0; uNote < Model::kSlotCount; ++uNote)
    {
        if (uNote > 0 && uNote % kNotesPerOctave == 0)
            m_pMidiNoteComboBox->AddItem("Separator");
        m_pMidiNoteComboBox->AddItem(String("MIDI: %1").Arg(NoteName(uNote)));
    }

    m_pBankComboBox =
        new FractavoComboBox(GetFrame(), this, "Bank ComboBox", "", FractavoComboBox::Style::Bank, &m_model);
    // A placeholder: UpdatePresetName replaces item 0 with the preset's name, so the item has to
    // exist.
    m_pBankComboBox->AddItem("Current Bank");
}

void FractavoView::CreateButtons()
{
    for (const HeaderButton& button : kHeaderButtons)
    {
        auto* pButton = new FractavoPushButton(GetFrame(), this, button.name, button.style);
        pButton->SetLabelBitmaps(LoadImage(button.label), LoadImage(button.pressedLabel));
        Connect(pButton, "2sigClicked()", this, button.slot);
    }

    const Image pLabel = LoadImage("Labels/Label_Button_PalindromeLooping");
    m_pPalindromeButton = new FractavoOnOffButton(GetFrame(), this, "Palindrome Button", "");
    m_pPalindromeButton->SetLabelBitmaps(pLabel, pLabel);
    Connect(m_pPalindromeButton, "2sigUserToggled()", this, "1slotPalindromeToggled()");
}

void FractavoView::CreateOverlays(const String& strVersion)
{
    for (const char* logo : {"Fractavo", "Qvortex", "Emblem"})
    {
        auto* pLogo =
            new Bitmap(GetFrame(), this, String("%1 Logo Bitmap").Arg(logo), LoadImage(String("Logos/") + logo));
        pLogo->SetEnabled(true);
        Connect(pLogo, "2sigClicked()", this, "1slotLogoClicked()");
    }

    m_pNoiseControls = new NoiseControls(GetFrame(), this, "NoiseControls", &m_model);
    m_pAboutPanel = new AboutPanel(GetFrame(), this, "About Panel", "Build " + strVersion);
    m_pIntroductionView = new IntroductionView(GetFrame(), this, "Introduction View");
    m_pSettingsView = new SettingsView(GetFrame(), this, "Settings View", &m_model);
    // The cast gives the braced list a single element type, without which the loop would not
    // compile. The overlays start hidden; the refresh and restore steps at the end of the
    // constructor show what belongs on screen.
    for (Window* pOverlay :
         {m_pNoiseControls, m_pAboutPanel, static_cast<Window*>(m_pIntroductionView), m_pSettingsView})
        pOverlay->Hide();

    Connect(m_pNoiseControls, "2sigCloseClicked()", this, "1slotNoiseControlsCloseClicked()");
    Connect(m_pAboutPanel, "2sigRequestAboutClose()", this, "1slotRequestAboutClose()");
    Connect(m_pIntroductionView, "2sigDismissed(bool)", this, "1slotIntroductionDismissed(bool)");
}

/// The frame of an open list must cover all that it reaches. The generator panel hides every selector but the bank's.
void FractavoView::StackSelectors()
{
    // The order counts, since each child is raised above those before it: the generator panel
    // covers the selectors listed ahead of it, the bank and key lists stay above that panel, and
    // the introduction covers them all. These names must match those given at creation, and the
    // children must exist by now, because the result of FindChild is used at once.
    for (const char* name : {"Movement Mode Combo Box", "Position Grid Size Combo Box", "Step Mode Combo Box",
                             "Gesture Length Combo Box", "Grid Combo Box", "Release Mode Combo Box", "NoiseControls",
                             "Bank ComboBox", "MIDI Note Combo Box", "Introduction View"})
        FindChild(name)->RaiseAbove();
}

void FractavoView::ConnectToModel()
{
    Connect(&m_gestures, "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Connect(&m_gestures, "2sigGestureTriggered(uint)", this, "1slotGestureTriggered(uint)");
    Connect(&m_gestures, "2sigGestureChanged(uint)", this, "1slotGestureChanged(uint)");
    Connect(&m_gestures, "2sigZevizevLengthListChanged()", this, "1slotZevizevLengthListChanged()");
    Connect(&m_gestures,
            "2sigEnableParameterChanged(DSP::Fractavo::ElementType,uint,DSP::ElementParamInfo::Type,uint,float)", this,
            "1slotEnableParameterChanged(DSP::Fractavo::ElementType,uint,DSP::ElementParamInfo::Type,uint,float)");
    Connect(&m_gestures, "2sigKeyTypeChanged(DSP::Fractavo::KeyType)", this,
            "1slotKeyTypeChanged(DSP::Fractavo::KeyType)");
    Connect(&m_model, "2sigZevizevListProgressChanged(const checked_float&)", this,
            "1slotZevizevListProgressChanged(const checked_float&)");
    Connect(&m_model, "2sigError(const String&)", this, "1slotError(const String&)");
    Connect(&m_presets, "2sigLoadedPresetChanged(const Model::LoadedPresetInfo&)", this,
            "1slotLoadedPresetChanged(const Model::LoadedPresetInfo&)");
    Connect(&m_presets, "2sigDirtyChanged(bool)", this, "1slotDirtyChanged(bool)");
}

void FractavoView::RestoreWhatWasOpen()
{
    const Util::Preferences& preferences = *m_model.GetPreferences();
    // With nothing stored, as on a first start, the introduction appears and the manager stays
    // closed.
    m_pIntroductionView->SetVisible(!preferences.GetBool(kSuppressIntroductionKey, false));
    if (preferences.GetBool(kShowingPresetManagerKey, false))
        ShowPresetManager();
    m_presets.RestoreLoadedPreset();
}

// Following the model

uint32_t FractavoView::GetCurrentSlot() const
{
    return m_gestures.GetCurrentSlot().Value();
}

// An open About panel survives edits that keep the side. With a generator gesture and its panel
// already visible, both halves of the comparison at the end are true, so ShowSideOf is not called.
void FractavoView::RefreshFromCurrentGesture()
{
    const KeyType type = m_gestures.GetGestureType(GetCurrentSlot());

    UpdatePresetName();
    m_pGestureTypeSelector->SetKeyType(type);
    m_pMidiNoteComboBox->SetSelectedItem(FractavoGestureComboBoxPopup::FindItem(GetCurrentSlot()));
    m_pMidiNoteComboBox->Invalidate();
    m_pPalindromeButton->SetOn(m_gestures.GetGestureParam(kPalindrome) > 0.0f);
    m_pStutterControls->Refresh();
    // Only a change of side may close the About panel.
    if ((type == KeyType::Generator) != m_pNoiseControls->IsVisible())
        ShowSideOf(type);
}

void FractavoView::UpdatePresetName()
{
    m_pBankComboBox->SetItem(0, m_presets.DisplayName());
    m_pBankComboBox->SetSelectedItem(0u);
}

void FractavoView::slotGestureChanged(uint iGesture)
{
    if (iGesture == GetCurrentSlot())
        RefreshFromCurrentGesture();
}

void FractavoView::slotGestureTriggered(uint iGesture)
{
    // The triggered slot need not be the current one, and it may hold no gesture, in which case
    // there is no type to follow.
    if (m_gestures.GetGesture(iGesture))
        ShowSideOf(m_gestures.GetGestureType(iGesture));
}

void FractavoView::slotZevizevListProgressChanged(const checked_float& fCurrentSliceSamples)
{
    m_pStutterControls->GetNoteMatrix()->SetProgress(fCurrentSliceSamples);
}

void FractavoView::slotError(const String& strError)
{
    Native::MessageBoxOK(GetFrame()->GetNativeView(), "Fractavo", strError, Native::AlertStyle::Information);
}

// Edits

void FractavoView::slotKeyTypeSelected(KeyType typeKey)
{
    // Writes to the model alone. The controls follow through the model's signals, so that a change
    // made elsewhere takes the same path.
    m_gestures.SetGestureType(GetCurrentSlot(), typeKey);
}

void FractavoView::slotZevizevRangeChanged(const uint_range& range)
{
    m_gestures.SetZevizevLengthIndexRange(range);
}

void FractavoView::slotFlipZevizevRange()
{
    // The order of the ends carries the direction, so start may exceed end: 2 to 5 becomes 5 to 2.
    // The swap is done on a copy and written back in one call, so the model gets no half-swapped
    // range.
    uint_range range = m_gestures.GetZevizevLengthIndexRange();
    std::swap(range.start, range.end);
    m_gestures.SetZevizevLengthIndexRange(range);
}

void FractavoView::slotPalindromeToggled()
{
    m_gestures.SetGestureParam(kPalindrome, m_pPalindromeButton->IsOn() ? 1.0f : 0.0f);
}

void FractavoView::slotResetButtonClicked()
{
    m_gestures.RevertCurrentGesture();
}

void FractavoView::slotSavePresetButtonClicked()
{
    RunSavePresetPrompt(this, kSavePromptCentre, m_presets);
}

void FractavoView::slotDebugButtonClicked()
{
    m_presets.DumpEmbeddedDefault(kDebugBankPath);
}

void FractavoView::slotDebugBButtonClicked()
{
    m_presets.LoadEmbeddedDefaultFile(kDebugBankPath);
}

// The panels

void FractavoView::ShowSideOf(KeyType type)
{
    if (type == KeyType::Generator)
        ShowNoiseControls();
    else
        HideNoiseControls();
}

void FractavoView::ShowNoiseControls()
{
    m_pAboutPanel->Hide();
    m_pNoiseControls->Show();
}

void FractavoView::ShowAboutPanel()
{
    // Raised at each opening, because StackSelectors has put the generator panel and the selectors
    // on top, and they would cover it.
    m_pAboutPanel->RaiseAbove();
    m_pAboutPanel->Show();
}

// Returns to the side of the current gesture, whose type may have changed while the panel was
// open.
void FractavoView::HideAboutPanel()
{
    m_pAboutPanel->Hide();
    ShowSideOf(m_gestures.GetGestureType(GetCurrentSlot()));
}

void FractavoView::slotLogoClicked()
{
    if (m_pAboutPanel->IsVisible())
        HideAboutPanel();
    else
        ShowAboutPanel();
}

void FractavoView::ShowSettingsView()
{
    m_pSettingsView->RaiseAbove();
    m_pSettingsView->Show();
}

void FractavoView::HideSettingsView()
{
    // Learning must not go on once the settings are out of sight. The destructor does the same for
    // an editor that is closed with them open.
    m_model.GetMidiMonitor()->SetLearning(Model::MidiLearning::Off);
    m_pSettingsView->Hide();
}

void FractavoView::slotSettingsButtonClicked()
{
    if (m_pSettingsView->IsVisible())
        HideSettingsView();
    else
        ShowSettingsView();
}

void FractavoView::slotIntroductionDismissed(bool bShowHelp)
{
    // Only a ticked box is stored; an unticked one leaves the preference untouched, so the
    // introduction returns next time.
    if (m_pIntroductionView->IsHideChecked())
        m_model.GetPreferences()->SetBool(kSuppressIntroductionKey, true);
    m_pIntroductionView->Hide();
    if (bShowHelp)
        sigLaunchHelp(kFirstStepsTopic);
}

void FractavoView::ShowPresetManager()
{
    if (m_bShowingPresetManager)
        return;

    m_pPresetManagerView->LoadExplorerOnce();
    // This is the rectangle of the content. It is converted below to the outer frame with the same
    // style that the window gets, so that the title bar and borders take no space from the view.
    const Rect content = Rect::FromPointAndSize(GetFrame()->GetScreenOrigin(), m_pPresetManagerView->GetSize());
    // With the name that the host gives the editor's window, each instance's manager tells which it belongs to.
    const String strHostTitle = Native::PlatformSupportFactory::GetTopLevelTitle(GetFrame()->GetNativeView());
    // Owned by the editor, so that the window manager keeps it above the host's window.
    m_pPresetManagerHostWindow->CreateWithSavedGeometry(
        {.ownerView = GetFrame()->GetNativeView(),
         .strTitle =
             strHostTitle.IsEmpty() ? String("Preset Manager") : String("Preset Manager - %1").Arg(strHostTitle),
         .rect = Native::PlatformSupportFactory::FrameRectForContentRect(content, kPresetManagerStyle),
         .bShow = true,
         .style = kPresetManagerStyle,
         .bFitToScreens = true});
    // Taken from the window itself: if its creation failed, the flag stays false and the next
    // click tries again.
    m_bShowingPresetManager = m_pPresetManagerHostWindow->HasNativeView();
}

void FractavoView::ClosePresetManager()
{
    // The flag is cleared before Close runs, so a nested or second call finds it false and does
    // nothing.
    if (std::exchange(m_bShowingPresetManager, false))
        m_pPresetManagerHostWindow->Close();
}

void FractavoView::slotPresetManagerButtonClicked()
{
    if (m_bShowingPresetManager)
        ClosePresetManager();
    else
        ShowPresetManager();
}

} // namespace UI
