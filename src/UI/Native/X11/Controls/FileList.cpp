#include "UI/Native/X11/Controls/FileList.h"

#include "UI/Native/Keys.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kPadding = 4;
constexpr int kIconColumn = 30;
constexpr int kTrackWidth = 12;
constexpr int kThumbWidth = 6;
constexpr int kMinThumbHeight = 24;
constexpr int kRowsPerNotch = 3;

} // namespace

int FileList::GetHeightOf(int rows)
{
    return rows * Theme::kRowHeight + 2 * kPadding;
}

void FileList::SetEntries(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    m_firstRow = m_anchorRow = 0;
    m_currentRow = -1;
}

void FileList::Select(const String& strName)
{
    if (const auto found = std::ranges::find(m_entries, strName, &Entry::strName); found != m_entries.end())
        SelectRow(static_cast<int>(found - m_entries.begin()), 0);
}

std::vector<FileList::Entry> FileList::GetSelection() const
{
    std::vector<Entry> selection;
    std::ranges::copy_if(m_entries, std::back_inserter(selection), &Entry::bSelected);
    return selection;
}

void FileList::Paint(const Painter& painter, const State& state)
{
    painter.Plate(GetRect(), Theme::kPage, state.bFocused ? Theme::kEdge : Theme::kOutline);

    const Rect area = GetRowArea();
    Rect row = Rect::FromPointAndSize(area.TopLeft(), {area.Width(), Theme::kRowHeight});
    for (const Entry& entry :
         std::span(m_entries).subspan(m_firstRow, std::min(GetVisibleRows(), GetCount() - m_firstRow)))
    {
        if (entry.bSelected)
            painter.FillRounded(row, Theme::kAccent);
        const uint32_t iconColor = entry.bFolder ? Theme::kDimText : Theme::kDisabledText;
        painter.Draw(entry.bFolder ? Symbol::Folder : Symbol::File,
                     Rect::FromPointAndSize(row.TopLeft(), {kIconColumn, row.Height()}),
                     entry.bSelected ? Theme::kPage : iconColor);
        painter.Text({row.m_left + kIconColumn, row.m_right - kPadding, row.m_top, row.m_bottom}, entry.strName,
                     entry.bSelected ? Theme::kPage : Theme::kText);
        row = row.Offset({0, Theme::kRowHeight});
    }

    if (GetScrollTrack().HasArea())
        painter.FillRounded(GetThumb(), m_bDraggingThumb ? Theme::kDimText : Theme::kEdge, kThumbWidth / 2);
}

// Input

void FileList::OnMouse(const MouseInput& input)
{
    if (input.IsLeftPress())
        OnPress(input);
    else if (input.type == MouseEvent::Wheel)
        ScrollTo(m_firstRow - input.wheelDelta * kRowsPerNotch / kWheelNotch);
    else if (input.type == MouseEvent::Move && m_bDraggingThumb)
        DragThumbTo(input.pos.m_y);
    else if (input.type == MouseEvent::Up)
        m_bDraggingThumb = false;
}

void FileList::OnPress(const MouseInput& input)
{
    m_bDraggingThumb = GetScrollTrack().Contains(input.pos);
    if (m_bDraggingThumb)
        DragThumbTo(input.pos.m_y);
    if (!GetRowArea().Contains(input.pos))
        return;

    const int row = m_firstRow + (input.pos.m_y - GetRowArea().m_top) / Theme::kRowHeight;
    if (row >= GetCount())
    {
        for (Entry& entry : m_entries)
            entry.bSelected = false;
        m_behaviour.onSelectionChanged();
    }
    else if (input.type == MouseEvent::DoubleClick && row == m_currentRow && input.uFlags == 0)
    {
        m_behaviour.onDoubleClick();
    }
    else
    {
        SelectRow(row, input.uFlags);
    }
}

bool FileList::OnKeyDown(const KeyInput& input)
{
    const std::pair<uint32_t, int> steps[] = {{Key::kUp, -1},
                                              {Key::kDown, 1},
                                              {Key::kPageUp, -GetVisibleRows()},
                                              {Key::kPageDown, GetVisibleRows()},
                                              {Key::kHome, -GetCount()},
                                              {Key::kEnd, GetCount()}};
    for (const auto& [uKey, step] : steps)
    {
        if (uKey == input.uKey && GetCount() > 0)
        {
            SelectRow(std::clamp(m_currentRow + step, 0, GetCount() - 1), input.uModifiers & Modifier::kShift);
            return true;
        }
    }
    return false;
}

void FileList::SelectRow(int row, uint32_t uModifiers)
{
    const uint32_t uMode = m_behaviour.bSelectsSeveral ? uModifiers : 0;
    m_currentRow = row;
    if ((uMode & Modifier::kShift) == 0)
        m_anchorRow = row;

    if (uMode == Modifier::kCommand)
    {
        m_entries[row].bSelected = !m_entries[row].bSelected;
    }
    else
    {
        for (int i = 0; i < GetCount(); ++i)
            m_entries[i].bSelected = i >= std::min(row, m_anchorRow) && i <= std::max(row, m_anchorRow);
    }
    ScrollTo(std::clamp(m_firstRow, row + 1 - GetVisibleRows(), row));
    m_behaviour.onSelectionChanged();
}

// Geometry

int FileList::GetVisibleRows() const
{
    return std::max(GetRect().Inset(kPadding).Height() / Theme::kRowHeight, 1);
}

Rect FileList::GetRowArea() const
{
    Rect area = GetRect().Inset(kPadding);
    area.m_right -= GetScrollTrack().Width();
    return area;
}

Rect FileList::GetScrollTrack() const
{
    Rect track = GetRect().Inset(kPadding);
    track.m_left = track.m_right + 1 - kTrackWidth;
    return GetCount() > GetVisibleRows() ? track : kEmptyRect;
}

Rect FileList::GetThumb() const
{
    const Rect track = GetScrollTrack();
    const int height = std::max(track.Height() * GetVisibleRows() / GetCount(), kMinThumbHeight);
    const int top = (track.Height() - height) * m_firstRow / (GetCount() - GetVisibleRows());
    return Rect::FromXYWH(track.m_right - kThumbWidth, track.m_top + top, kThumbWidth, height);
}

void FileList::ScrollTo(int firstRow)
{
    m_firstRow = std::clamp(firstRow, 0, std::max(GetCount() - GetVisibleRows(), 0));
}

void FileList::DragThumbTo(int y)
{
    const Rect track = GetScrollTrack();
    if (track.IsEmpty())
        return;
    const int thumbHeight = GetThumb().Height();
    ScrollTo((y - track.m_top - thumbHeight / 2) * (GetCount() - GetVisibleRows()) /
             std::max(track.Height() - thumbHeight, 1));
}

} // namespace UI::Native::X11
