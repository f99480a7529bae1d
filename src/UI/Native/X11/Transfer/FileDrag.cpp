/*
 * Runs the source side of an XDND drag inside a modal loop. Mouse moves look for a window that
 * takes drops and send it enter and position messages, while its status replies decide whether a
 * release becomes a drop or a leave. The current target is the shared state: TakeLeave clears it
 * as it sends the farewell, so no target gets two.
 */
#include "UI/Native/X11/Transfer/FileDrag.h"

#include "UI/Native/X11/Desktop.h"
#include "UI/Native/X11/Transfer/Xdnd.h"

namespace UI::Native::X11
{

// The pointer is moved into the base class, so the members reach the desktop through GetDesktop()
// instead.
FileDrag::FileDrag(shared_ptr<Desktop> pDesktop, NativeView owner, ConstPixelView image, const Point& hotSpot)
    : ModalLoop(std::move(pDesktop), owner),
      m_connection(GetDesktop()->GetConnection()),
      m_cursor(GetDesktop()->GetCursors().Create(image, hotSpot))
{}

FileDrag::~FileDrag()
{
    // There may be no cursor, and freeing kNone would be an X error.
    if (m_cursor != kNone)
        Xlib().XFreeCursor(m_connection.GetDisplay(), m_cursor);
}

void FileDrag::Run(const String& strPath, const Point& screenPos)
{
    // With no button down there would be no release to end it.
    if ((m_connection.QueryPointer().uState & (Button1Mask | Button3Mask)) == 0)
        return;

    // The offer outlasts the drag: the target asks for it after the drop.
    GetDesktop()->GetSelections().Own(m_connection.GetAtom("XdndSelection"),
                                      {{m_connection.GetAtom(Xdnd::kFileType), Xdnd::PathToUriList(strPath)}});
    // Tells a target already under the starting point about the drag before the mouse first moves.
    MoveTo(screenPos);
    RunLoop();
    // Does nothing after a release, which has already cleared the target. It is needed when Escape
    // or anything else ends the loop.
    TakeLeave("XdndLeave");
}

ModalLoop::Verdict FileDrag::FilterMouse(const MouseInput& input, NativeView)
{
    if (input.type == MouseEvent::Move)
    {
        MoveTo(input.screenPos);
    }
    else if (input.IsRelease())
    {
        TakeLeave(m_target.bRefuses ? "XdndLeave" : "XdndDrop");
        End();
    }
    return Verdict::Swallow;
}

void FileDrag::OnKeyDown(const KeyInput& input)
{
    if (input.IsEscape())
        End();
}

void FileDrag::OnMessage(const XClientMessageEvent& message)
{
    const auto& data = message.data.l;
    // A late status from a window the pointer has left must not change the answer of the current
    // one.
    if (message.message_type == m_connection.GetAtom("XdndStatus") &&
        static_cast<NativeView>(data[0]) == m_target.window)
        m_target.bRefuses = (data[1] & Xdnd::kAccepted) == 0;
}

FileDrag::Target FileDrag::FindTarget(const Point& screenPos) const
{
    // The first window in the list that carries the property wins, and the lower of the two
    // versions is spoken.
    for (const NativeView window : m_connection.GetWindowsAt(screenPos))
    {
        const Property aware = m_connection.GetProperty(window, m_connection.GetAtom("XdndAware"));
        if (!aware.words.empty())
            return {.window = window, .uVersion = std::min(aware.words.front(), Xdnd::kVersion)};
    }
    return {};
}

void FileDrag::MoveTo(const Point& screenPos)
{
    const NativeView source = m_connection.GetMailbox();
    // Only a change of window replaces the target, so a refusal holds while the pointer moves
    // within it and is forgotten on leaving. The old target must be told first, as TakeLeave works
    // on m_target.
    if (const Target target = FindTarget(screenPos); target.window != m_target.window)
    {
        TakeLeave("XdndLeave");
        m_target = target;
        if (target.window != kNone)
        {
            // The single type fits in the message itself, so no separate type list is needed.
            m_connection.SendMessage(
                target.window, "XdndEnter",
                {source, target.uVersion << Xdnd::kVersionShift, m_connection.GetAtom(Xdnd::kFileType)});
        }
    }

    // Sent for each move, even within the same window, so that the target can update its answer.
    if (m_target.window != kNone)
    {
        m_connection.SendMessage(
            m_target.window, "XdndPosition",
            {source, 0, Xdnd::PackPoint(screenPos), CurrentTime, m_connection.GetAtom("XdndActionCopy")});
    }
}

void FileDrag::TakeLeave(const char* pszMessage)
{
    // The target is cleared before the message goes out, which makes a second call harmless.
    if (const NativeView window = std::exchange(m_target, {}).window; window != kNone)
        m_connection.SendMessage(window, pszMessage, {m_connection.GetMailbox()});
}

} // namespace UI::Native::X11
