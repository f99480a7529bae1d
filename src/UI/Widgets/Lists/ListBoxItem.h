#pragma once

#include "UI/Core/Window.h"

namespace UI
{

/// What is left out takes a default; an item without a normal fill has no background.
struct ListBoxColors
{
    checked_uint m_normalText;
    checked_uint m_selectedText; ///< Also of a highlighted item.
    checked_uint m_highlightFill;
    checked_uint m_selectedFill;
    checked_uint m_normalFill;
};

struct ListBoxItemOptions
{
    static constexpr int kDefaultHeight = 18;

    uint32_t m_uFont = 0;
    int m_height = kDefaultHeight;
    bool m_bSelected = false;
    ListBoxColors m_colors;
    int m_fillInset = 0;
};

/// One row of a list box: a fill, an optional colour swatch and a text. Its setters leave the repaint to the list.
class ListBoxItem : public Window
{
    OBJECT(UI::ListBoxItem, Window);

public:
    static constexpr uint8_t kDimmedAlpha = 130;

    ListBoxItem(Frame* pFrame, Window* pParent, const String& strName, const String& strText,
                const ListBoxItemOptions& options = {});

    void SetText(const String& strText);
    const String& GetText() const { return m_strText; }
    /// The text with the number and the swatch's alpha.
    String GetShownText() const;
    /// Without one, the text is the tooltip.
    void SetToolTip(const checked_value<String>& toolTip);
    void SetColors(const ListBoxColors& colors) { m_options.m_colors = colors; }
    void SetItemEnabled(bool bEnabled);
    void SetFont(uint32_t uFont) { m_options.m_uFont = uFont; }
    void SetSelected(bool bSelected) { m_options.m_bSelected = bSelected; }
    bool IsSelected() const { return m_options.m_bSelected; }
    void SetHighlighted(bool bHighlighted) { m_bHighlighted = bHighlighted; }
    void SetTextIndent(int indent) { m_textIndent = indent; }
    void SetFillInset(int inset) { m_options.m_fillInset = inset; }
    void SetSwatch(const checked_uint& color) { m_swatch = color; }
    void SetNumber(const checked_uint& number) { m_number = number; }

    void Paint(DrawContext& dc) override;

private:
    static constexpr int kDefaultTextIndent = 4;

    checked_uint GetFillColor() const;
    void PaintSwatch(DrawContext& dc) const;

    ListBoxItemOptions m_options;
    String m_strText;
    checked_value<String> m_explicitToolTip;
    bool m_bHighlighted = false;
    int m_textIndent = kDefaultTextIndent;
    checked_uint m_swatch;
    checked_uint m_number;
};

} // namespace UI
