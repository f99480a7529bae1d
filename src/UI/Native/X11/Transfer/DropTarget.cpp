/*
 * Follows a drag from another window over one of our views, using the XDND messages. Enter records
 * the visit, each position is answered and passed to the view's listener, and a leave or drop ends
 * it. There is one visit at a time, shared by all views, and the repeat timer belongs to it, so
 * both are cleared together in EndVisit.
 */
#include "UI/Native/X11/Transfer/DropTarget.h"

#include "UI/Native/X11/Transfer/Xdnd.h"
#include "UI/Native/X11/View.h"

namespace UI::Native::X11
{

namespace
{

constexpr unsigned kRepeatMs = 50;

} // namespace

void DropTarget::Accept(NativeView view) const
{
    // Sources look for this property to find a target and learn which version it speaks.
    m_connection.SetProperty(view, m_connection.GetAtom("XdndAware"), XA_ATOM, std::vector{Xdnd::kVersion});
}

void DropTarget::HandleMessage(const XClientMessageEvent& message)
{
    const auto is = [&](const char* pszType) { return message.message_type == m_connection.GetAtom(pszType); };
    Connection::MessageData data;
    std::ranges::copy(message.data.l, data.begin());

    // Enter is tested first because it sets the source and view that the other messages must
    // match. Late messages from an earlier drag are dropped by that check.
    if (is("XdndEnter"))
        OnEnter(message.window, data);
    else if (data[0] != m_visit.source || message.window != m_visit.view)
        return;
    else if (is("XdndPosition"))
        OnPosition(Xdnd::UnpackPoint(data[2]));
    else if (is("XdndLeave"))
        OnLeave();
    else if (is("XdndDrop"))
        OnDrop();
}

void DropTarget::OnEnter(NativeView view, const Connection::MessageData& data)
{
    // The message has room for three types. A source with more sets the flag and puts the whole
    // list in a property on its own window.
    const auto& [source, flags, type1, type2, type3] = data;
    const Property types = (flags & Xdnd::kHasTypeList) != 0
                               ? m_connection.GetProperty(source, m_connection.GetAtom("XdndTypeList"))
                               : Property{.words = {type1, type2, type3}};
    EndVisit();
    m_visit = {.source = source, .view = view, .bHasFiles = types.Holds(m_connection.GetAtom(Xdnd::kFileType))};
}

void DropTarget::OnPosition(const Point& screenPos)
{
    m_visit.screenPos = screenPos;
    // A refusal is answered too, with no accepted bit and no action, because the source waits for
    // a status after each position.
    m_connection.SendMessage(m_visit.source, "XdndStatus",
                             {m_visit.view, Xdnd::kWantsEveryMove | (m_visit.bHasFiles ? Xdnd::kAccepted : 0), 0, 0,
                              m_visit.bHasFiles ? m_connection.GetAtom("XdndActionCopy") : kNone});
    // Each new position replaces the timer, so repeats start only after the pointer has rested for
    // 50 ms.
    m_pRepeat = std::make_unique<Util::RunLoop::Timer>(Util::RunLoop::Timer::Schedule{kRepeatMs, kRepeatMs}, [this] {
        // A source that has crashed says no goodbye.
        if (m_connection.GetScreenRect(m_visit.source).IsEmpty())
            OnLeave();
        else
            ReportPosition();
    });
    // Runs after the timer is set, since it may find the view gone and end the visit, which must
    // stop that timer too.
    ReportPosition();
}

void DropTarget::OnLeave()
{
    if (const View* pView = View::Find(EndVisit().view))
        pView->GetListener().OnDragLeft();
}

void DropTarget::OnDrop()
{
    // Ending the visit first stops the timer, so no move is reported while the files are read or
    // the listener is busy. The copy keeps what is still needed.
    const Visit visit = EndVisit();
    std::optional<std::string> list;
    if (visit.bHasFiles)
        list = m_selections.Read(m_connection.GetAtom("XdndSelection"), m_connection.GetAtom(Xdnd::kFileType));
    // Refused types, a failed read and an empty list all end up as no paths. The source is then
    // told that nothing was taken, and the listener that the drag left.
    const std::vector<String> paths = Xdnd::UriListToPaths(list.value_or(""));

    // The source is let go first, since the listener may well ask the user something.
    m_connection.SendMessage(visit.source, "XdndFinished",
                             {visit.view, paths.empty() ? 0 : Xdnd::kAccepted,
                              paths.empty() ? kNone : m_connection.GetAtom("XdndActionCopy")});
    const View* pView = View::Find(visit.view);
    if (pView && paths.empty())
        pView->GetListener().OnDragLeft();
    else if (pView)
        pView->GetListener().OnFilesDropped(paths);
}

void DropTarget::ReportPosition()
{
    // The listener gets view coordinates: a pointer at (500, 300) over a view at (420, 260) is
    // reported as (80, 40). The view is looked up each time, as it may have gone or moved.
    if (const View* pView = View::Find(m_visit.view))
        pView->GetListener().OnDragMoved(m_visit.screenPos - pView->GetScreenRect().TopLeft());
    else
        EndVisit();
}

DropTarget::Visit DropTarget::EndVisit()
{
    m_pRepeat.reset();
    return std::exchange(m_visit, {});
}

} // namespace UI::Native::X11
