#include "UI/Explorer/FileExplorerView.h"

#include "UI/Core/Canvas.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"
#include "UI/Widgets/Scrolling/PlainScrollBar.h"
#include "Util/Files/Path.h"
#include "Util/System/Preferences.h"

namespace UI
{

constexpr int kIndentGap = 2;
constexpr int kRowMargin = 4;
constexpr int kFolderLabelMargin = 7;
constexpr int kFillFading = 130;
constexpr char kFolderListSeparator = '|';

static ScrollBar* MakeScrollBar(Frame* pFrame, Window* pView)
{
    constexpr const char* kName = "Scroll Bar";
    ScrollBar* pBar = CreateProductScrollBar(pFrame, pView, kName, Orientation::Vertical);
    return pBar ? pBar : new PlainScrollBar(pFrame, pView, kName, Orientation::Vertical);
}

static bool Is(const checked_value<String>& path, const FileExplorerView::Row& row)
{
    return path.IsValid() && path.Value() == row.strPath;
}

FileExplorerView::FileExplorerView(Frame* pFrame, Window* pParent, const String& strName,
                                   Util::Preferences* pPreferences, const String& strPreferenceKey, Images images)
    : Window(pFrame, pParent, strName),
      m_pPreferences(pPreferences),
      m_strPreferenceKey(strPreferenceKey),
      m_images(std::move(images)),
      m_indentStep(std::max(DIBits::SizeOf(m_images.pExpandedSelected).m_xWidth, 0)),
      m_pScrollBar(MakeScrollBar(pFrame, this))
{
    Connect(m_pScrollBar, "2sigUserScrolled(int)", this, "1slotScrollBarMoved()");
}

void FileExplorerView::SetRootFolder(const String& strFolder)
{
    m_model.SetRootFolder(strFolder);
    UpdateScrollBar();
}

void FileExplorerView::GetFileNames(const String& strFolderName, std::vector<String>& names) const
{
    m_model.GetFileNames(strFolderName, names);
}

String FileExplorerView::FolderOf(const String& strPath)
{
    return Util::Path::ToNative(Util::Path::GetFolder(strPath));
}

// Rows

void FileExplorerView::Refresh()
{
    const ScopedCursor busy{Cursor(CursorType::Busy)};
    m_model.Rebuild();
    ApplyExpandedFolders();
    UpdateScrollBar();
}

void FileExplorerView::UpdateScrollBar()
{
    m_model.BuildRows(m_rows);
    UpdateScrollRange();
    Invalidate();
}

void FileExplorerView::UpdateScrollRange()
{
    const int overflow = (static_cast<int>(m_rows.size()) - GetVisibleRowCount()) * kRowHeight;
    m_pScrollBar->SetRange({0, overflow}, m_pScrollBar->GetPosition(), GetHeight());
    m_pScrollBar->SetVisible(overflow >= 0);
}

void FileExplorerView::OnGeometryChanged()
{
    m_pScrollBar->SetGeometry(GetWidth() - m_pScrollBar->GetWidth(), 0, m_pScrollBar->GetWidth(), GetHeight());
    UpdateScrollRange();
}

void FileExplorerView::slotScrollBarMoved()
{
    Invalidate();
    OnScrolled();
}

checked_uint FileExplorerView::FindRow(const String& strPath) const
{
    const auto found = std::ranges::find(m_rows, strPath, &Row::strPath);
    return found != m_rows.end() ? static_cast<uint32_t>(found - m_rows.begin()) : checked_uint();
}

int FileExplorerView::GetFirstVisibleRow() const
{
    return m_pScrollBar->GetPosition() / kRowHeight;
}

Rect FileExplorerView::GetRowRect(uint32_t uRow) const
{
    const int width = GetWidth() - (m_pScrollBar->IsVisible() ? m_pScrollBar->GetWidth() : 0);
    return Rect::FromXYWH(0, (static_cast<int>(uRow) - GetFirstVisibleRow()) * kRowHeight, width, kRowHeight);
}

int FileExplorerView::GetIndent(const Row& row) const
{
    return (m_indentStep + kIndentGap) * static_cast<int>(row.uDepth - 1);
}

Rect FileExplorerView::GetExpanderRect(uint32_t uRow) const
{
    if (uRow >= m_rows.size())
        return kEmptyRect;
    return Rect::FromXYWH(GetIndent(m_rows[uRow]), GetRowRect(uRow).m_top, m_indentStep + kIndentGap, kRowHeight);
}

checked_uint FileExplorerView::RowAtPoint(const Point& pos) const
{
    if (!Rect::FromSize({GetWidth(), GetVisibleRowCount() * kRowHeight}).Contains(pos))
        return {};

    const auto uRow = static_cast<uint32_t>(GetFirstVisibleRow() + pos.m_y / kRowHeight);
    return uRow < m_rows.size() ? uRow : checked_uint();
}

checked_uint FileExplorerView::HitTestExpander(const Point& pos) const
{
    const checked_uint row = RowAtPoint(pos);
    return row.IsValid() && m_rows[row.Value()].bFolder && GetExpanderRect(row.Value()).Contains(pos) ? row
                                                                                                      : checked_uint();
}

void FileExplorerView::SetScrollPosition(int position)
{
    m_pScrollBar->SetRange(m_pScrollBar->GetRange(), position, m_pScrollBar->GetPage());
    Invalidate();
}

void FileExplorerView::ScrollToRow(uint32_t uRow)
{
    const auto row = static_cast<int>(uRow);
    if (!m_pScrollBar->HasRange())
        return;

    if (row < GetFirstVisibleRow())
        SetScrollPosition(row * kRowHeight);
    else if (row >= GetFirstVisibleRow() + GetVisibleRowCount())
        SetScrollPosition((row + 1 - GetVisibleRowCount()) * kRowHeight);
}

void FileExplorerView::ScrollToPath(const String& strPath)
{
    if (const checked_uint row = FindRow(strPath); row.IsValid())
        ScrollToRow(row.Value());
}

void FileExplorerView::ScrollToSelection()
{
    if (const checked_uint row = FindLastSelectedRow(); row.IsValid())
        ScrollToRow(row.Value());
}

bool FileExplorerView::IsLastSelectedVisible() const
{
    const checked_uint row = FindLastSelectedRow();
    return row.IsValid() && !m_rows[row.Value()].bSpecial && RowAtPoint(GetRowRect(row.Value()).TopLeft()).IsValid();
}

void FileExplorerView::SetModifiedPath(const checked_value<String>& path)
{
    m_modifiedPath = path;
    Invalidate();
}

void FileExplorerView::SetHighlightedPath(const checked_value<String>& path)
{
    m_highlightedPath = path;
    Invalidate();
}

// Open folders

void FileExplorerView::ExpandToPath(const String& strFolder)
{
    const bool bEndsInSeparator = strFolder.EndsWith("/") || strFolder.EndsWith("\\");
    if (m_expandedFolders.Add(bEndsInSeparator ? strFolder.Left(strFolder.GetLength() - 1) : strFolder))
        ApplyExpandedFolders();
}

void FileExplorerView::CollectExpandedFolders()
{
    std::vector<String> paths;
    m_model.CollectExpanded(paths);
    m_expandedFolders.Assign(paths);
}

void FileExplorerView::SaveExpandedFolders() const
{
    if (m_pPreferences)
        m_pPreferences->SetString(m_strPreferenceKey,
                                  String::Join(String(kFolderListSeparator), m_expandedFolders.Get()));
}

void FileExplorerView::LoadExpandedFolders()
{
    if (m_pPreferences)
        m_expandedFolders.Assign(
            String::SplitAtChar(kFolderListSeparator, m_pPreferences->GetString(m_strPreferenceKey)));
}

// The selection

void FileExplorerView::SelectFile(const String& strPath)
{
    if (m_selectedFiles.Add(strPath) && !IsSpecialEntry(strPath))
        ExpandToPath(FolderOf(strPath));
    m_currentFile = strPath;
    Invalidate();
}

void FileExplorerView::SelectRange()
{
    const auto isSelected = [this](const Row& row) { return IsSelected(row.strPath); };
    const auto end = std::find_if(m_rows.rbegin(), m_rows.rend(), isSelected).base();
    for (auto row = std::find_if(m_rows.begin(), end, isSelected); row != end; ++row)
        if (!row->bFolder)
            AddToSelection(row->strPath);
}

void FileExplorerView::ClearAllSelections()
{
    ClearSelection();
    ClearFolderSelection();
}

checked_uint FileExplorerView::FindLastSelectedRow() const
{
    return m_selectedFiles.IsEmpty() ? checked_uint() : FindRow(GetLastSelected().Value());
}

bool FileExplorerView::IsLastSelectedSpecial() const
{
    return !m_selectedFiles.IsEmpty() && IsSpecialEntry(GetLastSelected().Value());
}

std::vector<String> FileExplorerView::GetSelectedFiles() const
{
    std::vector<String> files = m_selectedFiles.Get();
    std::erase_if(files, [this](const String& strPath) { return IsSpecialEntry(strPath); });
    return files;
}

Util::Dir FileExplorerView::GetCurrentFolder() const
{
    if (HasFolderSelection())
        return Util::Dir(m_selectedFolders.GetLast().Value());
    if (m_selectedFiles.IsEmpty() || IsLastSelectedSpecial())
        return Util::Dir(m_model.GetRootFolder());
    return Util::Dir(FolderOf(GetLastSelected().Value()));
}

// Painting

void FileExplorerView::Paint(DrawContext& dc)
{
    const auto uEnd = std::min<size_t>(m_rows.size(), static_cast<size_t>(GetFirstVisibleRow() + GetVisibleRowCount()));
    for (auto uRow = static_cast<uint32_t>(GetFirstVisibleRow()); uRow < uEnd; ++uRow)
        PaintRow(dc, uRow);

    dc.FillRect(GetBounds(), FillMode::Outline, m_colors.border, GetPaintAlpha());
    Window::Paint(dc);
}

void FileExplorerView::PaintRowFill(DrawContext& dc, const Row& row, const Rect& rect) const
{
    const int alpha = std::max(GetPaintAlpha() - kFillFading, 0);
    if (row.bFolder ? IsFolderSelected(row.strPath) : IsSelected(row.strPath))
        dc.FillRect(rect, FillMode::Filled, m_colors.selectionFill, alpha);
    else if (Is(m_highlightedPath, row))
        dc.FillRect(rect, FillMode::Filled, m_colors.highlight, alpha);

    if (m_drag.IsValid() && Is(m_drag.Value().target, row) && m_drag.Value().strPressed != row.strPath)
        dc.FillRect(rect, FillMode::Outline, m_colors.highlight, alpha);
}

uint32_t FileExplorerView::GetLabelColor(const Row& row) const
{
    if (Is(m_currentFile, row) && m_colors.currentFileText.IsValid())
        return m_colors.currentFileText.Value();
    return IsSelected(row.strPath) ? m_colors.selectedText : m_colors.text;
}

void FileExplorerView::PaintRow(DrawContext& dc, uint32_t uRow) const
{
    const Row& row = m_rows[uRow];
    const Rect rect = GetRowRect(uRow);
    PaintRowFill(dc, row, rect);

    int x = GetIndent(row) + kRowMargin;
    uint32_t uFont = Is(m_highlightedPath, row) ? m_fonts.highlight : m_fonts.file;
    if (row.bFolder)
    {
        for (const auto& pIcon : {row.bExpanded ? m_images.pExpanded : m_images.pCollapsed, m_images.pFolderSelected})
        {
            const Size size = DIBits::SizeOf(pIcon);
            DIBits::DrawAt(pIcon, dc, {x, rect.m_top + (kRowHeight - size.m_yHeight) / 2}, GetPaintAlpha());
            x += size.m_xWidth + 1;
        }
        x = GetIndent(row) + 2 * m_indentStep + kFolderLabelMargin;
        uFont = m_fonts.folder;
    }

    const Font& font = *GetCanvas()->GetFont(uFont);
    const String strLabel = Is(m_modifiedPath, row) ? "*" + row.strName : row.strName;
    dc.DrawText(font, {x, rect.m_top + kRowHeight / 2 - font.GetLineHeight() / 2}, strLabel, GetLabelColor(row),
                GetPaintAlpha());
}

} // namespace UI
