/*
 * Lists the preset folder together with the built-in banks and keeps the selected row in step with
 * the preset that the manager has loaded. Choosing a row leads through sigFileSelected to
 * slotFileSelected, which loads it; in the other direction, signals of the manager update the
 * view. The manager holds the loaded path or bank number, and the view asks for it anew each time
 * instead of storing it. Saving and cloning both go through WriteNewPreset, which writes first and
 * then reveals the row.
 */
#include "editor/Presets/PresetExplorerView.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Native/MessageBox.h"
#include "Util/Files/Path.h"
#include "Util/System/RunLoop.h"
#include "editor/Presets/SavePresetPrompt.h"

#include <utility>

namespace UI
{

// The position in this table is the bank's number, and the text serves as the row's path, so both
// lookups below depend on the order.
constexpr const char* kBuiltInNames[Model::BuiltInBank::Count] = {"<Default>", "<Empty>"};
constexpr uint32_t kAmber = 0xFFFFBA00;
constexpr uint32_t kDarkGray = 0xFF262626;

static FileExplorerView::Images LoadImages()
{
    const auto load = [](const char* name) {
        return PNG::LoadResourceBitmap(String("UI/png/FileExplorer/FileExplorer_%1.png").Arg(name));
    };
    return {load("ArrowRight_Unselected"), load("ArrowRight_Selected"), load("ArrowDown_Unselected"),
            load("ArrowDown_Selected"),    load("Folder_Unselected"),   load("Folder_Selected")};
}

PresetExplorerView::PresetExplorerView(Model::PresetManager* pPresets, Frame* pFrame, Window* pParent,
                                       const String& strName, Util::Preferences* pPreferences)
    : FileExplorerView(pFrame, pParent, strName, pPreferences, "FractavoFileExplorer", LoadImages()),
      m_pPresets(pPresets)
{
    SetColors({.text = kWhite,
               .selectedText = kAmber,
               .highlight = kDarkGray,
               .selectionFill = kDarkGray,
               .border = kBlack,
               .currentFileText = kAmber});
    SetForbiddenCharacters(kForbiddenInPresetNames);
    for (const char* name : kBuiltInNames)
        AddSpecialEntry(name);
    // The built-in rows have to exist before one of them can be selected. The signals are
    // connected afterwards, so nothing sent by this first selection can load the preset again.
    SelectLoadedPreset();

    Connect(this, "2sigFileSelected(const String&,bool)", this, "1slotFileSelected(const String&,bool)");
    Connect(this, "2sigFileRenamed(const String&,const String&)", this,
            "1slotFileRenamed(const String&,const String&)");
    Connect(this, "2sigFolderRenamed(const String&,const String&)", this,
            "1slotFolderRenamed(const String&,const String&)");
    Connect(pPresets, "2sigDirtyChanged(bool)", this, "1slotDirtyChanged(bool)");
    Connect(pPresets, "2sigRefreshPresetFileList()", this, "1slotRefreshPresetFileList()");
    Connect(pPresets, "2sigLoadedPresetChanged(const Model::LoadedPresetInfo&)", this,
            "1slotLoadedPresetChanged(const Model::LoadedPresetInfo&)");
}

PresetExplorerView::~PresetExplorerView()
{
    // A posted report captures `this` and must not run after the view is gone.
    Util::RunLoop::Main().CancelPosted(this);
}

void PresetExplorerView::Reload()
{
    GetModel().SetRootFolder(Util::Path::ToNative(m_pPresets->PresetRootFolder()));
    ApplyExpandedFolders();
    UpdateScrollBar();
    // The list is read while its window is being made, which a modal message must not interrupt.
    Util::RunLoop::Main().CancelPosted(this);
    // Posts are tagged with `this`, so the cancel above leaves a single pending report however
    // many reloads come in a row.
    Util::RunLoop::Main().Post([this] { ReportFolderProblem(); }, this);
}

/// Once for each new fault, not again at every refresh of the list.
void PresetExplorerView::ReportFolderProblem()
{
    const String strProblem = m_pPresets->PresetFolderProblem();
    // The exchange stores the present state even when it is empty, so a problem that went away and
    // came back is reported again: A, A, none, A gives two messages.
    if (strProblem == std::exchange(m_strReportedFolderProblem, strProblem) || strProblem.IsEmpty())
        return;
    ShowError(Native::WithReason("Unable to list the presets.", strProblem), Native::AlertStyle::Information);
}

void PresetExplorerView::slotFileSelected(const String& strPath, bool bBuiltIn)
{
    // Loading or the error message may lead to the view's destruction, so the signal at the end is
    // sent only if it still exists.
    const WeakGuard alive(this);
    const ScopedCursor busy{Cursor(CursorType::Busy)};

    if (bBuiltIn)
    {
        for (uint32_t uBank = 0; uBank < Model::BuiltInBank::Count; ++uBank)
            if (strPath == kBuiltInNames[uBank])
                m_pPresets->LoadBuiltInBank(uBank);
    }
    else if (!m_pPresets->ReadPreset(Util::Path::AbsolutePath(strPath)))
    {
        ShowError(String("Unable to load the preset %1.").Arg(strPath), Native::AlertStyle::Information);
    }

    // Sent after a failed load as well, so it tells that a row was chosen, not that its preset was
    // read.
    if (alive)
        sigNewPresetSelected(bBuiltIn);
}

// Turns what is loaded into the text that identifies its row: the native path of a file or the
// name of a built-in bank. A file takes precedence, and the result is invalid if there is neither.
checked_value<String> PresetExplorerView::GetLoadedRowPath() const
{
    const Model::LoadedPresetInfo loaded = m_pPresets->GetLoadedPresetInfo();
    if (loaded.m_path.IsValid())
        return Util::Path::ToNativeFile(loaded.m_path.Value());
    if (loaded.m_builtInBank.IsValid() && loaded.m_builtInBank.Value() < Model::BuiltInBank::Count)
        return String(kBuiltInNames[loaded.m_builtInBank.Value()]);
    return {};
}

void PresetExplorerView::SelectLoadedPreset()
{
    // Cleared first, so that a loaded preset without a row leaves no old selection behind.
    ClearSelection();
    if (const checked_value<String> path = GetLoadedRowPath(); path.IsValid())
        SelectFile(path.Value());
    slotDirtyChanged(m_pPresets->IsDirty());
}

void PresetExplorerView::FollowRename(const String& strOldPath, const String& strNewPath)
{
    const checked_value<String> loaded = m_pPresets->GetLoadedPresetInfo().m_path;
    if (!loaded.IsValid())
        return;

    // The comparison is made on native paths, the form in which the rows name their files. An
    // unchanged result means that the rename did not touch the loaded preset, and the manager is
    // left alone.
    const String strBefore = Util::Path::ToNativeFile(loaded.Value());
    const String strAfter = PathAfterRename(strBefore, strOldPath, strNewPath);
    if (strAfter != strBefore)
        m_pPresets->SetLoadedPresetPath(strAfter);
}

bool PresetExplorerView::WriteNewPreset(const checked_value<String>& path)
{
    // An invalid path means that no unique name was found. The message then falls back on the
    // display name and gives no reason, since nothing was written that could have failed.
    if (!path.IsValid() || !m_pPresets->WritePreset(path.Value()))
    {
        ShowError(Native::WithReason(
                      String("Unable to save the preset %1.")
                          .Arg(path.IsValid() ? Util::Path::ToNativeFile(path.Value()) : m_pPresets->DisplayName()),
                      path.IsValid() ? m_pPresets->GetWriteFailure() : String()),
                  Native::AlertStyle::Information);
        return false;
    }

    ClearFolderSelection();
    // Opens the new file's folder and each one above it, up to and including the root. For a file
    // in Root/A/B these are B, A and Root; the parent of Root no longer starts with the root path
    // and ends the loop.
    for (Util::Dir folder(FolderOf(path.Value())); folder.GetPath().StartsWith(GetRootFolder());
         folder = folder.GetParent())
        ExpandToPath(folder);
    // The new file gets its row in the refresh, so scrolling has to come after it.
    Refresh();
    ScrollToSelection();
    return true;
}

void PresetExplorerView::SaveAs()
{
    const checked_value<String> loaded = m_pPresets->GetLoadedPresetInfo().m_path;
    // A loaded file gets a unique name derived from its own path; a built-in bank has no path and
    // is saved in the current folder.
    const checked_value<String> path = loaded.IsValid()
                                           ? Model::PresetManager::MakeUniqueFileName(loaded.Value())
                                           : FileExplorer::MakeUniqueFileName(GetCurrentFolder(), "New Preset");
    if (!WriteNewPreset(path))
        return;

    // The new file is the loaded preset now, and stays it through the rename.
    const WeakGuard alive(this);
    // The preset is already on disk under its unique name, so giving up the rename does not lose
    // it.
    EditFileName(Util::Path::ToNativeFile(path.Value()),
                 OverwriteQuestion{"Overwrite preset?", "Are you sure you want to overwrite the preset '%1'?"});
    // The path is asked for again because the rename may have changed it. The signal takes the
    // same way as a click on the row, so slotFileSelected loads the file under its final name.
    if (alive)
        sigFileSelected(GetLoadedRowPath().Value(), !m_pPresets->GetLoadedPresetInfo().m_path.IsValid());
}

void PresetExplorerView::CloneBank()
{
    const checked_value<String> loaded = m_pPresets->GetLoadedPresetInfo().m_path;
    // A built-in bank has no file to clone and is skipped. The result can be ignored, as
    // WriteNewPreset shows its own error.
    if (loaded.IsValid())
        WriteNewPreset(FileExplorer::MakeUniqueFileName(Util::Dir(FolderOf(loaded.Value())),
                                                        Util::Path::GetBaseName(loaded.Value())));
}

} // namespace UI
