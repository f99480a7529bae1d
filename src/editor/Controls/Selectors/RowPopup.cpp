/*
 * Provides what the lists of a box share: the geometry of equal rows, hit testing, highlighting
 * under the mouse and the black plate. It reports opening and closing to the box, which then grows
 * or shrinks.
 */
#include "editor/Controls/Selectors/RowPopup.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Widgets/Scrolling/ScrollView.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"

namespace UI
{

RowPopup::RowPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox, const Rows& rows)
    : ComboBoxPopup(pHostWindow, pBox), m_pBox(pBox), m_rows(rows)
{
    SetWantsMouseMoves(true);
}

bool RowPopup::ChooseItemAtPoint(const Point& pos)
{
    if (!ItemAt(pos).IsValid())
        return false;

    ChooseItemAt(pos);
    return true;
}

Point RowPopup::GetListOffset() const
{
    // The box's height includes its frame while expanded, so this lies just below the face only
    // when the box is closed.
    return {m_pBox->GetListInset(), m_pBox->GetHeight() + 1};
}

void RowPopup::SetCurrentItem(const checked_uint& index)
{
    m_currentItem = index;
    Invalidate();
}

Rect RowPopup::GetItemRect(uint32_t uIndex) const
{
    const checked_uint barWidth = m_pBox->GetPopupScrollBarWidth();
    // Rows end where the scroll bar begins, less one pixel of overlap.
    const int covered = barWidth.IsValid() ? static_cast<int>(barWidth.Value()) - 1 : 0;
    return Rect::FromXYWH(m_rows.margin, m_rows.margin + m_rows.height * static_cast<int>(uIndex),
                          GetWidth() - 2 * m_rows.margin - covered, m_rows.height);
}

checked_uint RowPopup::ItemAt(const Point& pos) const
{
    // Positions within the margin must be refused here, since division rounds towards zero: with
    // margin 3 and height 17, y = 1 would give row 0. Below that, y = 19 is row 0 and y = 20 row
    // 1.
    if (m_pBox->GetHeight() < 1 || !GetBounds().Contains(pos) || pos.m_y < m_rows.margin)
        return {};

    const auto uRow = static_cast<uint32_t>((pos.m_y - m_rows.margin) / m_rows.height);
    return uRow < m_pBox->GetItemCount() ? uRow : checked_uint();
}

void RowPopup::OnPopupOpened()
{
    if (m_pBox->IsScrollToCurrentOnOpen())
        m_pBox->ScrollPopupToItem(m_currentItem);
    m_pBox->ShowExpanded();
}

void RowPopup::OnPopupClosed()
{
    m_pBox->HideExpanded();
}

bool RowPopup::OnMouseMove(const Point& pos, uint32_t /*uFlags*/)
{
    // A mouse that rests on the window's top edge would scroll the list on every move.
    const checked_uint row = ItemAt(pos);
    if (pos.m_y == -GetAbsoluteY() || !row.IsValid() || IsCurrent(row.Value()))
        return true;

    SetCurrentItem(row);
    Rect rect = GetItemRect(row.Value());
    // Includes the margin, so that reaching the first row scrolls fully to the top.
    rect.m_top -= m_rows.margin;
    m_pBox->GetPopupScrollView()->ScrollRectToVisible(rect);
    return true;
}

bool RowPopup::IsInClip(DrawContext& dc, uint32_t uRow) const
{
    return Rect::Intersect(GetItemRect(uRow).Offset(dc.GetOrigin()), dc.GetClipRect()).HasArea();
}

void RowPopup::PaintPlate(DrawContext& dc) const
{
    dc.FillRect(GetBounds(), FillMode::Filled, kBlack, GetPaintAlpha());
}

} // namespace UI
