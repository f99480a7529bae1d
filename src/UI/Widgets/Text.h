#pragma once

#include "UI/Core/Window.h"

namespace UI
{

class DIBits;
class Font;

struct TextOptions
{
    checked_uint m_font; ///< An index into the canvas's fonts; the first if absent.
    DesignRole m_role = DesignRole::Ordinary;
    checked_value<Point> m_position;
    checked_uint m_color;                 ///< The frame's text colour if absent.
    checked_value<String> m_paletteColor; ///< See `FollowPaletteColor`.
};

/// A single line of text, always exactly as large as its text and shadow: setting its geometry only moves it.
/// It reports clicks only once it is enabled.
class Text : public Window
{
    OBJECT(UI::Text, Window);

public:
    Text(Frame* pFrame, Window* pParent, const String& strName, const String& strText, const TextOptions& options = {});

    SIGNAL(sigClicked);
    SIGNAL(sigDoubleClicked);

    void SetText(const String& strText);
    const String& GetText() const { return m_strText; }
    void SetFont(checked_uint font);
    checked_uint GetFont() const { return m_font; }

    /// Keeps a picture of the text and paints from that.
    void SetPreRendered(bool bPreRendered);
    /// Without a colour there is no shadow.
    void SetShadow(checked_uint color, const Point& offset);
    /// The colour's own alpha counts, and the window's does not. The bevel fades from opaque at the edge to that alpha.
    void SetBackground(checked_uint color, uint32_t uBevelWidth = 0);

    /// The width of any text in this label's font.
    int GetTextWidth(const String& strText) const;
    static Size MeasureText(const Frame* pFrame, const String& strText, checked_uint font = {});
    /// The byte at which a caret belongs for a click at `x`; absent if there is no text.
    checked_uint GetCharIndexAt(int x) const;
    /// The text if it is narrower than `maxWidth`, else as many of its characters as leave room for "...".
    String ElideText(const String& strText, int maxWidth) const;

    void Paint(DrawContext& dc) override;
    void OnColorChanged(uint32_t uColor) override;
    void OnPaletteChanged() override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    void UpdateLayout();
    void RenderCache();
    shared_ptr<DIBits> RenderImage() const;
    Point GetShadowOffset() const;
    void PaintBackground(DrawContext& dc) const;
    void PaintText(DrawContext& dc, uint32_t uTextColor, uint32_t uShadowColor, uint8_t alpha) const;

    String m_strText;
    checked_uint m_font;
    checked_value<String> m_paletteColor;
    bool m_bPreRendered = false;
    checked_uint m_shadowColor;
    checked_uint m_backgroundColor;
    Point m_shadowOffset;
    uint32_t m_uBevelWidth = 0;
    shared_ptr<DIBits> m_pPreRendered;
};

} // namespace UI
