/*
 * Lists the item texts of its box in rows of fixed height. Size and contents are read from the box
 * whenever they are needed, so the popup holds no copy that could go stale.
 */
#include "editor/Controls/Selectors/FractavoComboBoxPopup.h"

#include "UI/Core/Canvas.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"

namespace UI
{

constexpr uint32_t kGeneratorHighlightColor = 0xFF002440;
constexpr int kRowHeight = FractavoComboBox::GetItemHeight();
constexpr int kPadding = FractavoComboBox::GetListPadding();

FractavoComboBoxPopup::FractavoComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox, Skin skin)
    : RowPopup(pHostWindow, pBox, {.height = kRowHeight, .margin = kPadding}),
      m_uHighlightColor(skin == Skin::Generator ? kGeneratorHighlightColor : kHighlightColor)
{}

Size FractavoComboBoxPopup::GetListSize() const
{
    // In a stutter box 200 wide, with an inset of 19, ten items give a list of 162 by 176.
    return {Box().GetWidth() - 2 * Box().GetListInset(),
            static_cast<int>(Box().GetItemCount()) * kRowHeight + 2 * kPadding};
}

void FractavoComboBoxPopup::Paint(DrawContext& dc)
{
    PaintPlate(dc);

    const Font& font = *GetCanvas()->GetFont();
    for (uint32_t uRow = 0; uRow < Box().GetItemCount(); ++uRow)
    {
        if (!IsInClip(dc, uRow))
            continue;

        const Rect rect = GetItemRect(uRow);
        if (IsCurrent(uRow))
            dc.FillRect(rect, FillMode::Filled, m_uHighlightColor, GetPaintAlpha());
        // Centres the text and lifts it by one pixel: a line height of 13 starts (17 - 13) / 2 - 1
        // = 1 below the row's top.
        const Point topLeft{FractavoComboBox::GetItemTextX(), rect.m_top + (kRowHeight - font.GetLineHeight()) / 2 - 1};
        dc.DrawText(font, topLeft, Box().GetItemText(uRow), kWhite, GetPaintAlpha());
    }
}

} // namespace UI
