#pragma once

#include "Model/PresetManager.h"
#include "UI/Core/Window.h"

namespace UI
{

class Bitmap;
class FractavoPushButton;
class GestureListBox;
class MIDIControlView;
class PresetExplorerView;
class ScrollView;

/// The contents of the preset manager's window: the presets on the left, the loaded bank's gestures on the right.
/// It asks the user the questions that the explorer and the model have before work would be lost.
class PresetManagerView : public Window
{
    OBJECT(UI::PresetManagerView, Window);

public:
    PresetManagerView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel);

    SLOT(slotSaveAsButtonClicked);
    SLOT(slotSaveButtonClicked) { SaveLoadedFile(); }
    SLOT(slotCloneBankButtonClicked);
    SLOT(slotDeleteBankButtonClicked);
    SLOT(slotNewFolderButtonClicked);
    SLOT(slotNewPresetSelected, bool bBuiltIn);
    SLOT(slotSelectionDeleted);
    SLOT(slotScrollPresetManager, uint iGesture);
    SLOT(slotDirtyChanged, bool /*bDirty*/) { UpdateSaveButton(); }
    SLOT(slotConfirmOverwrite, bool& bConfirm, const String& strCaption, const String& strText);
    SLOT(slotRefreshPresetFileList);
    SLOT(slotLoadedPresetChanged, const Model::LoadedPresetInfo& /*loadedPresetInfo*/) { UpdateSaveButton(); }
    SLOT(slotConfirmSelectionChange, bool& bConfirm);

    /// Reads the preset folder; the second only if that has never been done.
    void LoadExplorer();
    void LoadExplorerOnce();

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    FractavoPushButton* AddButton(const char* name, const char* label, const char* slot);
    void UpdateSaveButton();
    void SaveLoadedFile();

    Model::PresetManager* m_pPresets;
    Bitmap* m_pBackground;
    ScrollView* m_pScrollView;
    PresetExplorerView* m_pExplorer;
    GestureListBox* m_pGestureList;
    MIDIControlView* m_pMIDIControlView;
    FractavoPushButton* m_pSaveButton = nullptr;
    FractavoPushButton* m_pCloneBankButton = nullptr;
    FractavoPushButton* m_pDeleteBankButton = nullptr;
    bool m_bExplorerLoaded = false;
};

} // namespace UI
