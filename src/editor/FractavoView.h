/*
 * Joins the controls on screen to the model. One group of slots takes the user's edits and hands
 * them on; the other takes the model's notices and brings the controls up to date. Delay and step
 * ranges go straight to the range constants of StutterControls, with m_gestures as the target, so
 * no copy of them is held here. A change of gesture, key type, preset name or module switch comes
 * back through a model slot, which redraws the part concerned.
 */
#pragma once

#include "Model/PresetManager.h"
#include "editor/Panels/StutterControls.h"

namespace UI
{

namespace Native
{
// Only declared here, although a scoped_ptr below owns one. The destructor of FractavoView must
// therefore be defined where this type is complete, or the window could not be deleted properly.
class HostWindow;
}

class FractavoComboBox;
class FractavoOnOffButton;
class GestureTypeSelector;
class IntroductionView;
class PresetManagerView;

/// All that the editor shows: the header, the controls of the current gesture, the panels that lie over them, and the
/// preset manager's window. It keeps no value of its own, but shows the model's, which must outlive it.
class FractavoView : public Window
{
    OBJECT(UI::FractavoView, Window);

public:
    using KeyType = DSP::Fractavo::KeyType;

    // Both topics are keys into kHelpTopics in MainWindow.cpp, where 1005 is the page on first
    // steps and 1006 the welcome page. A number changed here must change there too.
    static constexpr uint32_t kFirstStepsTopic = 1005;
    static constexpr uint32_t kWelcomeTopic = 1006;

    FractavoView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                 const String& strVersion);
    ~FractavoView() override;

    // MainWindow connects to this by the text "2sigLaunchHelp(uint)", so the name and the
    // parameter type must stay in step with that string.
    SIGNAL(sigLaunchHelp, uint uTopic);

    // From the controls

    SLOT(slotKeyTypeSelected, DSP::Fractavo::KeyType typeKey);
    SLOT(slotLeftDelayTimeRangeChanged, const uint_range& range)
    {
        StutterControls::kLeftDelayTime.Set(m_gestures, range);
    }
    SLOT(slotFlipLeftDelayTimeRange) { StutterControls::kLeftDelayTime.Flip(m_gestures); }
    SLOT(slotRightDelayTimeRangeChanged, const uint_range& range)
    {
        StutterControls::kRightDelayTime.Set(m_gestures, range);
    }
    SLOT(slotFlipRightDelayTimeRange) { StutterControls::kRightDelayTime.Flip(m_gestures); }
    SLOT(slotQuantizeRangeChanged, const uint_range& range) { StutterControls::kStepTime.Set(m_gestures, range); }
    SLOT(slotFlipQuantizeRange) { StutterControls::kStepTime.Flip(m_gestures); }
    SLOT(slotZevizevRangeChanged, const uint_range& range);
    SLOT(slotFlipZevizevRange);
    SLOT(slotSavePresetButtonClicked);
    SLOT(slotNewPresetButtonClicked) {}
    SLOT(slotSettingsButtonClicked);
    SLOT(slotHelpButtonClicked) { sigLaunchHelp(kWelcomeTopic); }
    SLOT(slotPresetManagerButtonClicked);
    // The window is already closed when this arrives, so only the flag is brought into line;
    // nothing is hidden or destroyed here.
    SLOT(slotPresetManagerHostWindowClosed) { m_bShowingPresetManager = false; }
    /// For developers; no button leads to these four.
    SLOT(slotDebugButtonClicked);
    SLOT(slotDebugBButtonClicked);
    SLOT(slotDebugCButtonClicked) { m_bDeveloperTestFlag = !m_bDeveloperTestFlag; }
    SLOT(slotPositionButtonClicked) {}
    SLOT(slotResetButtonClicked);
    SLOT(slotNoiseControlsCloseClicked) { HideNoiseControls(); }
    SLOT(slotPalindromeToggled);
    SLOT(slotLogoClicked);
    SLOT(slotIntroductionDismissed, bool bShowHelp);
    SLOT(slotRequestAboutClose) { HideAboutPanel(); }

    // From the model

    SLOT(slotCurrentGestureChanged, uint /*iGesture*/) { RefreshFromCurrentGesture(); }
    SLOT(slotGestureChanged, uint iGesture);
    SLOT(slotGestureTriggered, uint iGesture);
    SLOT(slotZevizevLengthListChanged) { m_pStutterControls->UpdateZevizevLengthControls(); }
    SLOT(slotZevizevListProgressChanged, const checked_float& fCurrentSliceSamples);
    SLOT(slotError, const String& strError);
    // This slot and the next ignore their arguments, so UpdatePresetName has to fetch the name and
    // the dirty state itself.
    SLOT(slotLoadedPresetChanged, const Model::LoadedPresetInfo& /*loadedPresetInfo*/) { UpdatePresetName(); }
    SLOT(slotDirtyChanged, bool /*bDirty*/) { UpdatePresetName(); }
    // The arguments are not looked at: a change to one switch refreshes the module lights as a
    // whole.
    SLOT(slotEnableParameterChanged, DSP::Fractavo::ElementType /*typeElement*/, uint /*iElement*/,
         DSP::ElementParamInfo::Type /*typeParam*/, uint /*iParam*/, float /*fValue*/)
    {
        m_pStutterControls->UpdateModuleLights();
    }
    // Changes what is shown and writes nothing to the model, so a notice from the model cannot set
    // off another one here.
    SLOT(slotKeyTypeChanged, DSP::Fractavo::KeyType typeKey) { ShowSideOf(typeKey); }

    void RefreshFromCurrentGesture();

    void ShowNoiseControls();
    void HideNoiseControls() { m_pNoiseControls->Hide(); }
    void ShowAboutPanel();
    void HideAboutPanel();
    void ShowSettingsView();
    void HideSettingsView();
    void ShowPresetManager();
    void ClosePresetManager();
    // Null until a preset manager view has been made, so callers must check it.
    PresetManagerView* GetPresetManagerView() const { return m_pPresetManagerView; }

    // Reports each release as handled, wherever it falls, so that it goes no further than this
    // view.
    bool OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/) override { return true; }

private:
    void PreparePresetManager();
    void CreateHeader();
    void CreateButtons();
    void CreateOverlays(const String& strVersion);
    void ConnectToModel();
    void StackSelectors();
    void RestoreWhatWasOpen();

    uint32_t GetCurrentSlot() const;
    void UpdatePresetName();
    /// The generator panel covers the stutter controls for a generator gesture, and only then.
    void ShowSideOf(KeyType type);

    // These three are references: the constructor binds them once and they cannot be pointed at
    // another model later.
    Model::Fractavo& m_model;
    Model::GestureManager& m_gestures;
    Model::PresetManager& m_presets;

    GestureTypeSelector* m_pGestureTypeSelector = nullptr;
    FractavoComboBox* m_pMidiNoteComboBox = nullptr;
    FractavoComboBox* m_pBankComboBox = nullptr;
    FractavoOnOffButton* m_pPalindromeButton = nullptr;
    // Must be set before the model's signals are connected, because slotZevizevLengthListChanged
    // and slotEnableParameterChanged use it without a null check.
    scoped_ptr<StutterControls> m_pStutterControls;

    Window* m_pNoiseControls = nullptr;
    Window* m_pAboutPanel = nullptr;
    Window* m_pSettingsView = nullptr;
    IntroductionView* m_pIntroductionView = nullptr;

    scoped_ptr<Native::HostWindow> m_pPresetManagerHostWindow;
    PresetManagerView* m_pPresetManagerView = nullptr;
    // Has to follow the real state of the host window, which the user can also close directly;
    // slotPresetManagerHostWindowClosed covers that case.
    bool m_bShowingPresetManager = false;
    bool m_bDeveloperTestFlag = false;
};

} // namespace UI
