#include "UI/Native/X11/Controls/TextField.h"

#include "UI/Native/Keys.h"
#include "Util/System/Clipboard.h"

namespace UI::Native::X11
{

using Select = LineBuffer::Select;

namespace
{

constexpr int kSidePadding = 5;
constexpr int kTopPadding = 3;
constexpr unsigned kBlinkMs = 530;

Select SelectIfShifted(uint32_t uModifiers)
{
    return (uModifiers & Modifier::kShift) != 0 ? Select::Yes : Select::No;
}

} // namespace

TextField::TextField(DrawnView& view, std::string forbidden, Painter::Align align)
    : m_view(view), m_line(std::move(forbidden)), m_align(align)
{
    RestartBlinking();
}

int TextField::GetPreferredHeight(const Font& font)
{
    return font.GetLineHeight() + 2 * kTopPadding;
}

void TextField::Paint(const Painter& painter, const State& state)
{
    painter.Plate(GetRect(), Theme::kWell, state.bFocused ? Theme::kAccent : Theme::kEdge);
    ScrollToCaret();

    const Font& font = m_view.GetFont();
    const Rect area = GetTextArea();
    const Point start = area.TopLeft() + Point{m_indent, (area.Height() + 1 - font.GetLineHeight()) / 2};
    const auto stretch = [&](int from, int to) {
        return Rect::FromXYWH(start.m_x + from, start.m_y, to - from, font.GetLineHeight());
    };

    DrawContext& dc = painter.GetContext();
    const Rect outerClip = dc.GetClipRect();
    dc.SetClipRect(area);
    if (state.bFocused && m_line.HasSelection())
    {
        painter.Fill(stretch(OffsetOf(m_line.GetSelectionStart()), OffsetOf(m_line.GetSelectionEnd())),
                     Theme::kTextSelection);
    }
    dc.DrawText(font, start, GetText(), Theme::kText, kOpaque);
    if (state.bFocused && m_bCaretLit && !m_line.HasSelection())
        painter.Fill(stretch(OffsetOf(m_line.GetCaret()), OffsetOf(m_line.GetCaret()) + 1), Theme::kAccent);
    dc.SetClipRect(outerClip);
}

// Input

void TextField::OnMouse(const MouseInput& input)
{
    if (input.type == MouseEvent::Down)
        m_line.MoveTo(PositionAt(input.pos.m_x), SelectIfShifted(input.uFlags));
    else if (input.type == MouseEvent::DoubleClick)
        m_line.SelectWordAt(PositionAt(input.pos.m_x));
    else if (input.type == MouseEvent::Move && m_bSelecting)
        m_line.MoveTo(PositionAt(input.pos.m_x), Select::Yes);

    m_bSelecting = input.type == MouseEvent::Down || (m_bSelecting && input.type != MouseEvent::Up);
    RestartBlinking();
}

bool TextField::OnKeyDown(const KeyInput& input)
{
    RestartBlinking();
    if (input.strText.IsEmpty())
        return HandleShortcut(input) || HandleCaretKey(input);
    m_line.Insert(input.strText);
    return true;
}

bool TextField::HandleShortcut(const KeyInput& input)
{
    if (input.uModifiers != Modifier::kCommand)
        return false;

    switch (input.uKey)
    {
    case 'A':
        m_line.SelectAll();
        return true;
    case 'C':
        Copy();
        return true;
    case 'X':
        Copy();
        m_line.EraseSelection();
        return true;
    case 'V':
        m_line.Insert(Util::Clipboard::GetText());
        return true;
    default:
        return false;
    }
}

bool TextField::HandleCaretKey(const KeyInput& input)
{
    const Select select = SelectIfShifted(input.uModifiers);
    const bool bCollapse = m_line.HasSelection() && select == Select::No;
    switch (input.uKey)
    {
    case Key::kLeft:
        m_line.MoveTo(bCollapse ? m_line.GetSelectionStart() : StepBack(input), select);
        return true;
    case Key::kRight:
        m_line.MoveTo(bCollapse ? m_line.GetSelectionEnd() : StepForward(input), select);
        return true;
    case Key::kHome:
        m_line.MoveTo(0, select);
        return true;
    case Key::kEnd:
        m_line.MoveTo(m_line.GetLength(), select);
        return true;
    case Key::kBackspace:
    case Key::kDelete:
        if (!m_line.HasSelection())
            m_line.MoveTo(input.uKey == Key::kBackspace ? StepBack(input) : StepForward(input), Select::Yes);
        m_line.EraseSelection();
        return true;
    default:
        return false;
    }
}

size_t TextField::StepBack(const KeyInput& input) const
{
    return input.Has(Modifier::kCommand) ? m_line.FindWordStart() : std::max<size_t>(m_line.GetCaret(), 1) - 1;
}

size_t TextField::StepForward(const KeyInput& input) const
{
    return input.Has(Modifier::kCommand) ? m_line.FindWordEnd() : m_line.GetCaret() + 1;
}

void TextField::Copy() const
{
    Util::Clipboard::Set(this, {}, {}, m_line.GetRange(m_line.GetSelectionStart(), m_line.GetSelectionEnd()));
}

void TextField::RestartBlinking()
{
    m_bCaretLit = true;
    m_view.Invalidate();
    m_blinkTimer.emplace(Util::RunLoop::Timer::Schedule{kBlinkMs, kBlinkMs}, [this] {
        m_bCaretLit = !m_bCaretLit;
        m_view.Invalidate();
    });
}

// Geometry

Rect TextField::GetTextArea() const
{
    const Rect& rect = GetRect();
    return {rect.m_left + kSidePadding, rect.m_right - kSidePadding, rect.m_top + 1, rect.m_bottom - 1};
}

int TextField::OffsetOf(size_t uPosition) const
{
    return m_view.GetFont().GetTextWidth(m_line.GetRange(0, uPosition));
}

size_t TextField::PositionAt(int x) const
{
    // The first character whose middle lies beyond the point.
    const int offset = x - GetTextArea().m_left - m_indent;
    size_t uLow = 0;
    size_t uHigh = m_line.GetLength();
    while (uLow < uHigh)
    {
        const size_t uMiddle = (uLow + uHigh) / 2;
        if ((OffsetOf(uMiddle) + OffsetOf(uMiddle + 1)) / 2 <= offset)
            uLow = uMiddle + 1;
        else
            uHigh = uMiddle;
    }
    return uLow;
}

void TextField::ScrollToCaret()
{
    // The last column is the caret's.
    const int room = std::max(GetTextArea().Width() - 1, 0);
    const int slack = room - OffsetOf(m_line.GetLength());
    if (slack >= 0)
    {
        m_indent = Painter::GetIndent(m_align, slack);
        return;
    }
    const int caret = OffsetOf(m_line.GetCaret());
    m_indent = std::clamp(std::clamp(m_indent, -caret, room - caret), slack, 0);
}

} // namespace UI::Native::X11
