/*
 * Keeps one X connection for the main thread and serves it from the main run loop. Open creates
 * the object and its constructor registers it as a source; the loop then calls back to dispatch
 * queued events and to paint. An event goes first to the input router, then to the selections,
 * then to the view whose window it names, and a client message for no view goes to the modal loop.
 * The global pointer is weak, so the object lives only while someone else holds it.
 */
#include "UI/Native/X11/Desktop.h"

#include "UI/Native/X11/View.h"

namespace UI::Native::X11
{

namespace
{

// Recursive because Open calls GetCurrent while it holds the lock.
std::recursive_mutex g_currentLock;
std::weak_ptr<Desktop> g_pCurrent;

template <class Visit>
void ForEachView(Visit visit)
{
    // Each id is looked up just before its visit, since an earlier visit may have destroyed that
    // view.
    for (const NativeView id : View::GetAll())
    {
        if (View* pView = View::Find(id))
            visit(*pView);
    }
}

} // namespace

shared_ptr<Desktop> Desktop::Open()
{
    const std::scoped_lock lock(g_currentLock);
    shared_ptr<Desktop> pDesktop = GetCurrent();
    if (pDesktop || !Util::RunLoop::Main().MayRunOnThisThread())
        return pDesktop;

    if (scoped_ptr<Connection> pConnection = Connection::Open())
        g_pCurrent = pDesktop = std::make_shared<Desktop>(std::move(pConnection));
    return pDesktop;
}

shared_ptr<Desktop> Desktop::GetCurrent()
{
    const std::scoped_lock lock(g_currentLock);
    return Util::RunLoop::Main().MayRunOnThisThread() ? g_pCurrent.lock() : nullptr;
}

Desktop::Desktop(scoped_ptr<Connection> pConnection) : m_pConnection(std::move(pConnection))
{
    Util::RunLoop::Main().AddSource(*this);
}

Desktop::~Desktop()
{
    Util::RunLoop::Main().RemoveSource(*this);
}

void Desktop::DispatchEvents()
{
    // A handler may close the last view.
    const shared_ptr<Desktop> pSelf = shared_from_this();

    // An event may move the pointer or a view, so the answers are kept only once all have been handled.
    m_pointerSnapshot.Close();
    DispatchQueuedEvents();
    m_pointerSnapshot.Open();
}

void Desktop::DispatchQueuedEvents()
{
    Display* pDisplay = m_pConnection->GetDisplay();

    // The budget is the number of events queued at the start, so events that keep arriving cannot
    // keep this loop running. A handler may take events itself or the connection may be lost,
    // hence the second check on each round.
    for (int budget = Xlib().XPending(pDisplay); budget > 0 && HasPendingEvents(); --budget)
    {
        // What follows the end of a modal loop waits until that loop has returned.
        if (const ModalLoop* pLoop = m_input.GetModalLoop(); pLoop && pLoop->IsDone())
            return;

        XEvent event{};
        Xlib().XNextEvent(pDisplay, &event);
        if (!IsOvertaken(event))
            Dispatch(event);
    }

    if (m_pConnection->IsLost())
        ForEachView([](View& view) { view.OnWindowLost(); });
}

/// Of a run of pointer moves only the last matters.
bool Desktop::IsOvertaken(const XEvent& event) const
{
    Display* pDisplay = m_pConnection->GetDisplay();
    // XPeekEvent would block on an empty queue, so the length is checked first.
    if (event.type != MotionNotify || Xlib().XQLength(pDisplay) == 0)
        return false;
    XEvent next{};
    Xlib().XPeekEvent(pDisplay, &next);
    return next.type == MotionNotify && next.xmotion.window == event.xmotion.window;
}

void Desktop::Dispatch(XEvent& event)
{
    if (m_input.HandleEvent(event) || m_selections.HandleEvent(event))
        return;

    if (View* pView = View::Find(event.xany.window))
        pView->HandleEvent(event);
    else if (ModalLoop* pLoop = m_input.GetModalLoop(); pLoop && event.type == ClientMessage)
        pLoop->OnMessage(event.xclient);
}

void Desktop::Paint()
{
    const shared_ptr<Desktop> pSelf = shared_from_this();
    ForEachView([](View& view) { view.GetListener().OnPaint(); });
    m_input.UpdateGrab();
    Xlib().XFlush(m_pConnection->GetDisplay());
    m_pointerSnapshot.Close();
}

int Desktop::GetFileDescriptor() const
{
    return m_pConnection->IsLost() ? -1 : ConnectionNumber(m_pConnection->GetDisplay());
}

bool Desktop::HasPendingEvents()
{
    return !m_pConnection->IsLost() && Xlib().XQLength(m_pConnection->GetDisplay()) > 0;
}

} // namespace UI::Native::X11
