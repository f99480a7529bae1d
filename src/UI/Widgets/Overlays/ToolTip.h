#pragma once

#include "UI/Core/WindowRoles.h"

namespace UI
{

/// The text of a tooltip, broken into lines in the canvas's first font. Subclasses size the window and paint it.
class ToolTip : public ToolTipWindow
{
    OBJECT(UI::ToolTip, ToolTipWindow);

public:
    ToolTip(Frame* pFrame, Window* pParent) : ToolTipWindow(pFrame, pParent, "ToolTip") {}

    void SetText(const String& strText) override;
    /// With the breaks that wrapping added.
    const String& GetText() const { return m_strText; }
    uint32_t GetLineCount() const { return static_cast<uint32_t>(m_lines.size()); }
    String GetLine(uint32_t uIndex) const { return uIndex < m_lines.size() ? m_lines[uIndex] : String(); }
    int GetMaxLineWidth() const;

    void Paint(DrawContext& dc) override = 0;
    /// There are new lines.
    virtual void OnTextLaidOut() = 0;

protected:
    int m_maxWidth = 0;
    bool m_bWrap = false;

private:
    int Measure(const String& strText) const;
    uint32_t FindLineEnd(const String& strText) const;
    String Wrap(const String& strText) const;

    String m_strText;
    std::vector<String> m_lines;
};

} // namespace UI
