/*
 * Turns raw X input into mouse and key input for one chosen view, and keeps the focus and the
 * grabs in step with it. A mouse event passes through Aim, which picks m_pointerView, then
 * PassesModalLoop, then Deliver; the order matters because the later steps use the view that Aim
 * picked. A key goes to the modal loop or to the key view, and on to the host if that view
 * declines it. Changes of the key view or the modal loop lead to UpdateGrab, which compares the
 * grab that is wanted with the one that is held.
 */
#include "UI/Native/X11/Input/InputRouter.h"

#include "UI/Native/X11/View.h"

namespace UI::Native::X11
{

namespace
{

// By X convention buttons 4 and 5 scroll vertically, and 6 and 7, which have no names in the X
// headers, horizontally.
constexpr unsigned kWheelUp = Button4;
constexpr unsigned kWheelLeft = 6;
constexpr unsigned kWheelRight = 7;
constexpr unsigned kGrabbedEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

/// A button that the toolkit knows, and its events.
struct ButtonRole
{
    unsigned uButton;
    unsigned uMask;
    uint32_t uFlag;
    MouseEvent down;
    MouseEvent doubleClick;
    MouseEvent up;
};

// The left button has no flag of its own. A button that is missing here, such as Button2, is
// dropped on press and release.
constexpr ButtonRole kButtonRoles[] = {
    {Button1, Button1Mask, 0, MouseEvent::Down, MouseEvent::DoubleClick, MouseEvent::Up},
    {Button3, Button3Mask, MouseButton::kRight, MouseEvent::RightDown, MouseEvent::RightDoubleClick,
     MouseEvent::RightUp}};

const ButtonRole* FindRole(unsigned uButton)
{
    const ButtonRole* pRole = std::ranges::find(kButtonRoles, uButton, &ButtonRole::uButton);
    return pRole != std::end(kButtonRoles) ? pRole : nullptr;
}

bool IsWheel(unsigned uButton)
{
    return uButton >= kWheelUp && uButton <= kWheelRight;
}

} // namespace

bool InputRouter::HandleEvent(XEvent& event)
{
    switch (event.type)
    {
    case ButtonPress:
        OnButtonPress(event);
        return true;
    case ButtonRelease:
        OnButtonRelease(event);
        return true;
    case MotionNotify:
        OnMotion(event);
        return true;
    case KeyPress:
    case KeyRelease:
        OnKey(event.xkey);
        return true;
    // The server sends this after FocusIn or EnterNotify with the keys that are down, since
    // presses and releases made elsewhere were not seen here.
    case KeymapNotify:
        m_keyboard.Resynchronize(event.xkeymap);
        return true;
    case MappingNotify:
        Xlib().XRefreshKeyboardMapping(&event.xmapping);
        return true;
    case FocusIn:
    case FocusOut:
        OnFocusEvent(event.xfocus);
        return true;
    case MapNotify:
        // A window that waited for the window manager could not take the focus until now.
        if (event.xmap.window == m_keyView && !event.xmap.override_redirect)
            FocusOnServer(m_keyView);
        return true;
    default:
        return false;
    }
}

// The mouse

void InputRouter::OnButtonPress(XEvent& event)
{
    const XButtonEvent& press = event.xbutton;
    // A notch comes as a press and a release. The press makes the wheel event, and the release
    // finds no role in OnButtonRelease.
    if (IsWheel(press.button))
    {
        MouseInput input = Aim(press, MouseEvent::Wheel, 0);
        input.wheelDelta = press.button == kWheelUp || press.button == kWheelLeft ? kWheelNotch : -kWheelNotch;
        if (PassesModalLoop(input, event))
            Deliver(input);
        return;
    }

    const ButtonRole* pRole = FindRole(press.button);
    if (!pRole)
        return;
    MouseInput input = Aim(press, pRole->down, pRole->uFlag);
    if (!PassesModalLoop(input, event))
        return;

    // From now on Aim sends pointer events to this view until the recorded buttons are up. The
    // difference is the view's origin on the screen: a press at (510, 320) on the screen and (10,
    // 20) in the view gives (500, 300), so a later move to (530, 330) over another window becomes
    // (30, 30).
    m_drag = {m_pointerView, input.screenPos - input.pos, m_drag.uButtonMasks | pRole->uMask};
    if (DismissPopup(input.screenPos))
        return;
    // Every even press of a run is a double click, so four quick presses give down, double, down,
    // double.
    if (m_clicks.Count({m_pointerView, press.button, input.screenPos, static_cast<uint32_t>(press.time)}) % 2 == 0)
        input.type = pRole->doubleClick;
    Deliver(input);
}

void InputRouter::OnButtonRelease(XEvent& event)
{
    const ButtonRole* pRole = FindRole(event.xbutton.button);
    if (!pRole)
        return;

    const MouseInput input = Aim(event.xbutton, pRole->up, pRole->uFlag);
    // The state of a release still contains its button, so Aim has kept the mask and it can be
    // read here before it is cleared. It is missing if SetModalLoop or DismissPopup reset the
    // drag, and then the view gets no release.
    const bool bViewSawPress = (m_drag.uButtonMasks & pRole->uMask) != 0;
    m_drag.uButtonMasks &= ~pRole->uMask;
    if (PassesModalLoop(input, event) && bViewSawPress)
        Deliver(input);
}

void InputRouter::OnMotion(XEvent& event)
{
    const bool bRightDown = (event.xmotion.state & Button3Mask) != 0;
    const MouseInput input = Aim(event.xmotion, MouseEvent::Move, bRightDown ? MouseButton::kRight : 0);
    if (PassesModalLoop(input, event))
        Deliver(input);
}

/// Chooses the pointer view, and describes the event as that view sees it.
template <class PointerEvent>
MouseInput InputRouter::Aim(const PointerEvent& event, MouseEvent type, uint32_t uButtonFlag)
{
    m_uLastState = event.state;
    // Forgets buttons whose release never arrived: if the left one is recorded but Button1Mask is
    // not in the state, it is no longer down.
    m_drag.uButtonMasks &= event.state;
    m_pointerView = m_drag.uButtonMasks != 0 ? m_drag.view : event.window;

    const Point screenPos{event.x_root, event.y_root};
    return {.type = type,
            .pos = m_pointerView == event.window ? Point{event.x, event.y} : screenPos - m_drag.screenOrigin,
            .screenPos = screenPos,
            .uFlags = uButtonFlag | (ModifiersOf(event.state) & ~Modifier::kOption)};
}

bool InputRouter::PassesModalLoop(const MouseInput& input, XEvent& event)
{
    if (!m_pModalLoop)
        return true;

    const ModalLoop::Verdict verdict = m_pModalLoop->FilterMouse(input, m_pointerView);
    if (verdict == ModalLoop::Verdict::Defer)
    {
        // The event goes back to the head of the queue and is handled afresh after the loop has
        // returned. Until then the desktop stops dispatching, because it sees that the loop is
        // done.
        m_pModalLoop->End();
        Xlib().XPutBackEvent(m_connection.GetDisplay(), &event);
    }
    return verdict == ModalLoop::Verdict::Deliver;
}

/// A press outside a popup takes the keyboard from it, which is its cue to close. True if that is all that the press
/// does, because it was outside our other views too.
bool InputRouter::DismissPopup(const Point& screenPos)
{
    const View* pPopup = View::Find(m_keyView);
    if (m_pModalLoop || !pPopup || !pPopup->IsPopup() || pPopup->GetScreenRect().Contains(screenPos))
        return false;

    // While the popup holds the grab, a press over another program's window is reported to the
    // popup's own window. So a pointer view equal to the key view, at a place outside the popup,
    // means a foreign window.
    const bool bOnForeignWindow = m_pointerView == m_keyView;
    if (bOnForeignWindow)
        m_drag = {};
    OnViewGone(m_keyView, pPopup->GetOwner());
    return bOnForeignWindow;
}

void InputRouter::Deliver(const MouseInput& input) const
{
    if (const View* pView = View::Find(m_pointerView))
        pView->GetListener().OnMouse(input);
}

// The keyboard

void InputRouter::OnKey(const XKeyEvent& event)
{
    m_uLastState = StateAfter(event);
    KeyInput input = m_keyboard.Translate(event);
    const bool bModifierKey = IsModifierKey(Keyboard::SymbolOf(event));
    // Remembers for each key whether its first press fell into a modal loop. Its repeats and its
    // release go the same way, even if the loop has ended by then, so no view gets a release
    // without a press.
    if (input.type == KeyEvent::Down && !input.bRepeat)
        m_modalKeys[event.keycode] = m_pModalLoop != nullptr;

    // A key that was held from before a modal loop does not answer it.
    if (m_modalKeys[event.keycode])
    {
        if (m_pModalLoop && input.type == KeyEvent::Down && !bModifierKey)
        {
            if (std::optional<String> text = m_keyboard.Type(event))
            {
                input.strText = std::move(*text);
                m_pModalLoop->OnKeyDown(input);
            }
        }
        return;
    }

    const View* pView = View::Find(m_keyView != kNone ? m_keyView : event.window);
    // During a modal loop only releases of keys pressed before it get past this line, and they go
    // to the host without asking the view.
    if (!pView || (m_pModalLoop && input.type == KeyEvent::Down))
        return;
    // Read before OnKey, whose listener may destroy the view.
    const NativeView host = pView->GetHostParent();
    if (bModifierKey || m_pModalLoop || !pView->GetListener().OnKey(input))
        PassToHost(event, host);
}

/// An event's state is the one from before it. That of Caps Lock's own key is asked of the server, or a release that
/// ends the lock would report it on until the next event.
unsigned InputRouter::StateAfter(const XKeyEvent& event) const
{
    XkbStateRec state{};
    if (Keyboard::SymbolOf(event) != XK_Caps_Lock ||
        Xlib().XkbGetState(m_connection.GetDisplay(), XkbUseCoreKbd, &state) != Success)
        return event.state;
    // Only the lock bit comes from the server. Shift and Lock together are 0x3; if the server
    // reports the lock as off, 0x1 remains.
    return (event.state & ~LockMask) | (state.mods & LockMask);
}

void InputRouter::PassToHost(XKeyEvent event, NativeView host) const
{
    // A key that the host itself has passed to us would go back and forth for ever.
    if (host == kNone || event.send_event)
        return;

    event.window = host;
    event.subwindow = kNone;
    XEvent copy{.xkey = event};
    Xlib().XSendEvent(m_connection.GetDisplay(), host, True, event.type == KeyPress ? KeyPressMask : KeyReleaseMask,
                      &copy);
}

void InputRouter::OnFocusEvent(const XFocusChangeEvent& event)
{
    const bool bFromGrab = event.mode == NotifyGrab || event.mode == NotifyUngrab;
    // Grabs and the pointer's place cause focus events that do not change who owns the keyboard.
    // An event with a lower serial than m_uFocusRequest dates from before our latest focus request
    // and would undo the key view that MakeKey has set.
    if (bFromGrab || event.detail == NotifyPointer || event.serial < m_uFocusRequest)
        return;

    if (event.type == FocusIn && View::Find(event.window))
        SetKeyView(event.window);
    else if (event.type == FocusOut && event.window == m_keyView)
        SetKeyView(kNone);
}

void InputRouter::MakeKey(NativeView view)
{
    const View* pView = View::Find(view);
    const NativeView reserved = m_pModalLoop ? m_pModalLoop->GetKeyView() : kNone;
    // A modal loop that names a key view keeps the focus from all others.
    if (!pView || !pView->CanBeKey() || (reserved != kNone && view != reserved))
        return;
    FocusOnServer(view);
    SetKeyView(view);
}

void InputRouter::OnViewGone(NativeView view, NativeView heir)
{
    if (view == m_keyView)
        MakeKey(heir);
    // MakeKey refuses an heir that is gone or cannot be key. Then nobody has the keyboard.
    if (view == m_keyView)
        SetKeyView(kNone);
    UpdateGrab();
}

void InputRouter::FocusOnServer(NativeView view)
{
    // This is the serial that the next request, XSetInputFocus, will get, so no other request may
    // come between the two.
    m_uFocusRequest = Xlib().XNextRequest(m_connection.GetDisplay());
    Xlib().XSetInputFocus(m_connection.GetDisplay(), view, RevertToParent, CurrentTime);
    Xlib().XSync(m_connection.GetDisplay(), False);
}

void InputRouter::SetKeyView(NativeView view)
{
    // Changed before anyone is told, so a listener that calls back in finds the new key view.
    const NativeView previous = std::exchange(m_keyView, view);
    if (previous == view)
        return;

    UpdateGrab();
    if (m_pModalLoop)
        m_pModalLoop->OnKeyViewChanged();
    if (const View* pPrevious = View::Find(previous))
        pPrevious->GetListener().OnFocusChanged(false);
    // The listeners told above may have moved the focus or closed the view, so it is looked up now
    // and told only if it is still the key view.
    if (const View* pView = View::Find(view); pView && m_keyView == view)
        pView->GetListener().OnFocusChanged(true);
}

// Grabs

ModalLoop* InputRouter::SetModalLoop(ModalLoop* pLoop)
{
    // The release of a press that began or ended a loop is for nobody.
    m_drag = {};
    m_keyboard.CancelComposing();
    ModalLoop* pPrevious = std::exchange(m_pModalLoop, pLoop);
    UpdateGrab();
    return pPrevious;
}

Grab InputRouter::GetWantedGrab() const
{
    if (m_pModalLoop)
        return m_pModalLoop->GetGrab();
    if (const View* pView = View::Find(m_keyView); pView && pView->IsPopup() && pView->IsShown())
        return {.view = m_keyView};

    // The server follows a drag by itself only if it began without a grab.
    const bool bDragging = m_drag.uButtonMasks != 0 && View::Find(m_drag.view);
    // A press that closes a popup and lands in another of our views is such a case: the grab moves
    // from the popup to that view and ends with the drag.
    return {.view = bDragging && m_grab.view != kNone ? m_drag.view : kNone};
}

void InputRouter::UpdateGrab()
{
    const Grab wanted = GetWantedGrab();
    if (wanted == m_grab)
        return;

    Display* pDisplay = m_connection.GetDisplay();
    const bool bGranted = wanted.view != kNone &&
                          Xlib().XGrabPointer(pDisplay, wanted.view, !wanted.bExclusive, kGrabbedEvents, GrabModeAsync,
                                              GrabModeAsync, kNone, wanted.cursor, CurrentTime) == GrabSuccess;
    // A new grab replaces our old one by itself, so the old one is released only when none has
    // been granted.
    if (!bGranted && m_grab.view != kNone)
        Xlib().XUngrabPointer(pDisplay, CurrentTime);

    if (bGranted && wanted.bExclusive)
        Xlib().XGrabKeyboard(pDisplay, wanted.view, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    else if (m_grab.bExclusive)
        Xlib().XUngrabKeyboard(pDisplay, CurrentTime);

    // A refused grab is recorded as none, so it still differs from the wanted one and the next
    // call tries again.
    m_grab = bGranted ? wanted : Grab{};
    Xlib().XFlush(pDisplay);
}

} // namespace UI::Native::X11
