#include "UI/Core/ToolTipTracker.h"

#include "UI/Core/Frame.h"
#include "UI/Core/TickTime.h"
#include "UI/Native/PlatformSupportFactory.h"

#include <ranges>

namespace UI
{

namespace
{

constexpr const char* kHostWindowName = "ToolTip HostWindow";
constexpr Point kOffsetFromMouse{0, 20};
/// No event tells that the mouse has gone to another application's window, so we look this often.
constexpr uint32_t kLeaveCheckPeriodMs = 1000;

const Window& SourceOf(const Window& window)
{
    return window.GetToolTipSource() ? *window.GetToolTipSource() : window;
}

bool HasToolTip(const Window& window)
{
    const Window& source = SourceOf(window);
    return !source.GetToolTipText().IsEmpty() || source.GetToolTipNumber().IsValid();
}

bool IsCoveredByDialog(const Window& window, const Point& pos)
{
    const Window* pParent = window.GetParent();
    const auto& siblings = pParent ? pParent->GetChildren() : window.GetFrame()->GetTopLevelWindows();
    const auto covers = [&](const Window* pSibling) {
        return dynamic_cast<const DialogWindow*>(pSibling) && pSibling->IsShownUpTo() &&
               pSibling->GetVisibleRect().Contains(pos);
    };
    return std::any_of(siblings.begin() + window.GetIndex().Value() + 1, siblings.end(), covers) ||
           (pParent && IsCoveredByDialog(*pParent, pos));
}

} // namespace

ToolTipTracker::ToolTipTracker(Canvas& canvas) : m_canvas(canvas) {}

ToolTipTracker::~ToolTipTracker() = default;

Frame* ToolTipTracker::GetHostFrame()
{
    if (!m_pHostWindow)
    {
        m_pHostWindow = Native::PlatformSupportFactory::CreateHostWindow(&m_canvas, kHostWindowName);
        m_pHostWindow->GetFrame()->SetPaintingEnabled(true);
        m_pHostWindow->SetAccessible(false);
        m_pHostWindow->Create({.strTitle = kHostWindowName, .style = kPopupWindowStyle});
    }
    return m_pHostWindow->GetFrame();
}

void ToolTipTracker::CloseHostWindow()
{
    SetToolTipWindow(nullptr);
    m_pHostWindow.reset();
}

void ToolTipTracker::SetToolTipWindow(ToolTipWindow* pWindow)
{
    if (!m_pHostWindow)
        return;

    // With its owner forgotten, nothing else would take a visible tooltip down.
    HideToolTip();
    m_pToolTipWindow = pWindow;
    m_pLastShown = nullptr;
    m_restStart = m_lastHide = m_lastLeaveCheck = {};
    m_lastMousePos.Invalidate();
    m_pHostWindow->GetFrame()->SetRootWindow(pWindow);
}

void ToolTipTracker::OnMouseEvent(const Frame* pFrame, MouseEvent type, const Point& pos)
{
    if (!m_pHostWindow || pFrame == m_pHostWindow->GetFrame())
        return;

    const bool bMove = type == MouseEvent::Move;
    if (m_pLastShown && !m_pLastShown->GetVisibleRect().Contains(pos))
        m_pLastShown = nullptr;
    if (m_pOwner && !(bMove && m_pOwner->GetVisibleRect().Contains(pos)))
        HideToolTip();
    if (!bMove)
        m_lastHide.Invalidate();
    if (!m_pOwner && !(bMove && m_lastMousePos == pos))
        m_restStart = TickTime::Now();
    m_lastMousePos = pos;
}

void ToolTipTracker::ToolTipTick()
{
    if (!IsReady())
        return;

    const uint32_t now = TickTime::Now();
    if (HasMouseRested(now))
    {
        m_restStart.Invalidate();
        const Frame* pFrame = m_canvas.FindFrame(m_canvas.GetViewUnderPoint(Cursor::GetPosition()));
        if (!pFrame)
            return;
        if (Window* pWindow = FindToolTipWindow(*pFrame, pFrame->GetMousePosition()))
        {
            if (!AnnounceToolTip(pWindow))
                return;
            ShowToolTip(pWindow);
        }
    }
    if (m_pOwner)
        CheckMouseLeft(now);
}

bool ToolTipTracker::HasMouseRested(uint32_t now) const
{
    const bool bQuick = m_lastHide.IsValid() && now - m_lastHide.Value() <= m_times.uQuickReshowMs;
    return m_restStart.IsValid() && TickTime::HasElapsed(m_restStart.Value(), bQuick ? 0 : m_times.uShowDelayMs, now);
}

bool ToolTipTracker::AnnounceToolTip(Window* pWindow)
{
    const WeakGuard window(pWindow);
    m_bHideRequested = false;
    pWindow->sigToolTipShowing(pWindow);
    return window && !m_bHideRequested && IsReady();
}

void ToolTipTracker::ShowToolTip(Window* pOwner)
{
    m_pOwner = m_pLastShown = pOwner;
    m_pToolTipWindow->SetText(SourceOf(*pOwner).GetToolTipText());

    const Rect rect = Native::FitRectToScreens(
        Rect::FromPointAndSize(Cursor::GetPosition() + kOffsetFromMouse, m_pToolTipWindow->GetSize()));
    m_pHostWindow->SetWindowRect(rect.m_left, rect.m_top, rect.Width(), rect.Height());
    m_pHostWindow->BringToFront(true, Native::HostWindow::Activate::No);
}

void ToolTipTracker::CheckMouseLeft(uint32_t now)
{
    if (m_lastLeaveCheck.IsValid() && now - m_lastLeaveCheck.Value() < kLeaveCheckPeriodMs)
        return;

    m_lastLeaveCheck = now;
    if (m_pOwner->GetVisibleRect().Offset(m_pOwner->GetFrame()->GetScreenOrigin()).Contains(Cursor::GetPosition()))
        return;
    HideToolTip();
    m_restStart = now;
    m_pLastShown = nullptr;
}

void ToolTipTracker::HideToolTip()
{
    m_bHideRequested = true;
    if (!IsReady())
        return;

    if (m_pHostWindow->IsShown())
    {
        m_pHostWindow->Hide();
        m_lastHide = TickTime::Now();
    }
    m_pOwner = nullptr;
    m_restStart.Invalidate();
    m_lastMousePos.Invalidate();
}

void ToolTipTracker::ForgetWindow(const Window* pWindow)
{
    if (pWindow == m_pLastShown)
        m_pLastShown = nullptr;
    if (pWindow == m_pOwner)
        HideToolTip();
    if (pWindow == m_pToolTipWindow)
        SetToolTipWindow(nullptr);
}

Window* ToolTipTracker::FindToolTipWindow(const Frame& frame, const Point& pos) const
{
    for (Window* pWindow : std::views::reverse(frame.GetTopLevelWindows()))
    {
        if (pWindow == frame.GetFocusIndicator())
            continue;
        if (Window* pFound = FindToolTipWindowIn(pWindow, pos))
            return pFound;
    }
    return nullptr;
}

Window* ToolTipTracker::FindToolTipWindowIn(Window* pWindow, const Point& pos) const
{
    if (!pWindow->IsVisible() || !pWindow->GetVisibleRect().Contains(pos))
        return nullptr;

    for (Window* pChild : std::views::reverse(pWindow->GetChildren()))
    {
        if (Window* pFound = FindToolTipWindowIn(pChild, pos))
            return pFound;
    }
    return HasToolTip(*pWindow) && pWindow != m_pLastShown && !IsCoveredByDialog(*pWindow, pos) ? pWindow : nullptr;
}

} // namespace UI
