/*
 * Turns mouse and key input into a pressed state and signals, according to the press mode.
 * Momentary and Latched presses capture the mouse on the way down and click on release, while
 * Toggle and ClickOnPress click at once without capturing. Signals, focus changes and capture
 * changes can run code that deletes the button, so a WeakGuard is checked where members are still
 * needed afterwards.
 */
#include "UI/Widgets/Buttons/Button.h"

#include "UI/Core/Frame.h"
#include "UI/Native/Keys.h"

namespace UI
{

Button::Button(Frame* pFrame, Window* pParent, const String& strName, PressMode mode)
    : Window(pFrame, pParent, strName), m_pressMode(mode)
{}

void Button::SetPressed(bool bPressed)
{
    // An unchanged state causes neither a callback nor a repaint.
    if (std::exchange(m_bPressed, bPressed) == bPressed)
        return;
    OnPressedChanged();
    Invalidate();
}

bool Button::IsCaptured() const
{
    return GetFrame()->GetCapture() == this;
}

void Button::PerformClick()
{
    const WeakGuard alive(this);
    const Rect target = GetHitRect();
    // A hit rectangle at (10, 10) of 20 by 8 gives (20, 14). Modes that click on press are
    // finished after the first call, and OnMouseUp ignores them for lack of a capture; the others
    // need both calls.
    const Point centre = target.TopLeft() + Point{target.Width() / 2, target.Height() / 2};
    OnMouseDown(centre, 0);
    if (alive)
        OnMouseUp(centre, 0);
}

void Button::OnEnabledChanged(bool bEnabled)
{
    SetTreeAlpha(bEnabled ? kOpaque : GetDisabledAlpha());
}

bool Button::FocusForClick()
{
    const WeakGuard alive(this);
    if (m_bFocusOnClick)
        GetFrame()->SetFocus(this);
    // The guard outlives the object, so it can be tested even if the focus change deleted the
    // button.
    return static_cast<bool>(alive);
}

void Button::BeginPress()
{
    const WeakGuard alive(this);
    GetFrame()->SetCapture(this);
    if (!alive)
        return;
    SetPressed(true);
    Invalidate();
    if (m_bPressAndReleaseSignals)
        sigMousePress();
}

bool Button::OnMouseDown(const Point& pos, uint32_t)
{
    // Another press during a capture is swallowed, so it cannot start a second click.
    if (IsCaptured())
        return true;
    if (!HitTest(pos))
        return false;
    if (!FocusForClick())
        return true;
    // An Alt click takes the focus but neither captures nor changes the pressed state.
    if (IsAltDown())
    {
        sigAltClicked();
        return true;
    }

    switch (m_pressMode)
    {
    case PressMode::Momentary:
        BeginPress();
        return true;
    case PressMode::Latched:
        // A latched button that is already down swallows the press.
        if (!m_bPressed)
            BeginPress();
        return true;
    case PressMode::Toggle:
        SetPressed(!m_bPressed);
        [[fallthrough]];
    case PressMode::ClickOnPress:
        sigClicked();
        return true;
    }
    return false;
}

bool Button::OnMouseMove(const Point& pos, uint32_t)
{
    if (!IsCaptured() || m_pressMode == PressMode::Toggle)
        return false;
    // Dragging off the button releases it visually and dragging back presses it again, while the
    // capture stays.
    if (m_pressMode != PressMode::ClickOnPress)
        SetPressed(HitTest(pos));
    return true;
}

bool Button::OnMouseUp(const Point& pos, uint32_t)
{
    if (!IsCaptured())
        return false;

    const WeakGuard alive(this);
    // Given up before any signal goes out, so handlers do not run with the mouse still captured.
    GetFrame()->ReleaseCapture();
    if (m_bPressAndReleaseSignals)
        sigMouseRelease();
    if (!alive)
        return true;
    if (m_pressMode == PressMode::Toggle)
        return false;

    // A latched button keeps the state from the last move: down if released inside, up if the
    // pointer was dragged off.
    if (m_pressMode == PressMode::Momentary)
        SetPressed(false);
    Invalidate();
    // Releasing outside cancels the click.
    if (HitTest(pos))
        sigClicked();
    return true;
}

bool Button::OnRightMouseDown(const Point& pos, uint32_t)
{
    if (IsCaptured())
        return true;
    if (!m_bAcceptsRightClicks || !HitTest(pos))
        return false;

    const WeakGuard alive(this);
    GetFrame()->SetCapture(this);
    // The order matters: FocusForClick uses members, so it may run only if the button survived the
    // capture.
    if (alive && FocusForClick())
        Invalidate();
    return true;
}

bool Button::OnRightMouseUp(const Point& pos, uint32_t)
{
    if (!m_bAcceptsRightClicks || !IsCaptured())
        return false;

    GetFrame()->ReleaseCapture();
    Invalidate();
    SetPressed(false);
    if (HitTest(pos))
        sigRightClicked();
    return true;
}

bool Button::OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool)
{
    if (uKey != Key::kKeypadEnter && !(uKey == Key::kReturn && m_bReturnActivates))
        return false;

    switch (m_pressMode)
    {
    case PressMode::Momentary:
    case PressMode::ClickOnPress:
        // Shift makes the key act as a right click, even if right clicks by mouse are not
        // accepted.
        if (uModifiers & Modifier::kShift)
            sigRightClicked();
        else
            sigClicked();
        return true;
    case PressMode::Latched:
        // Already down, so the key is consumed without a signal. Otherwise the shared code below
        // presses the button and clicks.
        if (m_bPressed)
            return true;
        [[fallthrough]];
    case PressMode::Toggle:
        SetPressed(!m_bPressed);
        sigClicked();
        return true;
    }
    return false;
}

} // namespace UI
