/*
 * Turns mouse events into a selection, a rubber band, a drag of the selected windows or a trim
 * rectangle for screenshots. OnMouse offers an event to OnTrimMouse first when trim mode is on,
 * and what that declines goes to OnPress, OnMove and EndDrag. A press sets either m_bandStart or
 * m_dragAnchor, or neither if it only toggles, and the moves that follow go by which of them is
 * valid. EndDrag clears both and gives back the capture, so each gesture must end there.
 */
#include "UI/Design/Design.h"

#include "UI/Core/Frame.h"
#include "UI/Design/Arrangement.h"
#include "UI/Native/Keys.h"

#include <cstdlib>

// The designer's mouse: picking, the rubber band, drags and the screenshot's trim rectangle.

namespace UI
{

namespace
{

constexpr Rect kFirstTrimRect = Rect::FromSize({100, 100});

/// A subclass with a name of its own is not among them, since it may add windows that are worth placing.
constexpr std::string_view kCompoundClasses[] = {"UI::ComboBox",     "UI::Knob",   "UI::ListBox",     "UI::PushButton",
                                                 "UI::PixmapButton", "UI::Slider", "UI::SliderGroup", "UI::Edit"};

// The name must match exactly. FindSelectable does not look inside such a window, so its parts are
// not picked one by one.
bool IsPickedWhole(const Window& window)
{
    return window.GetDesignRole() == DesignRole::Compound ||
           std::ranges::count(kCompoundClasses, std::string_view(window.ClassName())) > 0;
}

// A tie goes to the horizontal: {7, -7} becomes {7, 0}, while {3, -8} becomes {0, -8}.
Point AlongLongerAxis(const Point& offset)
{
    return std::abs(offset.m_x) >= std::abs(offset.m_y) ? Point{offset.m_x, 0} : Point{0, offset.m_y};
}

} // namespace

bool Design::OnMouse(MouseEvent type, const Point& pos, uint32_t uFlags, int /*wheelDelta*/)
{
    // Events are swallowed while a new button is being named, but left to the frame when the
    // designer is not engaged.
    if (!m_bActive || m_promptKind == Prompt::NewButton)
        return m_bActive;

    if (!m_bTrimMode || !OnTrimMouse(type, pos))
    {
        if (type == MouseEvent::Down)
            OnPress(pos, uFlags);
        else if (type == MouseEvent::Move)
            OnMove(pos, uFlags);
        else if (type == MouseEvent::Up)
            EndDrag();
    }
    // Moves are left out, as they come in great numbers.
    if (type != MouseEvent::Move)
        GetReadoutText();
    return true;
}

// Picking

Window* Design::FindSelectable(const Point& pos, Window* pWindow) const
{
    // Failing here rules out the whole subtree: children of a no-select window are not found
    // either, nor is the part of a child that reaches beyond its parent.
    if (!pWindow->IsVisible() || !pWindow->GetAbsoluteRect().Contains(pos) ||
        std::ranges::count(m_noSelectWindows, pWindow) > 0)
        return nullptr;
    if (IsPickedWhole(*pWindow))
        return pWindow;

    const std::vector<Window*>& children = pWindow->GetChildren();
    // Last child first, so that where siblings overlap the later one is found.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        if (Window* pFound = FindSelectable(pos, *it))
            return pFound;
    }
    // An internal window is not picked itself, but the loop above may have found one of its
    // children.
    return pWindow->GetDesignRole() == DesignRole::Internal ? nullptr : pWindow;
}

Window* Design::FindSelectableTopLevel(const Point& pos) const
{
    const std::vector<Window*>& windows = m_pFrame->GetTopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    {
        // The focus indicator is a top-level window too, and would otherwise catch clicks meant
        // for what lies beneath it.
        if (Window* pFound = *it == m_pFrame->GetFocusIndicator() ? nullptr : FindSelectable(pos, *it))
            return pFound;
    }
    return nullptr;
}

// Goes by the order of selection, not by which window is on top, so where selected windows overlap
// the primary one is found first.
Window* Design::FindSelectedAt(const Point& pos) const
{
    const auto found = std::ranges::find_if(
        m_selection, [&](const Window* pWindow) { return pWindow->GetAbsoluteRect().Contains(pos); });
    return found == m_selection.end() ? nullptr : *found;
}

checked_value<DragHandle> Design::HitTestSelection(const Point& pos) const
{
    const Window* pWindow = FindSelectedAt(pos);
    if (!pWindow)
        return {};
    // The fixed dimensions go along so that the hit test can take them into account.
    return HitTestHandle(pos, pWindow->GetAbsoluteRect(),
                         {.bWidth = pWindow->HasFixedWidth(), .bHeight = pWindow->HasFixedHeight()});
}

// Selecting and dragging

void Design::OnPress(const Point& pos, uint32_t uFlags)
{
    ClearPrompt();
    if (IsAltDown())
    {
        StartBand(pos);
        return;
    }

    Window* pSelected = FindSelectedAt(pos);
    Window* pTarget = pSelected ? pSelected : FindSelectableTopLevel(pos);
    // Command toggles whatever is hit, but Shift only adds. On a window already selected Shift
    // begins a drag, where OnMove uses it to keep to one axis.
    const bool bToggles = (uFlags & Modifier::kCommand) != 0 || ((uFlags & Modifier::kShift) != 0 && !pSelected);
    if (!pTarget)
    {
        if (!bToggles)
            DeselectAll();
        return;
    }

    if (bToggles)
    {
        ToggleSelected(pTarget);
    }
    else
    {
        // The click that selects a window never resizes it.
        const DragHandle handle = HitTestSelection(pos).ValueOr(DragHandle::Body);
        // Comes after the hit test, which would otherwise see the window as selected already and
        // could return a resizing handle. It must also precede StartDrag, which records the
        // selection's rectangles.
        if (!pSelected)
            Select(pTarget);
        StartDrag(pos, handle);
    }
    DropMissingMetric();
    m_pFrame->SetCapture(m_pMouseProxyWindow);
}

void Design::OnMove(const Point& pos, uint32_t uFlags)
{
    if (m_bandStart.IsValid())
    {
        StretchBand(pos);
    }
    else if (m_dragAnchor.IsValid())
    {
        const Point offset = pos - m_dragAnchor.Value();
        DragSelection((uFlags & Modifier::kShift) != 0 ? AlongLongerAxis(offset) : offset);
    }
    else
    {
        Hover(HitTestSelection(pos));
    }
}

void Design::Hover(const checked_value<DragHandle>& handle)
{
    // Off the selection the last handle is kept and only the cursor goes back to the default.
    m_dragHandle = handle.ValueOr(m_dragHandle);
    (handle.IsValid() ? GetHandleCursor(m_dragHandle) : Cursor()).Set();
}

void Design::EndDrag()
{
    // Must come before the reset below, since GetBandRect reads both ends and they have to be
    // valid.
    if (m_bandStart.IsValid())
        m_pFrame->AddDirtyRect(GetBandRect());
    m_bandStart = m_bandEnd = m_dragAnchor = {};
    m_dragHandle = DragHandle::Body;
    // The capture may have passed to another window meanwhile, and that one keeps it.
    if (m_pFrame->GetCapture() == m_pMouseProxyWindow)
        m_pFrame->ReleaseCapture();
}

void Design::StartBand(const Point& pos)
{
    m_bandStart = m_bandEnd = pos;
    m_pBandContainer = FindSelectableTopLevel(pos);
    // A window without children offers nothing to choose from, so the band picks among its
    // siblings. For a top-level window the parent is null, which stands for the top-level windows.
    if (m_pBandContainer && m_pBandContainer->GetChildren().empty())
        m_pBandContainer = m_pBandContainer->GetParent();

    m_pFrame->AddDirtyRect(GetBandRect());
    m_pFrame->SetCapture(m_pMouseProxyWindow);
}

void Design::StretchBand(const Point& pos)
{
    // Once for the old band and once for the new, so that a shrinking band leaves no trace.
    m_pFrame->AddDirtyRect(GetBandRect());
    m_bandEnd = pos;
    m_pFrame->AddDirtyRect(GetBandRect());

    // The selection is built anew at each move, so windows that the band has left drop out again.
    DeselectAll();
    for (Window* pWindow : m_pBandContainer ? m_pBandContainer->GetChildren() : m_pFrame->GetTopLevelWindows())
    {
        if (pWindow->GetDesignRole() != DesignRole::Internal &&
            Rect::Intersect(pWindow->GetAbsoluteRect(), GetBandRect()).HasArea())
            ToggleSelected(pWindow);
    }
}

void Design::StartDrag(const Point& pos, DragHandle handle)
{
    m_dragAnchor = pos;
    m_dragHandle = handle;
    // One rectangle for each selected window, in the same order and in the frame's coordinates.
    // DragSelection pairs them by index.
    m_dragStartRects.clear();
    for (const Window* pWindow : m_selection)
        m_dragStartRects.push_back(pWindow->GetAbsoluteRect());
}

// Measured from the press, so a window that a limit held back follows the pointer again when it returns.
void Design::DragSelection(const Point& offset)
{
    // Keys can change the selection or leave trim mode while the button is down. The recorded
    // rectangles then no longer match, or the gesture was meant for a trim rectangle.
    if (m_dragStartRects.size() != m_selection.size() || m_dragHandle == DragHandle::NewTrimRect)
        return;

    InvalidateSelection();
    for (size_t i = 0; i < m_selection.size(); ++i)
    {
        const Window* pParent = m_selection[i]->GetParent();
        // From the frame's coordinates to the parent's: a start at {120, 80} in a parent at {100,
        // 50} becomes {20, 30}, and an offset of {5, 0} moves it to {25, 30}.
        const Rect start = m_dragStartRects[i].Offset(pParent ? -pParent->GetAbsolutePosition() : Point{});
        Arrangement::SetWindowRect(*m_selection[i], MoveHandleBy(start, m_dragHandle, offset), m_dragHandle);
    }
    InvalidateSelection();
}

// The trim rectangle

/// False leaves the event to the handling outside trim mode.
bool Design::OnTrimMouse(MouseEvent type, const Point& pos)
{
    switch (type)
    {
    case MouseEvent::Down:
        m_dragAnchor = pos;
        // A press outside the rectangle, or while the entire frame is taken, begins a new one.
        m_dragHandle = HitTestTrimRect(pos).ValueOr(DragHandle::NewTrimRect);
        m_pFrame->SetCapture(m_pMouseProxyWindow);
        return true;
    case MouseEvent::Move:
        // Only a move gives up the entire frame, so a mere click leaves the setting alone.
        if (m_dragHandle == DragHandle::NewTrimRect)
            m_bTrimEntireFrame = false;
        if (m_bTrimEntireFrame)
            return false;
        if (m_dragAnchor.IsValid())
            DragTrimRect(pos);
        else
            Hover(HitTestTrimRect(pos));
        return true;
    case MouseEvent::Up:
        if (HasTrimRect())
            Cursor::SetArrow();
        // Declined on purpose: OnMouse then calls EndDrag, which drops the anchor and the capture.
        return false;
    case MouseEvent::DoubleClick:
        ToggleTrimEntireFrame();
        return true;
    default:
        return false;
    }
}

checked_value<DragHandle> Design::HitTestTrimRect(const Point& pos) const
{
    if (m_bTrimEntireFrame || !m_trimRect.Contains(pos))
        return {};
    return HitTestHandle(pos, m_trimRect);
}

void Design::DragTrimRect(const Point& pos)
{
    if (m_dragHandle == DragHandle::NewTrimRect)
    {
        // The anchor stays at the press, so this corner is fixed while the other follows the
        // pointer.
        m_trimRect = Rect::FromCorners(m_dragAnchor.Value(), pos);
        InvalidateFrame();
    }
    else if (m_dragHandle == DragHandle::Body)
    {
        SetTrimRect(m_trimRect.Offset(pos - m_dragAnchor.Value()));
        // The rectangle has already moved, so the next offset must count from here or this one
        // would be added again.
        m_dragAnchor = pos;
    }
    else
    {
        SetTrimRect(MoveHandleTo(m_trimRect, m_dragHandle, pos));
    }
}

void Design::ToggleTrimEntireFrame()
{
    m_bTrimEntireFrame = !m_bTrimEntireFrame;
    // Gives the mouse something to grab when no rectangle has been drawn yet.
    if (!m_bTrimEntireFrame && m_trimRect.IsEmpty())
        m_trimRect = kFirstTrimRect;
    InvalidateFrame();
}

void Design::SetTrimRect(const Rect& rect)
{
    // Cuts off what lies outside the frame; it does not push the rectangle back in.
    m_trimRect = Rect::Intersect(rect, m_pFrame->GetBounds());
    InvalidateFrame();
}

} // namespace UI
