/*
 * Implements a toolkit window on top of an X view and translates both ways: calls on the window
 * become requests to the view and its hints, and the view's reports become toolkit events and
 * signals. CreateNative makes the view and DestroyNative drops it; in between, m_bTopLevel tells a
 * window of our own from one embedded in a host, and many calls do nothing for the latter.
 * Showing, hints and geometry depend on each other, so the limits are sent before a size is set or
 * the window is shown.
 */
#include "UI/Native/X11/HostWindowX11.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/CanvasUICodeToken.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Native/X11/Desktop.h"
#include "UI/Native/X11/Placement.h"
#include "UI/Native/X11/Transfer/FileDrag.h"

namespace UI::Native
{

using X11::View;

namespace
{

// X refuses a window with a width or height of 0. The upper bound is the largest signed 16-bit
// number.
constexpr Size kSmallestWindow{1, 1};
constexpr Size kLargestWindow{INT16_MAX, INT16_MAX};

} // namespace

HostWindowX11::HostWindowX11(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame,
                             Util::Preferences* pConfigFile)
    : HostWindow(pCanvas, strName, std::move(pFrame), pConfigFile)
{}

HostWindowX11::~HostWindowX11()
{
    // The view has this object as its listener, so it must go while this class's part of the
    // object is still whole.
    DestroyNative(true);
}

HostWindowX11* HostWindowX11::Find(NativeView view)
{
    const View* pView = View::Find(view);
    return pView ? dynamic_cast<HostWindowX11*>(&pView->GetListener()) : nullptr;
}

// Opening and closing

void HostWindowX11::CreateNative(NativeView ownerView, NativeView parentView, const String& strTitle)
{
    const bool bEmbedded = parentView != X11::kNone;
    const View::Kind ownKind = m_style.m_bBorderless ? View::Kind::Floating : View::Kind::Managed;
    const shared_ptr<X11::Desktop> pDesktop = X11::Desktop::Open();
    // The window manager keeps a window where it is asked to be, also partly off the screen.
    if (!bEmbedded && ownKind == View::Kind::Managed && pDesktop)
        m_rectWindow = X11::PlaceOnWorkArea(pDesktop->GetConnection(), m_rectWindow, ownerView);
    // For an embedded window the owner field carries the host's parent window instead of an owner.
    m_pView = View::Create(pDesktop, *this,
                           {.kind = bEmbedded ? View::Kind::Child : ownKind,
                            .owner = bEmbedded ? parentView : ownerView,
                            .rect = m_rectWindow});
    if (!m_pView)
        return;

    m_pNativeView = m_pView->GetId();
    m_bTopLevel = !bEmbedded;
    // SetTitle returns early unless m_bTopLevel is set, so it has to come after that.
    SetTitle(strTitle, false);
    if (IsManaged())
    {
        using enum X11::WindowHints::Role;
        m_pView->GetHints().SetRole(m_style.m_bToolWindow ? Utility : Normal);
        if (m_bMaximized)
            m_pView->GetHints().StartMaximized();
    }
    // Dropping may have been asked for before there was a view to register.
    if (m_bAcceptDroppedFiles)
        AcceptDroppedFiles();
    // A child appears at once, while a top-level window waits for Show or BringToFront.
    if (bEmbedded)
        m_pView->Show();
}

void HostWindowX11::DestroyNative(bool)
{
    if (!HasNativeView())
        return;

    // The geometry is saved while the view still exists, and posted tasks are cancelled because
    // they capture this object. The members are cleared before the view is destroyed, so code that
    // runs during its destruction already finds m_bTopLevel false.
    SaveGeometry();
    Util::RunLoop::Main().CancelPosted(this);
    m_pNativeView = X11::kNone;
    m_bTopLevel = false;
    m_pView.reset();
}

void HostWindowX11::PostClose()
{
    // The exchange lets only the first request post a task. Closing is posted, not done here, so
    // the caller can still use the window until it returns. The second argument of Post is the key
    // by which DestroyNative cancels the task.
    if (!m_bTopLevel || std::exchange(m_bClosing, true))
        return;

    Util::RunLoop::Main().Post(
        [this] {
            const UICodeScope scope(GetCanvas()->GetUICodeToken());
            Close();
        },
        this);
}

// Appearance

void HostWindowX11::SetTitle(const String& strTitle, bool bModified)
{
    if (!m_bTopLevel)
        return;
    m_strTitle = strTitle.IsValidUTF8() ? strTitle : "";
    // The mark goes only into the hint and not into m_strTitle, so GetTitle does not report it:
    // "Song" with bModified set is sent as "*Song".
    m_pView->GetHints().SetTitle(bModified ? String("*") + m_strTitle : m_strTitle);
}

void HostWindowX11::SetResizable(bool bResizable, bool bForce)
{
    if (std::exchange(m_style.m_bResizable, bResizable) != bResizable || bForce)
        UpdateHints();
}

void HostWindowX11::UpdateHints() const
{
    if (!IsManaged())
        return;

    // A fixed size is expressed by equal limits. If m_rectWindow is 300 by 200 and the window is
    // not resizable, both the smallest and the largest size are 300 by 200.
    const auto limited = [&](const Size& size) {
        return m_style.m_bResizable ? ClampToSizeLimits(Rect::FromSize(size)).GetSize() : m_rectWindow.GetSize();
    };
    m_pView->GetHints().SetDecorations(m_style);
    m_pView->GetHints().SetSizeLimits(limited(kSmallestWindow), limited(kLargestWindow));
}

void HostWindowX11::SetWindowRect(int x, int y, int width, int height)
{
    const Rect rect = Rect::FromXYWH(x, y, width, height);
    if (!m_bTopLevel || rect.IsEmpty() || rect == m_rectWindow)
        return;

    // The limits of a fixed-size window come from m_rectWindow, so both are updated before the
    // view asks for the new size. With the old limits still in force the window manager could
    // refuse it.
    m_rectWindow = rect;
    UpdateHints();
    m_pView->SetRect(rect);
    UpdateClientRect();
}

Rect HostWindowX11::GetNativeWindowRect() const
{
    if (!m_pView)
        return kEmptyRect;
    const X11::Connection& connection = m_pView->GetConnection();
    // An embedded window reports the rectangle of the top-level window around it, not its own.
    return connection.GetScreenRect(m_bTopLevel ? m_pNativeView : connection.GetTopLevel(m_pNativeView));
}

bool HostWindowX11::IsZoomed() const
{
    return IsManaged() && m_pView->GetHints().IsMaximized();
}

void HostWindowX11::Minimize()
{
    if (!IsManaged())
        return;
    Display* pDisplay = m_pView->GetConnection().GetDisplay();
    X11::Xlib().XIconifyWindow(pDisplay, m_pNativeView, DefaultScreen(pDisplay));
}

void HostWindowX11::Show(Activate activate)
{
    // A window already marked as shown is left alone, activation included. BringToFront acts on it
    // again.
    if (!m_bTopLevel || std::exchange(m_bShown, true))
        return;
    UpdateHints();
    m_pView->Show();
    ActivateIfAsked(activate);
}

void HostWindowX11::Hide()
{
    if (m_pView && std::exchange(m_bShown, false))
        m_pView->Hide();
}

void HostWindowX11::BringToFront(bool bShow, Activate activate)
{
    if (!m_bTopLevel)
        return;

    m_bShown |= bShow;
    UpdateHints();
    m_pView->Show();
    // The window manager decides which managed window is active, so it is asked in addition to the
    // focus that ActivateIfAsked sets.
    if (IsManaged() && activate == Activate::Yes)
        m_pView->GetHints().RequestActivation();
    ActivateIfAsked(activate);
}

void HostWindowX11::SendToBack(bool bShow, Activate activate)
{
    if (!m_bTopLevel)
        return;

    if (bShow)
        Show(Activate::No);
    X11::Xlib().XLowerWindow(m_pView->GetConnection().GetDisplay(), m_pNativeView);
    ActivateIfAsked(activate);
}

/// The receivers of the focus signals may close this window, so it comes last.
void HostWindowX11::ActivateIfAsked(Activate activate)
{
    if (activate == Activate::Yes)
        m_pView->MakeKey();
}

bool HostWindowX11::IsMainWindow() const
{
    // An embedded view counts whenever it has the keyboard. A top-level one must also be managed
    // and not a tool window, so a borderless popup never counts.
    return m_pView && m_pView->IsKey() && (!m_bTopLevel || (IsManaged() && !m_style.m_bToolWindow));
}

// Drag and drop

void HostWindowX11::AcceptDroppedFiles()
{
    m_bAcceptDroppedFiles = true;
    if (m_pView)
        m_pView->GetDesktop()->GetDropTarget().Accept(m_pNativeView);
}

void HostWindowX11::DragFilesOut(const String& strPath, const Point& screenPos, const PixelBuffer* pImage,
                                 const Point& hotSpot)
{
    if (m_pView)
    {
        X11::FileDrag(m_pView->GetDesktop(), m_pNativeView, pImage ? pImage->View() : ConstPixelView{}, hotSpot)
            .Run(strPath, screenPos);
    }
}

// What the view reports

void HostWindowX11::OnPaint()
{
    // The flag is cleared before painting starts, so an invalidation that arrives meanwhile from
    // another thread is kept for the next round.
    if (!m_bNeedsPaint.exchange(false) && !m_pView->HasDamage())
        return;

    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    Frame* pFrame = GetFrame();
    const uint32_t background = pFrame ? pFrame->GetBackgroundColor().ValueOr(kBlack) : kBlack;
    if (!pFrame || !pFrame->IsPaintingEnabled())
    {
        m_pView->Repair({}, {}, background);
        return;
    }

    const Point origin = pFrame->GetOrigin();
    // The buffer is placed by the frame's origin. When that moves, say from (0, 0) to (0, 10),
    // everything on the screen is out of place, so the whole window is damaged and not just what
    // the frame redraws.
    if (std::exchange(m_paintedOrigin, origin) != origin)
        m_pView->AddDamage(Rect::FromSize(m_rectWindow.GetSize()));
    pFrame->PaintDirty();
    // Held until Repair returns, because the pixel view does not own the buffer.
    const shared_ptr<const PixelBuffer> pBuffer = GetDrawContext()->GetBuffer();
    m_pView->Repair(pBuffer ? pBuffer->View() : ConstPixelView{}, origin, background);
}

void HostWindowX11::OnMouse(const X11::MouseInput& input)
{
    DeliverMouseEvent(input.type, input.pos, input.uFlags, input.wheelDelta);
}

bool HostWindowX11::OnKey(const X11::KeyInput& input)
{
    // Key modifiers arrive with Option among them, whereas the router has already taken it out of
    // the mouse flags.
    return DeliverKeyEvent(input.type, input.uKey, input.uModifiers & ~Modifier::kOption, input.bRepeat);
}

void HostWindowX11::OnFocusChanged(bool bFocused)
{
    if (!m_bTopLevel)
        return;

    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    if (bFocused)
        sigReceivedFocus();
    else
        sigLostFocus();
}

void HostWindowX11::OnMovedOrResized()
{
    // The window may have died since.
    if (!m_bTopLevel || GetNativeWindowRect().IsEmpty())
        return;
    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    UpdateWindowRect();
}

void HostWindowX11::OnDestroyed()
{
    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    // Set first, so that a PostClose made from here on posts nothing.
    m_bClosing = true;
    DestroyNative(false);
}

void HostWindowX11::OnDragMoved(const Point& pos)
{
    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    sigDragMoved(pos);
}

void HostWindowX11::OnDragLeft()
{
    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    sigDragLeft();
}

void HostWindowX11::OnFilesDropped(const std::vector<String>& paths)
{
    const UICodeScope scope(GetCanvas()->GetUICodeToken());
    OnFilenamesDropped(paths);
}

} // namespace UI::Native
