/*
 * Turns mouse and key events into selecting, opening, dragging, renaming and deleting. A left
 * press captures the mouse and begins a Drag, moves update its target, and the release either
 * moves the selection to another row's folder or settles a plain click. The capture and m_drag tie
 * these handlers together: EndDrag clears both, and a release without the capture is ignored.
 * Signals, menus and questions may rebuild the rows or destroy the view, so rows are copied first
 * and a guard is checked before going on.
 */
#include "UI/Core/Frame.h"
#include "UI/Explorer/FileExplorerView.h"
#include "UI/Native/Keys.h"
#include "UI/Native/MessageBox.h"
#include "UI/Native/PopupMenu.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"

namespace UI
{

static bool AddsToSelection(uint32_t uFlags)
{
    return (uFlags & (Modifier::kControl | Modifier::kCommand | Modifier::kShift)) != 0;
}

// Rows are copied before anything is announced, since a receiver may rebuild them.
bool FileExplorerView::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    const WeakGuard alive(this);
    GetFrame()->SetCapture(this);

    if (const checked_uint index = RowAtPoint(pos); index.IsValid())
    {
        const Row row = m_rows[index.Value()];
        // A press on the expander begins no drag, so its release neither moves nor selects
        // anything.
        if (HitTestExpander(pos).IsValid())
        {
            ToggleFolder(row);
        }
        else
        {
            // The target starts as the pressed row itself, so a release without any movement is a
            // click and not a drop.
            m_drag = Drag{.strPressed = row.strPath, .target = row.strPath};
            if (row.bFolder)
                PressFolder(row, uFlags);
            else if (!PressFile(row, uFlags))
                return true;
        }
    }

    if (alive)
        SetFocus();
    return true;
}

void FileExplorerView::ToggleFolder(const Row& row)
{
    // Taken from the copied row, which still tells the state before the toggle. With Alt down, the
    // folders below are set to the same state, and touched collects those to be recorded.
    const bool bExpand = !row.bExpanded;
    std::vector<String> touched;
    if (IsAltDown())
        m_model.SetExpandedRecursive(row.strPath, bExpand, touched);
    else if (m_model.ToggleExpanded(row.strPath))
        touched.push_back(row.strPath);
    // The rows are rebuilt first, so that an override of OnFolderToggled meets them in their new
    // state.
    UpdateScrollBar();

    for (const String& strFolder : touched)
    {
        OnFolderToggled(Util::Dir(strFolder), bExpand);
        if (bExpand)
            ExpandToPath(strFolder);
        else
            RemoveExpandedFolder(strFolder);
    }
}

void FileExplorerView::PressFolder(const Row& row, uint32_t uFlags)
{
    // Pressing a folder that is already selected keeps the whole selection, so that all of it can
    // be dragged. Any other folder replaces the selection unless a modifier is held.
    if (!IsFolderSelected(row.strPath) && !AddsToSelection(uFlags))
        ClearAllSelections();
    AddFolderToSelection(row.strPath);
    Invalidate();
    sigSelectionChanged();
}

bool FileExplorerView::PressFile(const Row& row, uint32_t uFlags)
{
    const WeakGuard alive(this);
    // Compared again at the end, to learn whether a receiver of either signal has shown an alert
    // in the meantime.
    const uint32_t uAlertsBefore = Native::GetAlertCount();

    bool bConfirm = true;
    sigConfirmSelectionChange(bConfirm);
    if (alive && bConfirm)
    {
        // A special entry clears the selection even with a modifier held. A file that is selected
        // already keeps the others, as a drag of them all may follow; OnMouseUp narrows the
        // selection if it was only a click.
        if (row.bSpecial || (!IsSelected(row.strPath) && !AddsToSelection(uFlags)))
            ClearAllSelections();

        if (row.bSpecial)
            SelectFile(row.strPath);
        else
            AddToSelection(row.strPath);

        // The pressed file is in the selection by now, so it is one end of the range or lies
        // within it. With row 3 selected and row 7 pressed, the files in rows 4 to 6 are added.
        if (!row.bSpecial && (uFlags & Modifier::kShift))
            SelectRange();
        // Adding to the selection does not repaint by itself, and after the signal the view may be
        // gone.
        Invalidate();
        sigFileSelected(row.strPath, row.bSpecial);
    }

    // An alert has taken the release, and the next one must not count as a drop.
    if (alive && (!bConfirm || Native::GetAlertCount() != uAlertsBefore))
        EndDrag();
    return alive && bConfirm;
}

void FileExplorerView::UpdateDropTarget(const Point& pos)
{
    // The mouse also moves with no button down, or after a press on an expander or on empty space.
    if (!m_drag.IsValid())
        return;

    const checked_uint row = RowAtPoint(pos);
    // Away from the rows there is no target, and a release there does nothing.
    m_drag = Drag{.strPressed = m_drag.Value().strPressed,
                  .target = row.IsValid() ? m_rows[row.Value()].strPath : checked_value<String>()};
    Invalidate();
}

void FileExplorerView::EndDrag()
{
    m_drag = {};
    // The capture may have passed to another window, which must keep it.
    if (GetFrame()->GetCapture() == this)
        GetFrame()->ReleaseCapture();
    Invalidate();
}

bool FileExplorerView::OnMouseMove(const Point& pos, uint32_t /*uFlags*/)
{
    UpdateDropTarget(pos);
    return true;
}

bool FileExplorerView::OnMouseUp(const Point& pos, uint32_t uFlags)
{
    // The press was not ours, or its drag has already been ended by an alert or the right button.
    if (GetFrame()->GetCapture() != this)
        return false;

    // Copied because EndDrag clears the member.
    const checked_value<Drag> drag = m_drag;
    EndDrag();

    // Only a release on the row that was last shown as the target counts.
    const checked_uint index = RowAtPoint(pos);
    if (!drag.IsValid() || !drag.Value().target.IsValid() || !index.IsValid() || HitTestExpander(pos).IsValid())
        return true;
    const Row row = m_rows[index.Value()];
    if (row.strPath != drag.Value().target.Value())
        return true;

    // A drop on a special entry goes to the root folder, and one on a file goes to that file's
    // folder: on "/r/a/x" it moves to "/r/a/". A plain click on a file leaves it as the only
    // selected file, which the press put off in case a drag followed. MoveEntries may outlive the
    // view, so no member is used after it.
    if (row.strPath != drag.Value().strPressed)
        MoveEntries(row.bSpecial ? m_model.GetRootFolder() : row.bFolder ? row.strPath : FolderOf(row.strPath));
    else if (!row.bFolder && !AddsToSelection(uFlags))
        m_selectedFiles.Assign({row.strPath});
    return true;
}

bool FileExplorerView::OnMouseDoubleClick(const Point& pos, uint32_t /*uFlags*/)
{
    // Two quick clicks on an expander are two toggles and must not open the editor.
    if (const checked_uint row = RowAtPoint(pos); row.IsValid() && !HitTestExpander(pos).IsValid())
        RenameEntry(row.Value());
    return true;
}

bool FileExplorerView::OnRightMouseDown(const Point& pos, uint32_t /*uFlags*/)
{
    const checked_uint row = RowAtPoint(pos);
    if (!row.IsValid() || !m_rows[row.Value()].bFolder)
        return true;

    const WeakGuard alive(this);
    const String strFolder = m_rows[row.Value()].strPath;
    const auto selectOnlyTheFolder = [&] {
        ClearAllSelections();
        AddFolderToSelection(strFolder);
    };

    // If the left button is down as well, the menu will take its release.
    EndDrag();
    // Selected and painted at once, because the menu blocks and the user should see which folder
    // it is about.
    selectOnlyTheFolder();
    UpdateNow();

    Native::PopupMenu menu;
    menu.AddItem("Delete");
    // The menu has a single item, so any valid choice means Delete. AskYesNo is false if the view
    // is gone, so the block below can use it.
    if (menu.Popup(GetFrame()->GetNativeView(), Cursor::GetPosition()).IsValid() && alive &&
        AskYesNo("Delete Folder?", String("Are you sure you want to delete the folder %1?").Arg(strFolder)))
    {
        // The selection may have changed while the menu and the question were open, and
        // DeleteSelectionFromMenu takes whatever is selected. It is told not to ask, as the user
        // has just agreed.
        selectOnlyTheFolder();
        DeleteSelectionFromMenu(Ask::No);
    }
    return true;
}

bool FileExplorerView::OnMouseWheel(const Point& pos, int delta, uint32_t uFlags)
{
    // The scroll bar does the scrolling, wherever over the view the pointer is, and expects the
    // position relative to its own corner.
    return GetFrame()->DispatchToWindow(MouseEvent::Wheel, m_pScrollBar, pos - m_pScrollBar->GetGeometry().TopLeft(),
                                        uFlags, delta);
}

// No value means that the key does not navigate; uFrom means that there is no file to go to. uFrom
// must be the index of a row, so the list is not empty and the bounds of the clamp are in order.
checked_uint FileExplorerView::FindRowAfterKey(uint32_t uKey, uint32_t uFrom) const
{
    const auto from = static_cast<int>(uFrom);
    const int last = static_cast<int>(m_rows.size()) - 1;

    int row = from;
    switch (uKey)
    {
    case Key::kPageUp:
        row -= GetVisibleRowCount();
        break;
    case Key::kPageDown:
        row += GetVisibleRowCount();
        break;
    case Key::kHome:
        row = 0;
        break;
    case Key::kEnd:
        row = last;
        break;
    case Key::kLeft:
    case Key::kUp:
        --row;
        break;
    case Key::kRight:
    case Key::kDown:
        ++row;
        break;
    default:
        return {};
    }

    // The direction is settled before the clamp and carries the search on past folders: Down from
    // row 5 with a folder in row 6 lands on a file in row 7.
    const int direction = row > from ? 1 : -1;
    for (row = std::clamp(row, 0, last); row >= 0 && row <= last; row += direction)
        if (!m_rows[static_cast<size_t>(row)].bFolder)
            return static_cast<uint32_t>(row);
    return uFrom;
}

bool FileExplorerView::OnKeyDown(uint32_t uKey, uint32_t /*uModifiers*/, bool /*bRepeat*/)
{
    const checked_uint from = FindLastSelectedRow();
    const checked_uint to = from.IsValid() ? FindRowAfterKey(uKey, from.Value()) : checked_uint();
    // A navigation key that leads nowhere still counts as handled. Other keys, or a selection
    // without a row, leave the event to others.
    if (!to.IsValid() || to.Value() == from.Value())
        return to.IsValid();

    const Row row = m_rows[to.Value()];
    ClearAllSelections();
    SelectFile(row.strPath);
    ScrollToSelection();
    SetFocus();
    sigFileSelected(row.strPath, row.bSpecial);
    return true;
}

} // namespace UI
