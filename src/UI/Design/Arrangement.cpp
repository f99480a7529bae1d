#include "UI/Design/Arrangement.h"

#include "UI/Core/Frame.h"
#include "UI/Native/Keys.h"

#include <cstdlib>

namespace UI::Arrangement
{

namespace
{

/// A rectangle along one axis.
struct Extent
{
    static Extent Of(const Rect& rect, Axis axis)
    {
        return axis == Axis::Horizontal ? Extent{rect.m_left, rect.Width()} : Extent{rect.m_top, rect.Height()};
    }

    int End() const { return start + length; }

    int start;
    int length;
};

/// Where a window may go, in its parent's coordinates.
Rect GetLimits(const Window& window)
{
    const Window* pParent = window.GetParent();
    Rect limits = window.GetFrame()->GetBounds();
    if (!pParent)
        return limits;

    const Point frameCorner = -pParent->GetAbsolutePosition();
    if (IsAltDown())
        return {frameCorner.m_x, limits.m_right, frameCorner.m_y, limits.m_bottom};
    limits = pParent->GetBounds();
    return {std::max(0, frameCorner.m_x), limits.m_right, std::max(0, frameCorner.m_y), limits.m_bottom};
}

/// An edge that has passed its opposite stops there.
Extent Uncrossed(const Extent& extent, bool bStartHeld)
{
    if (extent.length > 0)
        return extent;
    return {bStartHeld ? extent.End() - 1 : extent.start, 1};
}

/// A move keeps the length if it can, and a resize the start.
Extent Confined(Extent extent, const Extent& limits, DragHandle handle)
{
    const bool bMove = handle == DragHandle::Body;
    if (bMove)
        extent.length = std::min(extent.length, limits.End());

    const int lastStart = limits.End() - (bMove ? extent.length : 1);
    extent.start = extent.start < limits.start ? limits.start : std::min(extent.start, lastStart);
    if (!bMove)
        extent.length = std::min(extent.length, limits.End() - extent.start);
    return extent;
}

int ValueOf(const Rect& rect, Measure measure)
{
    switch (measure)
    {
    case Measure::Left:
        return rect.m_left;
    case Measure::Right:
        return rect.m_right;
    case Measure::Top:
        return rect.m_top;
    case Measure::Bottom:
        return rect.m_bottom;
    case Measure::Width:
        return rect.Width();
    case Measure::Height:
        return rect.Height();
    }
    return 0;
}

void SetMeasure(Window& window, Measure measure, int value)
{
    const int change = value - ValueOf(window.GetAbsoluteRect(), measure);
    const bool bHorizontal = measure == Measure::Left || measure == Measure::Right || measure == Measure::Width;
    const bool bResize = measure == Measure::Width || measure == Measure::Height;
    window.SetGeometry(MoveHandleBy(window.GetGeometry(), bResize ? DragHandle::BottomRight : DragHandle::Body,
                                    bHorizontal ? Point{change, 0} : Point{0, change}));
}

} // namespace

void SetWindowRect(Window& window, const Rect& rect, DragHandle handle)
{
    const Rect limits = GetLimits(window);
    const auto fit = [&](Axis axis, bool bStartHeld) {
        return Confined(Uncrossed(Extent::Of(rect, axis), bStartHeld), Extent::Of(limits, axis), handle);
    };
    const Extent across = fit(Axis::Horizontal, HeldEdges::Of(handle).bLeft);
    const Extent down = fit(Axis::Vertical, HeldEdges::Of(handle).bTop);
    window.SetGeometry(across.start, down.start, across.length, down.length);
}

void Align(std::span<Window* const> windows, Measure measure, Extreme extreme)
{
    const auto valueOf = [measure](const Window* pWindow) { return ValueOf(pWindow->GetAbsoluteRect(), measure); };
    const auto [pSmallest, pLargest] = std::ranges::minmax(windows, {}, valueOf);
    const int target = valueOf(extreme == Extreme::Smallest ? pSmallest : pLargest);
    ChangeEach(windows, [&](Window& window) { SetMeasure(window, measure, target); });
}

void Space(std::span<Window* const> windows, Axis axis, Leftover leftover)
{
    const auto extentOf = [axis](const Window* pWindow) { return Extent::Of(pWindow->GetAbsoluteRect(), axis); };
    std::vector<Window*> row(windows.begin(), windows.end());
    std::ranges::stable_sort(row, {}, [&](const Window* pWindow) { return extentOf(pWindow).start; });

    int position = extentOf(row.front()).start;
    int end = position;
    int occupied = 0;
    for (const Window* pWindow : row)
    {
        end = std::max(end, extentOf(pWindow).End());
        occupied += extentOf(pWindow).length;
    }

    // Where the windows overlap, the gap and the remainder are both negative.
    const std::div_t gap = std::div(end - position - occupied, static_cast<int>(row.size()) - 1);
    int rest = leftover == Leftover::Spread ? gap.rem : 0;
    ChangeEach(row, [&](Window& window) {
        const int length = extentOf(&window).length;
        SetMeasure(window, axis == Axis::Horizontal ? Measure::Left : Measure::Top, position);
        const int extra = std::clamp(rest, -1, 1);
        rest -= extra;
        position += length + gap.quot + extra;
    });
}

void ChangeEach(std::span<Window* const> windows, const std::function<void(Window&)>& change)
{
    for (const auto& window : std::vector<WeakGuard<Window>>(windows.begin(), windows.end()))
    {
        if (window)
            change(*window.Get());
    }
}

} // namespace UI::Arrangement
