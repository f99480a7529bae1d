/*
 * Wraps an X window and connects it to its listener. Create makes the window and the constructor
 * enters it into a table shared by the process, through which an id from an event or another view
 * leads back to the object. HandleEvent turns server events into damage or listener calls, and
 * Repair later copies pixels over the collected damage. A view leaves the table through
 * Unregister, whether we destroy the window or somebody else does.
 */
#include "UI/Native/X11/View.h"

#include "UI/Native/X11/Desktop.h"

#include <map>

namespace UI::Native::X11
{

namespace
{

// StructureNotifyMask brings the configure, reparent and destroy events that HandleEvent relies
// on. Client messages arrive without a mask.
constexpr long kEvents = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                         KeyPressMask | KeyReleaseMask | KeymapStateMask | FocusChangeMask;

// Guards the table, not the views in it: a pointer from Find stays valid only as long as its view
// is not destroyed.
std::mutex g_viewsLock;
std::map<NativeView, View*> g_views;

} // namespace

scoped_ptr<View> View::Create(shared_ptr<Desktop> pDesktop, Listener& listener, const Params& params)
{
    if (!pDesktop)
        return nullptr;

    const Connection& connection = pDesktop->GetConnection();
    // Managed and floating windows lie directly in the root window. For them the owner is a
    // relation, not an X parent.
    const NativeView parent = params.kind == Kind::Child ? params.owner : connection.GetRoot();
    const NativeView id = connection.CreateWindow(parent, params.rect, kEvents);
    return scoped_ptr<View>(id != kNone ? new View(std::move(pDesktop), listener, params, id) : nullptr);
}

View::View(shared_ptr<Desktop> pDesktop, Listener& listener, const Params& params, NativeView id)
    : m_pDesktop(std::move(pDesktop)), m_listener(listener), m_id(id), m_kind(params.kind), m_owner(params.owner)
{
    // A floating owner may close at any moment, so the hints name the view behind it.
    if (m_kind != Kind::Child)
        GetHints().Introduce(GetLastingOwner(m_owner));
    if (m_kind == Kind::Floating)
    {
        // Makes the window manager leave the window alone. It has to be set before the window is
        // first mapped.
        XSetWindowAttributes attributes{.override_redirect = True};
        Xlib().XChangeWindowAttributes(GetConnection().GetDisplay(), m_id, CWOverrideRedirect, &attributes);
        GetHints().SetRole(WindowHints::Role::ToolTip);
    }

    // Comes last, so that no other thread can find a view whose setup is unfinished.
    const std::scoped_lock lock(g_viewsLock);
    g_views[m_id] = this;
}

View::~View()
{
    Unregister();

    // The host may stop pumping now, and may go on to destroy the parent.
    Xlib().XDestroyWindow(GetConnection().GetDisplay(), m_id);
    Xlib().XSync(GetConnection().GetDisplay(), False);
}

void View::Unregister()
{
    // The table lock is released before the input code is told, because Find takes the same
    // non-recursive mutex and would deadlock. By then the id finds nothing. After OnWindowLost the
    // destructor comes through here again, and erasing an absent id does nothing.
    m_pDesktop->GetPointerSnapshot().Forget();
    {
        const std::scoped_lock lock(g_viewsLock);
        g_views.erase(m_id);
    }
    m_pDesktop->GetInput().OnViewGone(m_id, m_owner);
}

View* View::Find(NativeView id)
{
    const std::scoped_lock lock(g_viewsLock);
    const auto found = g_views.find(id);
    return found != g_views.end() ? found->second : nullptr;
}

std::vector<NativeView> View::GetAll()
{
    std::vector<NativeView> ids;
    const std::scoped_lock lock(g_viewsLock);
    ids.reserve(g_views.size());
    for (const auto& [id, pView] : g_views)
        ids.push_back(id);
    return ids;
}

NativeView View::GetLastingOwner(NativeView id)
{
    const View* pView = Find(id);
    // For a tooltip on a popup of a managed window, this climbs two steps and returns the managed
    // window. A floating view whose owner is not in the table is returned itself.
    return pView && pView->m_kind == Kind::Floating && Find(pView->m_owner) ? GetLastingOwner(pView->m_owner) : id;
}

NativeView View::GetHostParent() const
{
    // Climbs through our own views until an owner is not in the table. If the view reached is a
    // child, that owner is the host's window; a managed view without an owner gives none.
    if (const View* pOwner = Find(m_owner))
        return pOwner->GetHostParent();
    return m_kind == Kind::Child ? m_owner : kNone;
}

const Connection& View::GetConnection() const
{
    return m_pDesktop->GetConnection();
}

// Appearance

void View::Show()
{
    m_bShown = true;
    m_pDesktop->GetPointerSnapshot().Forget();
    Xlib().XMapRaised(GetConnection().GetDisplay(), m_id);
    Xlib().XSync(GetConnection().GetDisplay(), False);
}

void View::Hide()
{
    m_bShown = false;
    m_pDesktop->GetPointerSnapshot().Forget();
    Display* pDisplay = GetConnection().GetDisplay();
    // Withdrawing also sends the window manager the notice it needs to forget the window. The
    // other kinds are not managed, so unmapping is enough.
    if (m_kind == Kind::Managed)
        Xlib().XWithdrawWindow(pDisplay, m_id, DefaultScreen(pDisplay));
    else
        Xlib().XUnmapWindow(pDisplay, m_id);

    // The call may end with a listener destroying this view, and the local reference keeps the
    // desktop alive until it returns.
    const shared_ptr<Desktop> pDesktop = m_pDesktop;
    pDesktop->GetInput().OnViewGone(m_id, m_owner);
}

void View::SetRect(const Rect& rect)
{
    m_pDesktop->GetPointerSnapshot().Forget();
    Xlib().XMoveResizeWindow(GetConnection().GetDisplay(), m_id, rect.m_left, rect.m_top, rect.Width(), rect.Height());
}

void View::SetCursor(const Cursor& cursor)
{
    const XID id = m_pDesktop->GetCursors().Get(cursor);
    // Sends a request only when the cursor differs from the last one set, so this is cheap to call
    // on every mouse move.
    if (std::exchange(m_cursor, id) != id)
        Xlib().XDefineCursor(GetConnection().GetDisplay(), m_id, id);
}

// The keyboard

void View::MakePopup()
{
    m_bPopup = m_kind == Kind::Floating;
    if (m_bPopup)
        GetHints().SetRole(WindowHints::Role::Popup);
}

bool View::IsKey() const
{
    return m_pDesktop->GetInput().GetKeyView() == m_id;
}

void View::MakeKey()
{
    // Held for the same reason as in Hide: a focus change may destroy the view.
    const shared_ptr<Desktop> pDesktop = m_pDesktop;
    pDesktop->GetInput().MakeKey(m_id);
}

// Painting

void View::AddDamage(const Rect& rect)
{
    const std::scoped_lock lock(m_damageLock);
    if (rect.HasArea())
        m_damage.Merge(rect);
}

bool View::HasDamage() const
{
    const std::scoped_lock lock(m_damageLock);
    return !m_damage.IsEmpty();
}

void View::Repair(ConstPixelView pixels, const Point& offset, uint32_t background)
{
    // Held until the damage is cleared. Otherwise a rectangle added by another thread during the
    // drawing would be wiped without being repaired.
    const std::scoped_lock lock(m_damageLock);
    for (const Rect& rect : m_damage.Get())
    {
        // With 100 by 50 pixels at offset (10, 0) and damage from (0, 0) to (60, 50), the covered
        // part starts at x = 10. The whole damage is filled first, then the pixels from (0, 0) to
        // (50, 50) go on top.
        const Rect covered = Rect::Intersect(rect, pixels.GetRect().Offset(offset));
        if (covered != rect)
            GetConnection().Fill(m_id, rect, background);
        GetConnection().PutPixels(m_id, pixels.Crop(covered.Offset(-offset)), covered.TopLeft());
    }
    m_damage.Clear();
}

// Events

void View::HandleEvent(const XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        AddDamage(Rect::FromXYWH(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
        break;
    case ConfigureNotify:
        m_listener.OnMovedOrResized();
        break;
    case ReparentNotify:
        // A host may move its child window into another parent, and GetHostParent has to follow.
        if (m_kind == Kind::Child)
            m_owner = event.xreparent.parent;
        break;
    case DestroyNotify:
        OnWindowLost();
        break;
    case ClientMessage:
        OnClientMessage(event.xclient);
        break;
    default:
        break;
    }
}

void View::OnWindowLost()
{
    // Must precede the listener call, which may delete this view. Nothing here touches a member
    // afterwards.
    Unregister();
    m_listener.OnDestroyed();
}

void View::OnClientMessage(const XClientMessageEvent& message)
{
    const Connection& connection = GetConnection();
    // Messages other than the window manager's are left to the drop target.
    if (message.message_type != connection.GetAtom("WM_PROTOCOLS"))
    {
        m_pDesktop->GetDropTarget().HandleMessage(message);
        return;
    }

    const ModalLoop* pModalLoop = m_pDesktop->GetInput().GetModalLoop();
    // While a modal loop runs, only its key view may be closed by the user.
    const bool bMayClose = !pModalLoop || pModalLoop->GetKeyView() == m_id;
    if (bMayClose && static_cast<Atom>(message.data.l[0]) == connection.GetAtom("WM_DELETE_WINDOW"))
        m_listener.OnCloseRequest();
}

} // namespace UI::Native::X11
