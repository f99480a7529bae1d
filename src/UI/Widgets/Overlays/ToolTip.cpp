#include "UI/Widgets/Overlays/ToolTip.h"

#include "UI/Core/Canvas.h"
#include "UI/Graphics/Font.h"
#include "Util/Text/Unicode.h"

namespace UI
{

void ToolTip::SetText(const String& strText)
{
    if (strText == m_strText)
        return;

    m_strText = m_bWrap ? Wrap(strText) : strText;
    m_lines.clear();
    m_strText.Split('\n', m_lines);
    OnTextLaidOut();
    Invalidate();
}

int ToolTip::GetMaxLineWidth() const
{
    int width = 0;
    for (const String& strLine : m_lines)
        width = std::max(width, Measure(strLine));
    return width;
}

int ToolTip::Measure(const String& strText) const
{
    const Font* pFont = GetCanvas()->GetFont();
    return pFont ? pFont->GetTextWidth(strText) : 0;
}

/// After the last blank or hyphen that fits; without one, a character short of what fits, but after at least one.
uint32_t ToolTip::FindLineEnd(const String& strText) const
{
    uint32_t uAfterBreak = 0;
    uint32_t uPrevious = 0;
    for (uint32_t uStart = 0; uStart < strText.GetLength();)
    {
        const auto uEnd = static_cast<uint32_t>(Util::Unicode::NextCharacterStart(strText.View(), uStart));
        if (uStart > 0 && Measure(strText.Left(uEnd)) > m_maxWidth)
        {
            if (uAfterBreak > 0)
                return uAfterBreak;
            return uPrevious > 0 ? uPrevious : uStart;
        }
        if (strText[uStart] == ' ' || strText[uStart] == '-')
            uAfterBreak = uEnd;
        uPrevious = std::exchange(uStart, uEnd);
    }
    return strText.GetLength();
}

String ToolTip::Wrap(const String& strText) const
{
    std::vector<String> lines;
    for (String strRest : String::SplitAtChar('\n', strText))
    {
        do
        {
            const uint32_t uEnd = FindLineEnd(strRest);
            lines.push_back(strRest.Left(uEnd));
            strRest = strRest.Mid(uEnd);
        } while (!strRest.IsEmpty());
    }
    return String::Join("\n", lines);
}

} // namespace UI
