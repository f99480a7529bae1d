/*
 * Creates, renames, moves and trashes entries of the tree, and keeps the paths that the view holds
 * in step with the disk. Renaming in place and moving by drag both end in Rename, which changes
 * the disk first, then rewrites the stored paths, and announces the change last. Deleting goes
 * through MoveToTrash, which judges success by looking at the disk again. Editors, questions and
 * signals may end with the view destroyed, so the methods work on local copies of rows and paths
 * and consult a WeakGuard before they touch a member again.
 */
#include "UI/Core/Frame.h"
#include "UI/Explorer/FileExplorerView.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/MessageBox.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"
#include "Util/Files/File.h"
#include "Util/Files/FileIO.h"
#include "Util/Files/Path.h"

namespace UI
{

constexpr const char* kDeleteTitle = "Delete selection?";
constexpr const char* kDeleteQuestion = "Are you sure you want to delete the selection?";

static bool Exists(const String& strPath)
{
    return Util::File(strPath).Exists();
}

// The name is appended to a folder's path as it stands, so anything that would lead to another
// place is refused: "a/b" would land in a subfolder, ".." would mean the parent, and an empty name
// would leave the bare folder path. Both slashes are refused on every platform.
static bool IsPlainName(const String& strName)
{
    return !strName.IsEmpty() && strName != "." && strName != ".." &&
           strName.View().find_first_of("/\\") == std::string_view::npos;
}

// Blocks until the box is closed, and the view may be gone by then. The callers here either return
// at once or look at their guard before they use a member.
void FileExplorerView::ShowError(const String& strText, Native::AlertStyle style)
{
    Native::MessageBoxOK(GetFrame()->GetNativeView(), "Error", strText, style);
}

/// False also if the view is gone, so that a Yes can be acted on.
bool FileExplorerView::AskYesNo(const String& strTitle, const String& strText)
{
    const WeakGuard alive(this);
    return Native::MessageBoxYesNo(GetFrame()->GetNativeView(), strTitle, strText, Native::AlertStyle::Question) &&
           alive;
}

// Naming

void FileExplorerView::NewFolder()
{
    const String strParent = Util::Path::ToNative(GetCurrentFolder());
    String strReason;
    const checked_value<String> folder = FileExplorer::CreateNewFolder(strParent, &strReason);
    // Done before the result is looked at, because the steps below need a row for the new folder:
    // without one, EditFileName would return the path and never open the editor.
    ExpandToPath(strParent);
    Refresh();
    if (!folder.IsValid())
    {
        ShowError(Native::WithReason(
            String("Unable to create a new folder in %1.").Arg(Util::Path::ToNativeFile(strParent)), strReason));
        return;
    }

    ScrollToPath(folder.Value());
    EditFileName(folder.Value());
}

/// Over the row, as wide as the rows: any wider, it would reach past the window where the view fills it, and hide
/// the start of the name.
Native::InlineEditorParams FileExplorerView::GetEditorPlace(const String& strPath) const
{
    const int rowWidth = GetWidth() - (m_pScrollBar->IsVisible() ? m_pScrollBar->GetWidth() : 0);
    // The path must have a row, or there is no value to take. AskForNewPath makes sure of it with
    // HasRow before each round.
    const int rowTop = GetRowRect(FindRow(strPath).Value()).m_top;
    return {.centre = GetAbsolutePosition() + Point{rowWidth / 2, rowTop + kRowHeight / 2},
            .width = rowWidth,
            .forbiddenCharacters = m_forbiddenCharacters};
}

// A path without a row, such as one inside a closed folder, comes back unchanged and nothing is
// asked.
String FileExplorerView::EditFileName(const String& strPath, const checked_value<OverwriteQuestion>& question)
{
    const checked_uint row = FindRow(strPath);
    return row.IsValid() ? RenameEntry(row.Value(), question) : strPath;
}

String FileExplorerView::RenameEntry(uint32_t uRow, const checked_value<OverwriteQuestion>& question)
{
    if (uRow >= m_rows.size())
        return {};

    // The row is copied because the editor and the signals in Rename may rebuild m_rows. A special
    // entry gets no path to rename to, so it falls out below with its old path, just like a
    // cancelled or failed rename.
    const WeakGuard alive(this);
    const Row row = m_rows[uRow];
    const checked_value<String> path = row.bSpecial ? checked_value<String>() : AskForNewPath(row, question);
    if (!path.IsValid() || !Rename(row.strPath, path.Value(), row.bFolder ? EntryKind::Folder : EntryKind::File))
        return row.strPath;
    // The rename itself has succeeded, so the new path is still the right answer, but a receiver
    // of its signal has destroyed the view.
    if (!alive)
        return path.Value();

    if (!row.bFolder)
        SelectFile(path.Value());
    Refresh();
    ScrollToPath(path.Value());
    return path.Value();
}

/// Asks until the name is free or may be taken. There is no answer if the view is gone.
checked_value<String> FileExplorerView::AskForNewPath(const Row& row, const checked_value<OverwriteQuestion>& question)
{
    const WeakGuard alive(this);
    while (alive && HasRow(row.strPath))
    {
        // Each round starts again from the present name, not from the one whose overwriting was
        // just declined.
        String strName = row.strName;
        const bool bCommitted = Native::RunInlineEditor(GetFrame(), strName, GetEditorPlace(row.strPath));
        // An unchanged name counts as a cancel. Without that test the entry would be found to
        // exist already, and the user would be asked about overwriting it with itself.
        if (!alive || !bCommitted || strName == row.strName || !IsPlainName(strName))
            break;

        // Files are shown and edited without their extension, so it is put back here: "b" typed
        // for a file in "/r/" gives "/r/b" plus kExtension, but for a folder just "/r/b".
        const String strPath = FolderOf(row.strPath) + strName + (row.bFolder ? "" : FileExplorer::kExtension);
        if (!Exists(strPath) || (MayOverwrite(strPath, question) && alive))
            return strPath;
    }
    return {};
}

bool FileExplorerView::MayOverwrite(const String& strPath, const checked_value<OverwriteQuestion>& question)
{
    // The caller's question names only the base name, the default one the whole path.
    const OverwriteQuestion asked =
        question.IsValid() ? OverwriteQuestion{question.Value().strTitle,
                                               question.Value().strText.Arg(Util::Path::GetBaseName(strPath))}
                           : OverwriteQuestion{"Overwrite?", String("Do you want to overwrite %1 ?").Arg(strPath)};
    return Native::MessageBoxOKCancel(GetFrame()->GetNativeView(), asked.strTitle, asked.strText,
                                      Native::AlertStyle::Question);
}

/// The system refuses to replace a folder that holds anything, so no rename deletes more than one file.
bool FileExplorerView::Rename(const String& strOld, const String& strNew, EntryKind kind)
{
    try
    {
        Util::File::Rename(strOld, strNew);
    }
    catch (const Util::Exception::FileIO&)
    {
        ShowError("Unable to move " + strOld + " to " + strNew + ".");
        return false;
    }

    // Comes before the signals, so that receivers who ask the view about its selection or open
    // folders already find the new paths.
    for (PathList* pList : {&m_selectedFiles, &m_selectedFolders, &m_expandedFolders})
        pList->FollowRename(strOld, strNew);
    for (checked_value<String>* pPath : {&m_currentFile, &m_modifiedPath, &m_highlightedPath})
        if (pPath->IsValid())
            *pPath = PathAfterRename(pPath->Value(), strOld, strNew);

    // Nothing after the signals touches a member, since a receiver may destroy the view.
    if (kind == EntryKind::Folder)
        sigFolderRenamed(strOld, strNew);
    else
        sigFileRenamed(strOld, strNew);
    return true;
}

// Moving

void FileExplorerView::MoveEntries(const String& strTargetFolder)
{
    const WeakGuard alive(this);
    const String strFolder = Util::Path::ToNative(strTargetFolder);
    // Both lists are copied, because Rename rewrites the selections while the loops below still
    // run over the old paths.
    const std::vector<String> files = GetSelectedFiles();
    const std::vector<String> folders = m_selectedFolders.Get();

    // After a move, what is selected is what now bears the dropped names in the target folder: the entries that moved
    // there, and those that the user chose to keep in their place.
    PathList newFiles;
    PathList newFolders;
    bool bMoved = false;
    const auto move = [&](const String& strPath, EntryKind kind, PathList& selection) {
        // No separator is put in between, so strFolder has to end with one.
        const String strNew = strFolder + Util::Path::GetFileName(strPath);
        const MoveOutcome outcome = MoveEntry(strPath, strNew, kind);
        if (outcome != MoveOutcome::None)
            selection.Add(strNew);
        bMoved |= outcome == MoveOutcome::Moved;
    };

    for (const String& strPath : files)
    {
        if (alive)
            move(strPath, EntryKind::File, newFiles);
    }
    for (const String& strPath : folders)
    {
        if (!alive)
            break;
        // Folders that may not be moved stay selected where they are, while the selected files
        // still move.
        if (!m_bFoldersMovable)
            newFolders.Add(strPath);
        // A folder that has moved along with its parent is selected under another path by now.
        else if (IsFolderSelected(strPath))
            move(strPath, EntryKind::Folder, newFolders);
    }

    // If nothing moved, the selection stays as it was, even where the user chose to keep an entry.
    if (!alive || !bMoved)
        return;
    m_selectedFiles.Assign(newFiles.Get());
    m_selectedFolders.Assign(newFolders.Get());
    Refresh();
}

// With "/r/a" dropped on "/r/a/c", strNew is "/r/a/c/a", which starts with "/r/a/", so nothing is
// done. The slash in that test matters: dropped on "/r/ab", strNew is "/r/ab/a", which does not
// start with "/r/a/" and is moved.
FileExplorerView::MoveOutcome FileExplorerView::MoveEntry(const String& strPath, const String& strNew, EntryKind kind)
{
    // A folder that is dropped on its own contents is a slip of the hand, not a failure.
    if (Util::Path::IsSame(strPath, strNew) || strNew.StartsWith(strPath + "/"))
        return MoveOutcome::None;

    const bool bFile = kind == EntryKind::File;
    const String strQuestion =
        String(bFile ? "File %1 already exists. Replace?" : "Folder %1 already exists. Replace?").Arg(strNew);
    // Kept is also the outcome if the view went away during the question. MoveEntries then only
    // notes it in its local lists and stops.
    if (Exists(strNew) && !AskYesNo(bFile ? "Replace file?" : "Replace folder?", strQuestion))
        return MoveOutcome::Kept;
    return Rename(strPath, strNew, kind) ? MoveOutcome::Moved : MoveOutcome::None;
}

// Deleting

bool FileExplorerView::DeleteSelection()
{
    const std::vector<String> files = GetSelectedFiles();
    // The order matters: no question for an empty selection, and no deletion without a Yes that
    // the view has outlived.
    return !files.empty() && AskYesNo(kDeleteTitle, kDeleteQuestion) && MoveToTrash(files);
}

bool FileExplorerView::DeleteSelectionFromMenu(Ask ask)
{
    // Collected before the question, so what goes to the trash is what was selected when it was
    // asked. Files come before folders, so a file is trashed by itself even if its folder is
    // selected too.
    std::vector<String> paths = GetSelectedFiles();
    paths.insert(paths.end(), m_selectedFolders.Get().begin(), m_selectedFolders.Get().end());
    return (ask == Ask::No || AskYesNo(kDeleteTitle, kDeleteQuestion)) && MoveToTrash(paths);
}

bool FileExplorerView::MoveToTrash(const std::vector<String>& paths)
{
    const WeakGuard alive(this);
    std::vector<String> failed;
    bool bTrashedAny = false;
    {
        const ScopedCursor busy{Cursor(CursorType::Busy)};
        for (const String& strPath : paths)
        {
            // An entry may be gone already, for example a selected folder whose parent was trashed
            // a moment ago. It then leaves the selection but does not count as trashed.
            const bool bExisted = Exists(strPath);
            Util::File::MoveToTrash(strPath);
            // What is still there has failed. It stays selected and is named in the message at the
            // end.
            if (Exists(strPath))
            {
                failed.push_back(strPath);
                continue;
            }
            bTrashedAny |= bExisted;
            m_selectedFiles.Remove(strPath);
            m_selectedFolders.Remove(strPath);
        }
        // Still inside the block, so that the busy cursor covers the rereading but is gone before
        // a receiver or the alert takes over.
        Refresh();
    }

    // A receiver may destroy the view, hence the guard before the alert. The result is a local and
    // can be returned either way.
    if (bTrashedAny)
        sigSelectionDeleted();
    if (alive && !failed.empty())
        ShowError("Unable to move " + String::Join(", ", failed) + " to the trash.");
    return bTrashedAny;
}

} // namespace UI
