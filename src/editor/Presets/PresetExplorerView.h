#pragma once

#include "Model/PresetManager.h"
#include "UI/Explorer/FileExplorerView.h"

namespace UI
{

/// The presets on the disk, below the two built-in banks. Choosing a row loads it; the loaded preset's row is selected,
/// and carries a "*" while there are unsaved changes. It lists no files until it is given its root folder.
class PresetExplorerView : public FileExplorerView
{
    OBJECT(UI::PresetExplorerView, FileExplorerView);

public:
    PresetExplorerView(Model::PresetManager* pPresets, Frame* pFrame, Window* pParent, const String& strName,
                       Util::Preferences* pPreferences);
    ~PresetExplorerView() override;

    /// After every choice, whether or not it could be loaded.
    SIGNAL(sigNewPresetSelected, bool bBuiltIn);
    SLOT(slotFileSelected, const String& strPath, bool bBuiltIn);
    SLOT(slotDirtyChanged, bool bDirty) { SetModifiedPath(bDirty ? GetLoadedRowPath() : checked_value<String>()); }
    SLOT(slotFileRenamed, const String& strOldPath, const String& strNewPath) { FollowRename(strOldPath, strNewPath); }
    SLOT(slotFolderRenamed, const String& strOldPath, const String& strNewPath)
    {
        FollowRename(strOldPath, strNewPath);
    }
    SLOT(slotRefreshPresetFileList) { SelectLoadedPreset(); }
    SLOT(slotLoadedPresetChanged, const Model::LoadedPresetInfo& /*loadedPresetInfo*/) { SelectLoadedPreset(); }

    /// Reads the preset folder, wherever that is now. Tells the user, soon after, when it cannot be read, so that an
    /// empty list is not taken for presets that are gone.
    void Reload();
    void SelectLoadedPreset();
    /// Writes the bank to a new file, and lets the user name it.
    void SaveAs();
    /// Writes the bank to a numbered file beside the loaded one. Not for a built-in bank.
    void CloneBank();

private:
    checked_value<String> GetLoadedRowPath() const;
    void FollowRename(const String& strOldPath, const String& strNewPath);
    /// Shows the new file or the failure; after a failure the view may be gone.
    bool WriteNewPreset(const checked_value<String>& path);
    void ReportFolderProblem();

    Model::PresetManager* m_pPresets;
    String m_strReportedFolderProblem;
};

} // namespace UI
