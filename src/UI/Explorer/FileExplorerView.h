#pragma once

#include "UI/Core/Window.h"
#include "UI/Explorer/FileExplorer.h"
#include "UI/Explorer/PathList.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/MessageBox.h"

#include <string>

namespace Util
{
class Preferences;
}

namespace UI
{

class DIBits;
class ScrollBar;

/// A browser of one folder tree, in which the user selects, renames, moves and deletes files and folders.
///
/// Selections hold paths, so they outlive any rebuilding of the rows. Nothing on the disk is replaced without a
/// question, and nothing is deleted but into the trash. The operations that may ask block, and the view may be gone
/// when they return.
class FileExplorerView : public Window
{
    OBJECT(UI::FileExplorerView, Window);

public:
    using Row = FileExplorer::RowInfo;

    struct Images
    {
        shared_ptr<DIBits> pCollapsed;
        shared_ptr<DIBits> pCollapsedSelected;
        shared_ptr<DIBits> pExpanded;
        shared_ptr<DIBits> pExpandedSelected; ///< Its width is the step by which each level is indented.
        shared_ptr<DIBits> pFolder;
        shared_ptr<DIBits> pFolderSelected;
    };

    struct Colors
    {
        uint32_t text = kWhite;
        uint32_t selectedText = kWhite;
        uint32_t highlight = 0xFF008800; ///< Also outlines the target of a drag.
        uint32_t selectionFill = 0xFF00FF00;
        uint32_t border = 0xFF00FF00;
        checked_uint currentFileText;
    };

    /// Indexes into the canvas's fonts.
    struct Fonts
    {
        uint32_t file = 0;
        uint32_t folder = 0;
        uint32_t highlight = 6;
    };

    /// What is asked before a rename replaces something. "%1" in the text stands for its name.
    struct OverwriteQuestion
    {
        String strTitle;
        String strText;
    };

    enum class Ask
    {
        No,
        Yes
    };

    static constexpr int kRowHeight = 19;

    /// Shows no folder until SetRootFolder. The preferences, which may be null, can keep the open folders.
    FileExplorerView(Frame* pFrame, Window* pParent, const String& strName, Util::Preferences* pPreferences,
                     const String& strPreferenceKey, Images images);

    /// `bBuiltIn` marks a special entry.
    SIGNAL(sigFileSelected, const String& strPath, bool bBuiltIn);
    /// A folder was clicked.
    SIGNAL(sigSelectionChanged);
    /// Both also tell of a move.
    SIGNAL(sigFileRenamed, const String& strOldPath, const String& strNewPath);
    SIGNAL(sigFolderRenamed, const String& strOldPath, const String& strNewPath);
    /// A click is about to select a file. A receiver refuses by clearing `bConfirm`.
    SIGNAL(sigConfirmSelectionChange, bool& bConfirm);
    SIGNAL(sigSelectionDeleted);
    SLOT(slotScrollBarMoved);

    // Setting up

    void SetImages(Images images) { m_images = std::move(images); }
    void SetColors(const Colors& colors) { m_colors = colors; }
    void SetFonts(const Fonts& fonts) { m_fonts = fonts; }
    void SetForbiddenCharacters(const std::string& characters) { m_forbiddenCharacters = characters; }
    void SetFoldersMovable(bool bMovable) { m_bFoldersMovable = bMovable; }
    void AddSpecialEntry(const String& strName) { m_model.AddSpecialEntry(strName); }
    void SetRootFolder(const String& strFolder);
    virtual String GetRootFolder() const { return m_model.GetRootFolder(); }
    FileExplorer& GetModel() { return m_model; }
    void GetFolderNames(std::vector<String>& names) const { m_model.GetFolderNames(names); }
    void GetFileNames(const String& strFolderName, std::vector<String>& names) const;

    // Rows

    /// Reads the disk again.
    void Refresh();
    /// Takes the rows anew from the model.
    void UpdateScrollBar();
    void UpdateScrollRange();
    const std::vector<Row>& GetRows() const { return m_rows; }
    checked_uint FindRow(const String& strPath) const;
    bool HasRow(const String& strPath) const { return FindRow(strPath).IsValid(); }
    int GetFirstVisibleRow() const;
    int GetVisibleRowCount() const { return GetHeight() / kRowHeight; }
    Rect GetRowRect(uint32_t uRow) const;
    Rect GetExpanderRect(uint32_t uRow) const;
    checked_uint RowAtPoint(const Point& pos) const;
    checked_uint HitTestExpander(const Point& pos) const;
    void ScrollToRow(uint32_t uRow);
    void ScrollToPath(const String& strPath);
    void ScrollToSelection();
    bool IsLastSelectedVisible() const;

    /// Its row shows a "*".
    void SetModifiedPath(const checked_value<String>& path);
    const checked_value<String>& GetModifiedPath() const { return m_modifiedPath; }
    void SetHighlightedPath(const checked_value<String>& path);

    // Open folders. The rows follow at the next UpdateScrollBar.

    /// Opens that folder, but none above it.
    void ExpandToPath(const String& strFolder);
    void RemoveExpandedFolder(const String& strFolder) { m_expandedFolders.Remove(strFolder); }
    bool IsFolderExpanded(const String& strFolder) const { return m_expandedFolders.Contains(strFolder); }
    void ApplyExpandedFolders() { m_model.ApplyExpandedList(m_expandedFolders.Get()); }
    void CollectExpandedFolders();
    void SaveExpandedFolders() const;
    void LoadExpandedFolders();

    // The selected files, special entries among them, and the selected folders. Only SelectFile repaints.

    /// Adds to the selection, opens the file's folder and makes it the current file.
    void SelectFile(const String& strPath);
    void ClearSelection() { m_selectedFiles.Clear(); }
    void AddToSelection(const String& strPath) { m_selectedFiles.Add(strPath); }
    void RemoveFromSelection(const String& strPath) { m_selectedFiles.Remove(strPath); }
    bool IsSelected(const String& strPath) const { return m_selectedFiles.Contains(strPath); }
    /// Adds the files between the topmost and the bottommost selected one.
    void SelectRange();
    void ClearFolderSelection() { m_selectedFolders.Clear(); }
    void AddFolderToSelection(const String& strPath) { m_selectedFolders.Add(strPath); }
    bool IsFolderSelected(const String& strPath) const { return m_selectedFolders.Contains(strPath); }
    bool HasFolderSelection() const { return !m_selectedFolders.IsEmpty(); }
    void ClearAllSelections();
    checked_value<String> GetLastSelected() const { return m_selectedFiles.GetLast(); }
    checked_uint FindLastSelectedRow() const;
    bool IsSpecialEntry(const String& strName) const { return m_model.IsSpecialEntry(strName); }
    bool IsLastSelectedSpecial() const;
    /// Without the special entries.
    std::vector<String> GetSelectedFiles() const;
    bool HasDeletableSelection() const { return HasFolderSelection() || !GetSelectedFiles().empty(); }
    /// Where new items belong.
    Util::Dir GetCurrentFolder() const;

    // Changing the disk

    /// Makes one in the current folder, and lets the user name it.
    virtual void NewFolder();
    /// Both let the user type a new name, and return the entry's path afterwards.
    String RenameEntry(uint32_t uRow, const checked_value<OverwriteQuestion>& question = {});
    String EditFileName(const String& strPath, const checked_value<OverwriteQuestion>& question = {});
    /// Moves all that is selected. Then the selection is what bears the moved names in the target folder.
    void MoveEntries(const String& strTargetFolder);
    /// Both say whether anything went to the trash. The first takes only files.
    bool DeleteSelection();
    bool DeleteSelectionFromMenu(Ask ask);

    /// May reorder the files of one folder, which come in byte order.
    virtual void SortFiles(std::vector<FileExplorerNode::FileInfo>& /*files*/) {}
    virtual void OnScrolled() {}
    virtual void OnFolderToggled(const Util::Dir& /*folder*/, bool /*bExpanded*/) {}

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

protected:
    /// The folder of a file, or the parent of a folder, with its final slash.
    static String FolderOf(const String& strPath);
    void ShowError(const String& strText, Native::AlertStyle style = Native::AlertStyle::Critical);

private:
    enum class EntryKind
    {
        File,
        Folder
    };

    /// From a press on a row to its release. It holds paths, since the rows may change meanwhile.
    struct Drag
    {
        String strPressed;
        checked_value<String> target;
    };

    int GetIndent(const Row& row) const;
    void SetScrollPosition(int position);
    void PaintRow(DrawContext& dc, uint32_t uRow) const;
    void PaintRowFill(DrawContext& dc, const Row& row, const Rect& rect) const;
    uint32_t GetLabelColor(const Row& row) const;

    void ToggleFolder(const Row& row);
    void PressFolder(const Row& row, uint32_t uFlags);
    /// False if the change was refused, or the view is gone.
    bool PressFile(const Row& row, uint32_t uFlags);
    void UpdateDropTarget(const Point& pos);
    void EndDrag();
    checked_uint FindRowAfterKey(uint32_t uKey, uint32_t uFrom) const;

    bool AskYesNo(const String& strTitle, const String& strText);
    Native::InlineEditorParams GetEditorPlace(const String& strPath) const;
    checked_value<String> AskForNewPath(const Row& row, const checked_value<OverwriteQuestion>& question);
    bool MayOverwrite(const String& strPath, const checked_value<OverwriteQuestion>& question);
    enum class MoveOutcome
    {
        None, ///< Nothing to do, or it failed.
        Kept, ///< The user kept what was in its way.
        Moved
    };

    /// The view may be gone afterwards.
    MoveOutcome MoveEntry(const String& strPath, const String& strNew, EntryKind kind);
    bool Rename(const String& strOld, const String& strNew, EntryKind kind);
    bool MoveToTrash(const std::vector<String>& paths);

    FileExplorer m_model{this};
    std::vector<Row> m_rows;
    PathList m_selectedFiles;
    PathList m_selectedFolders;
    PathList m_expandedFolders;
    checked_value<String> m_currentFile;
    checked_value<String> m_modifiedPath;
    checked_value<String> m_highlightedPath;
    checked_value<Drag> m_drag;

    Util::Preferences* m_pPreferences;
    String m_strPreferenceKey;
    std::string m_forbiddenCharacters;
    bool m_bFoldersMovable = true;
    Images m_images;
    int m_indentStep;
    Colors m_colors;
    Fonts m_fonts;
    ScrollBar* m_pScrollBar;
};

} // namespace UI
