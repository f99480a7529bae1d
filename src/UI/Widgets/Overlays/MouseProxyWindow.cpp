/*
 * Translates the point of each mouse event for the target, calls the target's handler directly and
 * returns its answer. Every handler tests the weak guard first, so once the target is gone events
 * are answered with false.
 */
#include "UI/Widgets/Overlays/MouseProxyWindow.h"

namespace UI
{

// pTarget must not be null, as its name is read here.
MouseProxyWindow::MouseProxyWindow(Frame* pFrame, Window* pParent, Window* pTarget)
    : Window(pFrame, pParent, String("%1 MouseProxyWindow").Arg(pTarget->GetName())), m_pTarget(pTarget)
{
    SetDesignRole(DesignRole::Internal);
}

bool MouseProxyWindow::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    // With m_offset (-5, -5) and no second offset, the point (20, 10) reaches the target as (15,
    // 5).
    return !(uFlags & Modifier::kShift) && m_pTarget && m_pTarget->OnMouseDown(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnMouseUp(const Point& pos, uint32_t uFlags)
{
    // Shift is not tested here, so a press that was handed on gets its release even if Shift went
    // down in between.
    return m_pTarget && m_pTarget->OnMouseUp(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnMouseDoubleClick(const Point& pos, uint32_t uFlags)
{
    return !(uFlags & Modifier::kShift) && m_pTarget && m_pTarget->OnMouseDoubleClick(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnRightMouseDown(const Point& pos, uint32_t uFlags)
{
    return m_pTarget && m_pTarget->OnRightMouseDown(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnRightMouseUp(const Point& pos, uint32_t uFlags)
{
    return m_pTarget && m_pTarget->OnRightMouseUp(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnRightDoubleClick(const Point& pos, uint32_t uFlags)
{
    return m_pTarget && m_pTarget->OnRightDoubleClick(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnMouseMove(const Point& pos, uint32_t uFlags)
{
    return m_pTarget && m_pTarget->OnMouseMove(ToTarget(pos), uFlags);
}

bool MouseProxyWindow::OnMouseWheel(const Point& pos, int delta, uint32_t uFlags)
{
    return m_pTarget && m_pTarget->OnMouseWheel(ToTarget(pos), delta, uFlags);
}

} // namespace UI
