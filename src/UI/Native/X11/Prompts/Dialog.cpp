/*
 * Runs a modal window whose controls are drawn and driven here and not by windows of their own. A
 * derived class adds and places its controls, then calls RunDialog, which blocks until End. Mouse
 * and key events go to one control at a time, chosen through the hovered, pressed and focused
 * pointers, which point into m_controls without owning anything. After a handled event
 * UpdateControls refreshes the enabled states and the window is repainted.
 */
#include "UI/Native/X11/Prompts/Dialog.h"

#include "UI/Native/Keys.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Native/X11/Desktop.h"

namespace UI::Native::X11
{

Dialog::Dialog(shared_ptr<Desktop> pDesktop, NativeView parentView)
    : ModalLoop(std::move(pDesktop), View::GetLastingOwner(parentView))
{}

void Dialog::PlaceButtons(const std::vector<Button*>& buttons, const Size& size) const
{
    int right = size.m_xWidth - Theme::kMargin;
    for (Button* pButton : buttons)
    {
        const int width = pButton->GetPreferredWidth(GetFont());
        pButton->SetRect(Rect::FromXYWH(right - width, size.m_yHeight - Theme::kMargin - Theme::kControlHeight, width,
                                        Theme::kControlHeight));
        right -= width + Theme::kGap;
    }
}

void Dialog::RunDialog(const String& strTitle, const Size& size)
{
    View* pView = Open(GetDesktop(), {.kind = View::Kind::Managed, .owner = GetOwner(), .rect = FindPlace(size)});
    // Without a window the loop never starts, and the caller is left with the result it had set
    // beforehand.
    if (!pView)
        return;

    // The hints come before Show, since a window manager reads them when the window is mapped.
    // Equal limits pin the size that the controls were laid out for.
    const WindowHints hints = pView->GetHints();
    hints.SetRole(WindowHints::Role::Dialog);
    hints.SetTitle(strTitle);
    hints.SetDecorations({.m_bResizable = false, .m_bMinimizeButton = false});
    hints.SetSizeLimits(size, size);
    UpdateControls();
    pView->Show();
    RunLoop();
}

Rect Dialog::FindPlace(const Size& size) const
{
    const View* pOwner = View::Find(GetOwner());
    const Rect over = pOwner ? pOwner->GetScreenRect() : GetDesktop()->GetConnection().GetScreens().front();
    // The inset is negative when the dialog is larger than its owner: 560 over 400 gives -80, so
    // it sticks out equally on both sides.
    const Point inset{(over.Width() - size.m_xWidth) / 2, (over.Height() - size.m_yHeight) / 2};
    // Only the corner is taken from the fitted rect; the size must stay the one used for the
    // layout.
    return Rect::FromPointAndSize(FitRectToScreens(Rect::FromPointAndSize(over.TopLeft() + inset, size)).TopLeft(),
                                  size);
}

void Dialog::Paint(const Painter& painter)
{
    painter.Fill(GetBounds(), Theme::kPanel);
    painter.Outline(GetBounds(), Theme::kEdge);
    PaintBackdrop(painter);
    for (const auto& pControl : m_controls)
    {
        const bool bHovered = pControl.get() == m_pHovered;
        // A pressed control looks pressed only while the pointer is over it, so dragging off it
        // shows it released.
        pControl->Paint(painter, {.bFocused = pControl.get() == m_pFocus,
                                  .bHovered = bHovered,
                                  .bPressed = bHovered && pControl.get() == m_pPressed});
    }
}

// The mouse

ModalLoop::Verdict Dialog::FilterMouse(const MouseInput& input, NativeView target)
{
    // A press on a window that has to wait shows what it is waiting for.
    if (input.IsPress())
    {
        GetView().Show();
        GetView().MakeKey();
    }
    return target == GetId() ? Verdict::Deliver : Verdict::Swallow;
}

void Dialog::OnMouse(const MouseInput& input)
{
    Control* pHit = FindControlAt(input.pos);
    // The exchange has to come first in the condition, as it records the new hovered control on
    // every event. A move within the same control with nothing pressed changes nothing visible and
    // stops here.
    if (std::exchange(m_pHovered, pHit) == pHit && !m_pPressed && input.type == MouseEvent::Move)
        return;
    GetView().SetCursor(Cursor(pHit && pHit->IsTextInput() ? CursorType::IBeam : CursorType::Arrow));

    if (input.IsLeftPress())
    {
        m_pPressed = pHit;
        if (pHit && pHit->TakesFocusOnClick())
            m_pFocus = pHit;
    }
    // The wheel goes to the control under the pointer. Everything else goes to the one that took
    // the press, so it still gets drags and the release after the pointer has left it.
    Control* pReceiver = input.type == MouseEvent::Wheel ? pHit : m_pPressed;
    if (input.type == MouseEvent::Up)
        m_pPressed = nullptr;

    // The control's handler may run a modal loop of its own, as the overwrite question of
    // FileChooser does. The press is therefore cleared and a repaint requested before the call,
    // and again requested after it for the outcome.
    Invalidate();
    if (pReceiver)
        pReceiver->OnMouse(input);
    UpdateControls();
    Invalidate();
}

Control* Dialog::FindControlAt(const Point& pos) const
{
    // Disabled controls are passed over, so they are neither hovered nor pressed.
    const auto found = std::ranges::find_if(
        m_controls, [&](const auto& pControl) { return pControl->IsEnabled() && pControl->GetRect().Contains(pos); });
    return found != m_controls.end() ? found->get() : nullptr;
}

// The keys

void Dialog::OnKeyDown(const KeyInput& input)
{
    if (input.uKey == Key::kTab)
        MoveFocus(input.Has(Modifier::kShift) ? -1 : 1);
    else if (input.IsEscape())
        End();
    else if (input.IsReturn())
        PressFocusedButtonOrAccept();
    else if (!m_pFocus || !m_pFocus->IsEnabled() || !m_pFocus->OnKeyDown(input))
        OnUnusedKey(input);
    UpdateControls();
    Invalidate();
}

// As on the desktops: after Tab has reached a button, Return is an answer for that button and not the default.
void Dialog::PressFocusedButtonOrAccept()
{
    if (!m_pFocus || !m_pFocus->IsEnabled() || !m_pFocus->OnReturn())
        OnAccept();
}

void Dialog::MoveFocus(int step)
{
    const auto count = std::ssize(m_controls);
    const auto current = std::ranges::find(m_controls, m_pFocus, &scoped_ptr<Control>::get) - m_controls.begin();
    // With no focus, current equals count. Going forward then starts from the last index so that
    // the first step lands on 0; going back, count - 1 steps to the last control by itself.
    const auto start = current == count && step > 0 ? count - 1 : current;
    // The distance runs up to count, which is the starting control again, so a lone enabled
    // control keeps the focus. With no controls the loop is skipped and nothing is divided by
    // zero.
    for (ptrdiff_t distance = 1; distance <= count; ++distance)
    {
        Control* pNext = m_controls[(start + count + step * distance) % count].get();
        if (pNext->IsEnabled())
        {
            m_pFocus = pNext;
            return;
        }
    }
}

} // namespace UI::Native::X11
