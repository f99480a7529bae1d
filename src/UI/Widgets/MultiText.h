#pragma once

#include "UI/Core/Window.h"

namespace UI
{

class Text;

enum class TextAlignment
{
    Left,
    Center
};

struct MultiTextOptions
{
    checked_uint m_font;
    bool m_bFitToText = false; ///< Lines break only at '\n', and the window starts at the size of its text.
    TextAlignment m_alignment = TextAlignment::Left;
    DesignRole m_role = DesignRole::Ordinary;
    checked_uint m_color;
};

/// A text of several lines, each a `Text` child, wrapped to the window's width. '\n' starts a paragraph, and a '\t'
/// marks how far the paragraph's further lines are indented. It reports clicks only once it is enabled.
class MultiText : public Window
{
    OBJECT(UI::MultiText, Window);

public:
    MultiText(Frame* pFrame, Window* pParent, const String& strName, const String& strText,
              const MultiTextOptions& options = {});

    SIGNAL(sigClicked);
    SIGNAL(sigDoubleClicked);

    /// None of the setters resizes the window.
    void SetText(const String& strText);
    const String& GetText() const { return m_strText; }
    void SetFont(checked_uint font);
    checked_uint GetFont() const { return m_font; }
    /// Pixels between lines; negative draws them closer.
    void SetLineSpacing(int spacing);
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetPreRendered(bool bPreRendered);

    /// At least one. They are replaced whenever the text is laid out.
    const std::vector<Text*>& GetLines() const { return m_lines; }

    /// To the width of one line, or else of the widest.
    void FitWidthToLines(checked_uint index = {});
    /// To the height of `count` lines, or else of all.
    void FitHeightToLines(checked_uint count = {});

    void OnGeometryChanged() override;
    void OnColorChanged(uint32_t uColor) override;
    void OnAlphaChanged(uint8_t alpha) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    void Relayout();
    void AddLine(const String& strLine, int indent);

    String m_strText;
    checked_uint m_font;
    int m_lineSpacing = 0;
    bool m_bFitToText;
    bool m_bPreRendered = false;
    std::vector<Text*> m_lines;
    checked_value<Size> m_laidOutSize;
    TextAlignment m_alignment;
};

} // namespace UI
