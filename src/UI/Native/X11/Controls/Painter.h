#pragma once

#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Native/X11/Controls/Theme.h"

namespace UI::Native::X11
{

enum class Symbol
{
    Check,
    ChevronRight,
    ChevronDown,
    ChevronUp,
    Folder,
    File
};

/// The few strokes that our controls are made of. It lives for one repaint.
class Painter
{
public:
    enum class Align
    {
        Left,
        Centre,
        Right
    };

    Painter(MemoryDrawContext& dc, const Font& font) : m_dc(dc), m_font(font) {}

    /// Where a text starts that leaves `slack` pixels of its line free.
    static int GetIndent(Align align, int slack);

    DrawContext& GetContext() const { return m_dc; }
    Painter With(const Font& font) const { return {m_dc, font}; }

    void Fill(const Rect& rect, uint32_t color) const { m_dc.FillRect(rect, FillMode::Filled, color, kOpaque); }
    void Outline(const Rect& rect, uint32_t color) const { m_dc.FillRect(rect, FillMode::Outline, color, kOpaque); }
    void FillRounded(const Rect& rect, uint32_t color, int radius = Theme::kCornerRadius) const;
    /// Rounded, with an outline of one pixel.
    void Plate(const Rect& rect, uint32_t fill, uint32_t outline) const;
    /// In the middle of `rect`.
    void Draw(Symbol symbol, const Rect& rect, uint32_t color) const;
    /// One line, centred vertically. Of a text that is too long, the middle gives way to an ellipsis.
    void Text(const Rect& rect, const String& strText, uint32_t color, Align align = Align::Left) const;

private:
    String Elide(const String& strText, int width) const;

    MemoryDrawContext& m_dc;
    const Font& m_font;
};

} // namespace UI::Native::X11
