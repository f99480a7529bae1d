/*
 * Paints a row in layers, the background fill first, then the swatch, then the text, from state
 * that the setters stored beforehand. The selected mark, colours, font and fill inset sit in
 * m_options, the item's own copy of the options it was built with. Changing the text or the
 * explicit tooltip works out the shown tooltip afresh.
 */
#include "UI/Widgets/Lists/ListBoxItem.h"

#include "UI/Core/Canvas.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"

namespace UI
{

namespace
{
constexpr int kDefaultWidth = 100;
constexpr uint32_t kNormalText = 0xFFBCBCBC;
constexpr uint32_t kSelectedText = 0xFF262626;
constexpr uint32_t kSelectedFill = 0x6BFFFFFF;
constexpr uint32_t kHighlightFill = 0x6BAFAFAF;
constexpr int kSwatchWidth = 20;
constexpr int kSwatchMargin = 2;
} // namespace

ListBoxItem::ListBoxItem(Frame* pFrame, Window* pParent, const String& strName, const String& strText,
                         const ListBoxItemOptions& options)
    : Window(pFrame, pParent, strName), m_options(options)
{
    SetText(strText);
    SetGeometry(0, 0, kDefaultWidth, options.m_height);
    SetFixedHeight(true);
}

// A tooltip set through SetToolTip survives a change of text; without one the tooltip follows the
// new text.
void ListBoxItem::SetText(const String& strText)
{
    m_strText = strText;
    SetToolTipText(m_explicitToolTip.ValueOr(m_strText));
}

void ListBoxItem::SetToolTip(const checked_value<String>& toolTip)
{
    m_explicitToolTip = toolTip;
    SetToolTipText(m_explicitToolTip.ValueOr(m_strText));
}

void ListBoxItem::SetItemEnabled(bool bEnabled)
{
    SetEnabled(bEnabled);
    SetTreeAlpha(bEnabled ? kOpaque : kDimmedAlpha);
}

// Text "Layer", number 3 and a swatch of alpha 128 give "Layer: 3 [Alpha: 128]". Arg works on the
// suffixes alone, so a "%1" in the item's own text stays as it is.
String ListBoxItem::GetShownText() const
{
    String strShown = m_strText;
    if (m_number.IsValid())
        strShown += String(": %1").Arg(m_number.Value());
    if (const unsigned uAlpha = AlphaOf(m_swatch.Value()); uAlpha != kTransparent)
        strShown += String(" [Alpha: %1]").Arg(uAlpha);
    return strShown;
}

// Selected wins over highlighted, and highlighted over normal. Only the normal fill can come back
// absent.
checked_uint ListBoxItem::GetFillColor() const
{
    const ListBoxColors& colors = m_options.m_colors;
    if (IsSelected())
        return colors.m_selectedFill.ValueOr(kSelectedFill);
    return m_bHighlighted ? checked_uint(colors.m_highlightFill.ValueOr(kHighlightFill)) : colors.m_normalFill;
}

void ListBoxItem::PaintSwatch(DrawContext& dc) const
{
    // In a row 18 high with an indent of 4 this is 20 by 14 at (4, 2).
    const Rect outline = Rect::FromXYWH(m_textIndent, kSwatchMargin, kSwatchWidth, GetHeight() - 2 * kSwatchMargin);
    dc.FillRect(outline, FillMode::Outline, kBlack, GetPaintAlpha());
    dc.FillRect(outline.Inset(1), FillMode::Filled, m_swatch.Value(), GetPaintAlpha());
}

void ListBoxItem::Paint(DrawContext& dc)
{
    if (const checked_uint fill = GetFillColor(); fill.IsValid())
    {
        dc.FillRect(GetBounds().Inset(m_options.m_fillInset), FillMode::Filled, fill.Value(),
                    std::min<int>(kOpaque, AlphaOf(fill.Value()) + GetPaintAlpha()));
    }
    if (m_swatch.IsValid())
        PaintSwatch(dc);

    // Without a font only the text is left out; fill and swatch are already drawn.
    const Font* pFont = GetCanvas()->GetFont(m_options.m_uFont);
    if (!pFont)
        return;
    const ListBoxColors& colors = m_options.m_colors;
    const uint32_t uColor = IsSelected() || m_bHighlighted ? colors.m_selectedText.ValueOr(kSelectedText)
                                                           : colors.m_normalText.ValueOr(kNormalText);
    // An indent of 4 puts the text at 4, or at 4 + 20 + 2 = 26 beside a swatch.
    const int x = m_textIndent + (m_swatch.IsValid() ? kSwatchWidth + kSwatchMargin : 0);
    dc.DrawText(*pFont, {x, (GetHeight() - pFont->GetLineHeight()) / 2}, GetShownText(), uColor, GetPaintAlpha());
}

} // namespace UI
