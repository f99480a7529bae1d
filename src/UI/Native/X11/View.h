#pragma once

#include "UI/Core/DirtyRects.h"
#include "UI/Native/X11/Input/InputEvents.h"
#include "UI/Native/X11/Server/WindowHints.h"

#include <mutex>

namespace UI
{
class Cursor;
}

namespace UI::Native::X11
{

class Desktop;

/// One X window of ours. It is known by its id, and the id of a dead one finds nothing.
class View : noncopyable
{
public:
    enum class Kind
    {
        Child,   ///< Inside another window.
        Managed, ///< Framed and placed by the window manager.
        Floating ///< Above all others, unknown to the window manager.
    };

    /// Whoever fills the view. Any of these may destroy it.
    class Listener
    {
    public:
        /// Once in every pass of the run loop: draws what is damaged or has changed.
        virtual void OnPaint() = 0;
        virtual void OnMouse(const MouseInput& /*input*/) {}
        /// False leaves the key to the host.
        virtual bool OnKey(const KeyInput& /*input*/) { return false; }
        virtual void OnFocusChanged(bool /*bFocused*/) {}
        virtual void OnMovedOrResized() {}
        virtual void OnCloseRequest() {}
        /// Somebody else has destroyed the window, or one that it lay in.
        virtual void OnDestroyed() {}

        virtual void OnDragMoved(const Point& /*pos*/) {}
        virtual void OnDragLeft() {}
        virtual void OnFilesDropped(const std::vector<String>& /*paths*/) {}

    protected:
        ~Listener() = default;
    };

    struct Params
    {
        Kind kind = Kind::Child;
        /// A child's parent. For the other kinds, the view that this one belongs to, or none.
        NativeView owner = kNone;
        /// In the parent, or on the screen.
        Rect rect;
    };

    /// Hidden at first. Null if the window cannot be made.
    static scoped_ptr<View> Create(shared_ptr<Desktop> pDesktop, Listener& listener, const Params& params);
    ~View();

    /// Any thread.
    static View* Find(NativeView id);
    static std::vector<NativeView> GetAll();
    /// The view itself or, if it floats and may close at any moment, the one that it belongs to.
    static NativeView GetLastingOwner(NativeView id);

    NativeView GetId() const { return m_id; }
    Kind GetKind() const { return m_kind; }
    NativeView GetOwner() const { return m_owner; }
    /// The host's window that this view, or the one that it belongs to, is embedded in. May be none.
    NativeView GetHostParent() const;
    Listener& GetListener() const { return m_listener; }
    const shared_ptr<Desktop>& GetDesktop() const { return m_pDesktop; }
    const Connection& GetConnection() const;
    WindowHints GetHints() const { return {GetConnection(), m_id}; }

    /// Also raises it, and waits until the server has heard.
    void Show();
    void Hide();
    bool IsShown() const { return m_bShown; }
    void SetRect(const Rect& rect);
    Rect GetScreenRect() const { return GetConnection().GetScreenRect(m_id); }
    void SetCursor(const Cursor& cursor);

    /// Lets a floating view take the keyboard. While it has it, it grabs the pointer.
    void MakePopup();
    bool IsPopup() const { return m_bPopup; }
    bool CanBeKey() const { return m_bShown && (m_kind != Kind::Floating || m_bPopup); }
    bool IsKey() const;
    void MakeKey();

    /// What must reach the screen again. Any thread: these make no request.
    void AddDamage(const Rect& rect);
    bool HasDamage() const;
    /// Puts the damaged parts of `pixels`, which lie at `offset` in the view. Damage beyond them gets `background`.
    void Repair(ConstPixelView pixels, const Point& offset, uint32_t background);

    void HandleEvent(const XEvent& event);
    /// The window no longer exists.
    void OnWindowLost();

private:
    View(shared_ptr<Desktop> pDesktop, Listener& listener, const Params& params, NativeView id);

    void Unregister();
    void OnClientMessage(const XClientMessageEvent& message);

    shared_ptr<Desktop> m_pDesktop;
    Listener& m_listener;
    NativeView m_id;
    Kind m_kind;
    NativeView m_owner;
    bool m_bShown = false;
    bool m_bPopup = false;
    XID m_cursor = kNone;

    mutable std::mutex m_damageLock;
    DirtyRects m_damage;
};

} // namespace UI::Native::X11
