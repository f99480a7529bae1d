#include "UI/Core/Frame.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/FrameObservers.h"
#include "UI/Native/Keys.h"
#include "UI/Native/PlatformSupportFactory.h"

// How a frame routes the mouse and the keys. After any call to a handler, only guarded pointers can be trusted.

namespace UI
{

namespace
{

/// Topmost first.
std::vector<WeakGuard<Window>> WindowsAt(const std::vector<Window*>& siblings, const Point& pos)
{
    std::vector<WeakGuard<Window>> hits;
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
    {
        if ((*it)->GetAbsoluteRect().Contains(pos))
            hits.emplace_back(*it);
    }
    return hits;
}

bool TakesMouse(const WeakGuard<Window>& window)
{
    return window && window->IsVisible() && window->IsEnabled();
}

} // namespace

// The mouse

bool Frame::OnMouseEvent(MouseEvent type, const Point& viewPos, uint32_t uFlags, int wheelDelta)
{
    if (!HasNativeView() || !m_bInputEnabled)
        return false;

    const WeakGuard alive(this);
    const Point pos = viewPos - m_origin;
    m_pCanvas->OnMouseEvent(this, type, pos);
    if (type == MouseEvent::Down || type == MouseEvent::RightDown)
        Native::PlatformSupportFactory::MakeKeyWindow(m_nativeView);
    if (!alive || (IsDialogAnimating() && !m_pCapture))
        return false;
    if (m_pDesigner && m_pDesigner->OnMouse(type, pos, uFlags, wheelDelta))
        return true;

    WeakGuard<Window> cursorWindow = m_pCapture;
    const bool bHandled =
        m_pCapture ? DispatchToWindow(type, m_pCapture, pos - m_pCapture->GetAbsolutePosition(), uFlags, wheelDelta)
                   : FindMouseTarget(type, pos, uFlags, wheelDelta, cursorWindow);
    if (alive && type == MouseEvent::Move)
        UpdateCursor(cursorWindow.Get(), pos);
    return bHandled;
}

bool Frame::FindMouseTarget(MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta,
                            WeakGuard<Window>& pCursorWindow)
{
    if (DialogWindow* pDialog = GetActiveDialog(); pDialog && pDialog->IsModal())
        return DispatchMouseAt(pDialog, type, pos, uFlags, wheelDelta, pCursorWindow);

    const WeakGuard alive(this);
    for (const auto& window : WindowsAt(m_topLevelWindows, pos))
    {
        if (alive && TakesMouse(window) && window.Get() != m_pFocusIndicator &&
            DispatchMouseAt(window.Get(), type, pos, uFlags, wheelDelta, pCursorWindow))
            return true;
    }
    return false;
}

bool Frame::DispatchMouseAt(Window* pWindow, MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta,
                            WeakGuard<Window>& pCursorWindow)
{
    if (!pWindow || !pWindow->GetAbsoluteRect().Contains(pos) || !GetBounds().Contains(pos))
        return false;
    if (!pCursorWindow && pWindow->HasExplicitCursor())
        pCursorWindow = pWindow;

    const WeakGuard alive(this);
    const WeakGuard window(pWindow);
    for (const auto& child : WindowsAt(pWindow->GetChildren(), pos))
    {
        if (alive && TakesMouse(child) && DispatchMouseAt(child.Get(), type, pos, uFlags, wheelDelta, pCursorWindow))
            return true;
    }
    return alive && window && DispatchToWindow(type, pWindow, pos - pWindow->GetAbsolutePosition(), uFlags, wheelDelta);
}

bool Frame::DispatchToWindow(MouseEvent type, Window* pWindow, const Point& pos, uint32_t uFlags, int wheelDelta)
{
    switch (type)
    {
    case MouseEvent::Down:
        return pWindow->OnMouseDown(pos, uFlags);
    case MouseEvent::Up:
        return pWindow->OnMouseUp(pos, uFlags);
    case MouseEvent::DoubleClick:
        return pWindow->OnMouseDoubleClick(pos, uFlags);
    case MouseEvent::RightDown:
        return pWindow->OnRightMouseDown(pos, uFlags);
    case MouseEvent::RightUp:
        return pWindow->OnRightMouseUp(pos, uFlags);
    case MouseEvent::RightDoubleClick:
        return pWindow->OnRightDoubleClick(pos, uFlags);
    case MouseEvent::Move:
    {
        const bool bDragging = (uFlags & (MouseButton::kLeft | MouseButton::kRight)) != 0;
        return (bDragging || pWindow == m_pCapture || pWindow->WantsMouseMoves()) && pWindow->OnMouseMove(pos, uFlags);
    }
    case MouseEvent::Wheel:
        return pWindow->OnMouseWheel(pos, wheelDelta, uFlags);
    }
    return false;
}

void Frame::UpdateCursor(const Window* pCursorWindow, const Point& pos) const
{
    const DialogWindow* pDialog = GetActiveDialog();
    const bool bUnderDialog = pDialog && pDialog->GetAbsoluteRect().Contains(pos) && pCursorWindow != pDialog &&
                              !pDialog->IsAncestorOf(pCursorWindow);
    if (pCursorWindow && !bUnderDialog)
        pCursorWindow->GetCursor().Set();
    else
        Cursor::SetArrow();
}

void Frame::SetCapture(Window* pWindow)
{
    if (pWindow == m_pCapture)
        return;

    const WeakGuard alive(this);
    const WeakGuard window(pWindow);
    if (m_pCapture)
        m_pCapture->OnMouseUp({}, 0);
    if (alive)
        m_pCapture = window.Get();
}

int Frame::AccumulateWheel(Window* pTarget, float fDelta)
{
    if (std::exchange(m_pWheelTarget, pTarget) != pTarget)
        m_fWheelRemainder = 0.0f;

    const float fSum = m_fWheelRemainder + fDelta;
    const int steps = static_cast<int>(fSum);
    m_fWheelRemainder = fSum - static_cast<float>(steps);
    return steps;
}

Point Frame::GetMousePosition() const
{
    return Native::PlatformSupportFactory::GetMousePosition(this);
}

bool Frame::IsDialogAnimating() const
{
    using enum DialogWindow::ShowState;
    const DialogWindow* pDialog = GetActiveDialog();
    return pDialog && (pDialog->GetShowState() == Showing || pDialog->GetShowState() == Hiding);
}

// Keys

struct Frame::KeyStroke
{
    bool SendTo(Window& window) const
    {
        if (type == KeyEvent::Down)
            return window.OnKeyDown(uKey, uModifiers, bRepeat);
        if (type == KeyEvent::Char)
            return window.OnChar(character, uModifiers, bRepeat);
        return window.OnKeyUp(uKey, uModifiers);
    }

    KeyEvent type;
    uint32_t uKey;
    int character;
    uint32_t uModifiers;
    bool bRepeat;
};

bool Frame::OnKeyEvent(KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers, bool bRepeat)
{
    if (!m_bInputEnabled)
        return false;
    if (HasNativeView() && m_pDesigner && m_pDesigner->OnKey(type, uKey, character, uModifiers, bRepeat))
        return true;

    const WeakGuard alive(this);
    const bool bHandled = HasNativeView() && DispatchKeyEvent({type, uKey, character, uModifiers, bRepeat});
    if (!alive)
        return bHandled;
    if (bHandled)
    {
        ShowFocusIndicator();
        return true;
    }

    Frame* pKeyFrame = m_pCanvas->GetKeyFrame();
    return pKeyFrame && pKeyFrame != this && pKeyFrame->OnKeyEvent(type, uKey, character, uModifiers, bRepeat);
}

bool Frame::DispatchKeyEvent(const KeyStroke& stroke)
{
    const WeakGuard alive(this);
    if (m_pRootWindow && stroke.SendTo(*m_pRootWindow))
        return true;
    if (!alive || IsDialogAnimating())
        return false;

    if (stroke.type == KeyEvent::Down && stroke.uKey == Key::kTab)
    {
        const bool bShiftDown = (stroke.uModifiers & Modifier::kShift) != 0;
        sigFocusTabbed(bShiftDown);
        if (alive)
            TabFocus(!bShiftDown);
        return true;
    }
    return DispatchKeyToDialog(stroke) || (alive && DispatchKeyToFocus(stroke));
}

bool Frame::DispatchKeyToDialog(const KeyStroke& stroke)
{
    DialogWindow* pDialog = GetActiveDialog();
    if (!pDialog || stroke.type == KeyEvent::Char)
        return false;
    return stroke.type == KeyEvent::Down ? pDialog->OnDialogKeyDown(stroke.uKey, stroke.uModifiers, stroke.bRepeat)
                                         : pDialog->OnDialogKeyUp(stroke.uKey, stroke.uModifiers, stroke.bRepeat);
}

bool Frame::DispatchKeyToFocus(const KeyStroke& stroke)
{
    // The root window has had its turn.
    const WeakGuard root(m_pRootWindow);
    for (WeakGuard window(m_pFocus); window && window.Get() != root.Get();)
    {
        const WeakGuard parent(window->GetParent());
        if (stroke.SendTo(*window.Get()))
            return true;
        window = parent;
    }
    return false;
}

} // namespace UI
