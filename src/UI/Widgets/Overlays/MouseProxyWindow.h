#pragma once

#include "UI/Core/Window.h"

namespace UI
{

/// Hands the mouse on to another window, to enlarge the area in which that one is hit. A press with Shift is not
/// handed on. The proxy does not follow its target: the owner places, shows and enables it.
class MouseProxyWindow : public Window
{
    OBJECT(UI::MouseProxyWindow, Window);

public:
    MouseProxyWindow(Frame* pFrame, Window* pParent, Window* pTarget);

    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnRightDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;

    Point m_offset;       ///< The proxy's position relative to the target; added to every point.
    Point m_secondOffset; ///< Added as well.
    Size m_sizeMargin;    ///< How much larger than the target the owner makes the proxy.

private:
    Point ToTarget(const Point& pos) const { return pos + m_offset + m_secondOffset; }

    WeakGuard<Window> m_pTarget;
};

} // namespace UI
