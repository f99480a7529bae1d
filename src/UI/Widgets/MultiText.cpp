/*
 * Breaks a text into lines and keeps one child window for each. Wrap splits the text into
 * paragraphs and WrapParagraph cuts these at the width, measuring through a callback; Relayout
 * then deletes the old children and builds new ones. A change of text, font, spacing or size goes
 * through Relayout, while colour, alpha and pre-rendering are passed on to the existing lines.
 */
#include "UI/Widgets/MultiText.h"

#include "UI/Widgets/Text.h"
#include "Util/Text/Ascii.h"
#include "Util/Text/Unicode.h"

#include <functional>

namespace UI
{
namespace
{

constexpr Size kDefaultSize{100, 30};

struct WrappedLine
{
    String m_strText;
    int m_indent = 0;
};

using Measure = std::function<int(const String&)>;

/// Where a line that has grown too wide ends: at its last white space, or else before its last character.
/// Absent if that would leave nothing on the line.
checked_uint FindBreak(const String& strLine)
{
    // The search stops before index 0: after a break at white space the rest begins with that very
    // space, and a break there would take nothing off. The line must not be empty, since its
    // length minus one is unsigned.
    checked_uint lastCharacter;
    for (unsigned uIndex = strLine.GetLength() - 1; uIndex > 0; --uIndex)
    {
        if (Util::Ascii::IsSpace(strLine[uIndex]))
            return uIndex;
        if (!lastCharacter.IsValid() && Util::Unicode::IsCharacterStart(strLine[uIndex]))
            lastCharacter = uIndex;
    }
    return strLine.Left(lastCharacter.Value()).Trimmed().IsEmpty() ? checked_uint() : lastCharacter;
}

// Grows the line character by character and cuts it once it measures too wide. With room for six
// characters of equal width, "one two six" becomes "one", "two" and "six"; trimming drops the
// space that each rest begins with.
void WrapParagraph(String strRest, checked_value<int> maxWidth, const Measure& measure, std::vector<WrappedLine>& lines)
{
    int indent = 0;
    int tabIndent = 0;
    for (unsigned uIndex = 0; uIndex < strRest.GetLength();)
    {
        const String strLine = strRest.Left(uIndex);
        if (strRest[uIndex] == '\t')
        {
            // The tab is taken out and only records the width of the text before it. For "a)\tlong
            // text" the first line starts at 0 and the later ones at the width of "a)".
            strRest.Remove(uIndex, 1);
            tabIndent = measure(strLine);
            continue;
        }

        const bool bTooWide = uIndex > 0 && maxWidth.IsValid() && measure(strLine) > maxWidth.Value();
        const checked_uint lineEnd = bTooWide ? FindBreak(strLine) : checked_uint();
        if (lineEnd.IsValid())
        {
            lines.push_back({strLine.Left(lineEnd.Value()).Trimmed(), std::exchange(indent, tabIndent)});
            strRest = strRest.Mid(lineEnd.Value());
            uIndex = 0;
        }
        else
        {
            // Also reached when a line is too wide but has no usable break, as with a single wide
            // character; it then keeps growing.
            uIndex = static_cast<unsigned>(Util::Unicode::NextCharacterStart(strRest.View(), uIndex));
        }
    }
    // Runs for an empty paragraph too, which so becomes an empty line.
    lines.push_back({strRest.Trimmed(), indent});
}

std::vector<WrappedLine> Wrap(const String& strText, checked_value<int> maxWidth, const Measure& measure)
{
    std::vector<String> paragraphs;
    strText.Split('\n', paragraphs);

    std::vector<WrappedLine> lines;
    for (const String& strParagraph : paragraphs)
        WrapParagraph(strParagraph, maxWidth, measure, lines);
    return lines;
}

} // namespace

MultiText::MultiText(Frame* pFrame, Window* pParent, const String& strName, const String& strText,
                     const MultiTextOptions& options)
    : Window(pFrame, pParent, strName),
      m_strText(strText),
      m_font(options.m_font),
      m_bFitToText(options.m_bFitToText),
      m_alignment(options.m_alignment)
{
    SetDesignRole(options.m_role);
    if (options.m_color.IsValid())
        SetColor(options.m_color.Value());
    SetEnabled(false);
    // m_laidOutSize is still absent, so this first change of size lays the text out; the fitting
    // below needs those lines.
    SetGeometry(Rect::FromSize(kDefaultSize));
    if (m_bFitToText)
    {
        FitWidthToLines();
        FitHeightToLines();
    }
}

void MultiText::SetText(const String& strText)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    Relayout();
}

void MultiText::SetFont(checked_uint font)
{
    if (std::exchange(m_font, font) != font)
        Relayout();
}

void MultiText::SetLineSpacing(int spacing)
{
    if (std::exchange(m_lineSpacing, spacing) != spacing)
        Relayout();
}

void MultiText::SetPreRendered(bool bPreRendered)
{
    // Kept for the lines that a later layout creates.
    m_bPreRendered = bPreRendered;
    for (Text* pLine : m_lines)
        pLine->SetPreRendered(bPreRendered);
}

void MultiText::FitWidthToLines(checked_uint index)
{
    if (index.Value() >= m_lines.size())
        return;
    const Text* pLine = index.IsValid() ? m_lines[index.Value()] : std::ranges::max(m_lines, {}, &Text::GetWidth);
    // This can lay the text out again and delete pLine, so its width is read before the call and
    // it must not be used afterwards.
    SetGeometry(GetX(), GetY(), pLine->GetWidth(), GetHeight());
}

void MultiText::FitHeightToLines(checked_uint count)
{
    const auto lineCount = static_cast<int>(count.IsValid() ? count.Value() : m_lines.size());
    const int lineHeight = Text::MeasureText(GetFrame(), {}, m_font).m_yHeight;
    // Three lines of 20 with a spacing of 2 take 20 * 3 + 2 * 2 = 64.
    SetGeometry(GetX(), GetY(), GetWidth(), lineHeight * lineCount + m_lineSpacing * (lineCount - 1));
}

void MultiText::OnGeometryChanged()
{
    // A mere move keeps the lines.
    if (m_laidOutSize != GetSize())
        Relayout();
}

void MultiText::OnColorChanged(uint32_t)
{
    for (Text* pLine : m_lines)
        pLine->SetColor(GetColor());
}

void MultiText::OnAlphaChanged(uint8_t)
{
    for (Text* pLine : m_lines)
        pLine->SetAlpha(GetAlpha());
}

bool MultiText::OnMouseDown(const Point&, uint32_t)
{
    sigClicked();
    return true;
}

bool MultiText::OnMouseDoubleClick(const Point&, uint32_t)
{
    sigDoubleClicked();
    return true;
}

void MultiText::Relayout()
{
    m_laidOutSize = GetSize();
    // m_lines is emptied before the deletions, so it holds no dangling pointers while they run.
    for (const Text* pLine : std::exchange(m_lines, {}))
        delete pLine;

    const auto measure = [this](const String& strPart) {
        return Text::MeasureText(GetFrame(), strPart, m_font).m_xWidth;
    };
    for (const WrappedLine& line : Wrap(m_strText, m_bFitToText ? checked_value<int>() : GetWidth(), measure))
        AddLine(line.m_strText, line.m_indent);

    // AddLine passes on neither colour nor alpha, so the new lines get both here.
    OnColorChanged(GetColor());
    OnAlphaChanged(GetAlpha());
    Invalidate();
}

void MultiText::AddLine(const String& strLine, int indent)
{
    const auto row = static_cast<int>(m_lines.size());
    auto* pLine = new Text(GetFrame(), this, String("Text %1").Arg(row), strLine,
                           {.m_font = m_font, .m_role = DesignRole::Internal});
    m_lines.push_back(pLine);
    pLine->SetPreRendered(m_bPreRendered);

    const int x = m_alignment == TextAlignment::Center ? GetWidth() / 2 - pLine->GetWidth() / 2 : indent;
    pLine->SetGeometry(Rect::FromPointAndSize({x, row * (pLine->GetHeight() + m_lineSpacing)}, pLine->GetSize()));
}

} // namespace UI
