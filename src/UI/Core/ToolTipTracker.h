#pragma once

#include "UI/Core/Canvas.h"

namespace UI
{

/// A canvas's tooltip mechanism: watches where the mouse rests, and shows that window's text in a host window of its
/// own. Points are in frame coordinates.
class ToolTipTracker : noncopyable
{
public:
    explicit ToolTipTracker(Canvas& canvas);
    ~ToolTipTracker();

    Frame* GetHostFrame();
    Native::HostWindow* GetHostWindow() const { return m_pHostWindow.get(); }
    void CloseHostWindow();
    void SetToolTipWindow(ToolTipWindow* pWindow);

    const ToolTipTimes& GetTimes() const { return m_times; }
    void SetTimes(const ToolTipTimes& times) { m_times = times; }

    void OnMouseEvent(const Frame* pFrame, MouseEvent type, const Point& pos);
    void ToolTipTick();
    void HideToolTip();
    void ForgetWindow(const Window* pWindow);

private:
    bool IsReady() const { return m_pToolTipWindow && m_pHostWindow; }
    bool HasMouseRested(uint32_t now) const;
    bool AnnounceToolTip(Window* pWindow);
    void ShowToolTip(Window* pOwner);
    void CheckMouseLeft(uint32_t now);

    Window* FindToolTipWindow(const Frame& frame, const Point& pos) const;
    Window* FindToolTipWindowIn(Window* pWindow, const Point& pos) const;

    Canvas& m_canvas;
    scoped_ptr<Native::HostWindow> m_pHostWindow;
    ToolTipWindow* m_pToolTipWindow = nullptr;
    ToolTipTimes m_times;

    Window* m_pOwner = nullptr;     ///< Its tooltip is on screen.
    Window* m_pLastShown = nullptr; ///< Gets no second tooltip until the mouse has left it.
    checked_uint m_restStart;
    checked_uint m_lastHide;
    checked_uint m_lastLeaveCheck;
    checked_value<Point> m_lastMousePos;
    bool m_bHideRequested = false;
};

} // namespace UI
