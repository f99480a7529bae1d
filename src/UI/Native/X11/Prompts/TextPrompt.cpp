/*
 * Runs a text field in a child window until something ends the loop, then returns its text or
 * nothing. The keyboard stays with the owner, and the loop hands the keys to the field. `Commit`
 * marks the text as wanted before it ends the loop, while Escape ends it without the mark.
 */
#include "UI/Native/X11/Prompts/TextPrompt.h"

#include "UI/Native/X11/Desktop.h"

namespace UI::Native::X11
{

namespace
{

Painter::Align AlignOf(InlineEditorParams::Alignment alignment)
{
    using enum InlineEditorParams::Alignment;
    return alignment == Right    ? Painter::Align::Right
           : alignment == Centre ? Painter::Align::Centre
                                 : Painter::Align::Left;
}

} // namespace

TextPrompt::TextPrompt(const View& owner, const FontDescription& font, const InlineEditorParams& params)
    : ModalLoop(owner.GetDesktop(), owner.GetId()),
      DrawnView(font),
      m_field(*this, params.forbiddenCharacters, AlignOf(params.alignment))
{
    // The height comes from the font, and the caller gives only the width and the centre. A width
    // of 101 puts the left edge 50 pixels left of the centre.
    const Size size{std::max(params.width, 1), TextField::GetPreferredHeight(GetFont())};
    m_place = Rect::FromPointAndSize(params.centre - Point{size.m_xWidth / 2, size.m_yHeight / 2}, size);
    m_field.SetRect(Rect::FromSize(size));
}

std::optional<String> TextPrompt::Run(const String& strText)
{
    View* pView = Open(GetDesktop(), {.kind = View::Kind::Child, .owner = GetOwner(), .rect = m_place});
    if (!pView)
        return {};

    m_field.SetText(strText);
    pView->SetCursor(Cursor(CursorType::IBeam));
    pView->Show();
    RunLoop();

    // A dying window loses the keyboard before we hear of its death.
    return m_bCommitted && pView->GetScreenRect().HasArea() ? std::optional(m_field.GetText()) : std::nullopt;
}

ModalLoop::Verdict TextPrompt::FilterMouse(const MouseInput& input, NativeView target)
{
    // Moves and releases over other views go through without ending the edit.
    if (target == GetId() || !input.IsPress())
        return Verdict::Deliver;
    Commit();
    return Verdict::Defer;
}

void TextPrompt::OnKeyDown(const KeyInput& input)
{
    if (input.IsEscape())
        End();
    else if (input.IsReturn() || input.uKey == Key::kTab)
        Commit();
    else
        m_field.OnKeyDown(input);
}

void TextPrompt::OnKeyViewChanged()
{
    // The owner has the keyboard during the edit, so any other key view means that it has gone
    // elsewhere.
    if (GetDesktop()->GetInput().GetKeyView() != GetOwner())
        Commit();
}

void TextPrompt::Paint(const Painter& painter)
{
    painter.Fill(GetBounds(), Theme::kPage);
    m_field.Paint(painter, {.bFocused = true});
}

void TextPrompt::Commit()
{
    m_bCommitted = true;
    End();
}

} // namespace UI::Native::X11
