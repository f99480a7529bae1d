#pragma once

#include "UI/Native/X11/Input/InputEvents.h"
#include "UI/Native/X11/Server/Connection.h"

namespace UI::Native::X11
{

class Desktop;

/// A claim on the pointer wherever it is.
struct Grab
{
    bool operator==(const Grab&) const = default;

    NativeView view = kNone;
    /// Takes the keyboard too, and leaves no events to our other views.
    bool bExclusive = false;
    XID cursor = kNone;
};

/// Something that has the user's whole attention: it gets every key and the first look at every mouse event, while
/// timers and painting go on. Loops nest. One ends by itself when its owner dies or a loop outside it has ended.
class ModalLoop : noncopyable
{
public:
    enum class Verdict
    {
        Deliver,
        Swallow,
        Defer ///< Ends the loop, and delivers the event once it has returned.
    };

    virtual ~ModalLoop() = default;

    bool IsDone() const;

    /// The event is on its way to `target`.
    virtual Verdict FilterMouse(const MouseInput& input, NativeView target) = 0;
    virtual void OnKeyDown(const KeyInput& input) = 0;
    virtual void OnKeyViewChanged() {}
    /// A message to the connection's mailbox.
    virtual void OnMessage(const XClientMessageEvent& /*message*/) {}
    virtual Grab GetGrab() const { return {}; }
    /// The view that keeps the keyboard while the loop runs, if it has one.
    virtual NativeView GetKeyView() const { return kNone; }

    void End() { m_bEnded = true; }

protected:
    /// The owner may be none.
    ModalLoop(shared_ptr<Desktop> pDesktop, NativeView owner) : m_pDesktop(std::move(pDesktop)), m_owner(owner) {}

    void RunLoop();

    const shared_ptr<Desktop>& GetDesktop() const { return m_pDesktop; }
    NativeView GetOwner() const { return m_owner; }

private:
    shared_ptr<Desktop> m_pDesktop;
    NativeView m_owner;
    ModalLoop* m_pOuter = nullptr;
    bool m_bEnded = false;
};

} // namespace UI::Native::X11
