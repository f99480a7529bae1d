#pragma once

#include "UI/Native/X11/Input/ClickCounter.h"
#include "UI/Native/X11/Input/Keyboard.h"
#include "UI/Native/X11/Input/ModalLoop.h"

#include <optional>

namespace UI::Native::X11
{

/// Decides who gets the mouse and the keys: the modal loop, the view in which a button went down, the key view. It
/// alone grabs. Views are held by id, since any handler may destroy any of them.
class InputRouter : noncopyable
{
public:
    explicit InputRouter(const Connection& connection) : m_connection(connection), m_keyboard(connection) {}

    /// False if it is no input event.
    bool HandleEvent(XEvent& event);

    /// The modifier keys and buttons in the last event.
    std::optional<unsigned> GetLastState() const { return m_uLastState; }
    /// The view that had the last mouse event.
    NativeView GetPointerView() const { return m_pointerView; }

    /// The key view changes at once, and the server follows. Nothing happens if the view cannot take the keyboard.
    void MakeKey(NativeView view);
    NativeView GetKeyView() const { return m_keyView; }
    /// A view is hidden or dead; if it had the keyboard, `heir` gets it.
    void OnViewGone(NativeView view, NativeView heir);

    /// Returns the loop that it replaces.
    ModalLoop* SetModalLoop(ModalLoop* pLoop);
    ModalLoop* GetModalLoop() const { return m_pModalLoop; }

    /// Takes or drops the grab as things now stand. A grab that is refused is tried again on the next call.
    void UpdateGrab();

private:
    /// From a press to the last release, all mouse events go to one view.
    struct Drag
    {
        NativeView view = kNone;
        Point screenOrigin;
        unsigned uButtonMasks = 0;
    };

    void OnButtonPress(XEvent& event);
    void OnButtonRelease(XEvent& event);
    void OnMotion(XEvent& event);
    template <class PointerEvent>
    MouseInput Aim(const PointerEvent& event, MouseEvent type, uint32_t uButtonFlag);
    bool PassesModalLoop(const MouseInput& input, XEvent& event);
    bool DismissPopup(const Point& screenPos);
    void Deliver(const MouseInput& input) const;

    void OnKey(const XKeyEvent& event);
    unsigned StateAfter(const XKeyEvent& event) const;
    void PassToHost(XKeyEvent event, NativeView host) const;
    void OnFocusEvent(const XFocusChangeEvent& event);
    void FocusOnServer(NativeView view);
    void SetKeyView(NativeView view);

    Grab GetWantedGrab() const;

    const Connection& m_connection;
    ModalLoop* m_pModalLoop = nullptr;
    std::optional<unsigned> m_uLastState;
    Grab m_grab;

    ClickCounter m_clicks;
    Drag m_drag;
    NativeView m_pointerView = kNone;

    Keyboard m_keyboard;
    /// Keys that went down in a modal loop. The rest of their stroke is nobody else's business.
    Keyboard::KeySet m_modalKeys;
    NativeView m_keyView = kNone;
    /// Focus events from before this request of ours are out of date.
    unsigned long m_uFocusRequest = 0;
};

} // namespace UI::Native::X11
