#include "UI/Design/DragHandle.h"

#include "UI/Graphics/DrawContext.h"

namespace UI
{

namespace
{

using enum DragHandle;

constexpr int kHandleSize = 5;

/// Where they overlap, in a small rectangle, the earlier wins.
constexpr DragHandle kHandlesByPriority[] = {TopLeft, BottomLeft, BottomRight, TopRight, Left, Right, Top, Bottom};

/// Where a handle's square begins along one axis of the rectangle.
int SquareStart(int first, int length, bool bAtStart, bool bAtEnd)
{
    if (bAtStart)
        return first;
    return first + (bAtEnd ? length - kHandleSize : length / 2 - kHandleSize / 2);
}

} // namespace

HeldEdges HeldEdges::Of(DragHandle handle)
{
    return {.bLeft = handle == TopLeft || handle == Left || handle == BottomLeft,
            .bRight = handle == TopRight || handle == Right || handle == BottomRight,
            .bTop = handle == TopLeft || handle == Top || handle == TopRight,
            .bBottom = handle == BottomLeft || handle == Bottom || handle == BottomRight};
}

DragHandle HitTestHandle(const Point& pos, const Rect& rect, const FixedSize& fixed)
{
    const Rect body = rect.Inset(kHandleSize);
    for (const DragHandle handle : kHandlesByPriority)
    {
        const auto [bLeft, bRight, bTop, bBottom] = HeldEdges::Of(handle);
        const bool bResizes = ((bLeft || bRight) && !fixed.bWidth) || ((bTop || bBottom) && !fixed.bHeight);
        const bool bHit = (!bLeft || pos.m_x < body.m_left) && (!bRight || pos.m_x > body.m_right) &&
                          (!bTop || pos.m_y < body.m_top) && (!bBottom || pos.m_y > body.m_bottom);
        if (bResizes && bHit)
            return handle;
    }
    return Body;
}

Cursor GetHandleCursor(DragHandle handle)
{
    switch (handle)
    {
    case Body:
        return Cursor(CursorType::OpenHand);
    case TopLeft:
    case BottomRight:
        return Cursor(CursorType::Move);
    case BottomLeft:
    case TopRight:
        return Cursor(CursorType::ClosedHand);
    case Left:
    case Right:
        return Cursor(CursorType::ResizeLeftRight);
    case Top:
    case Bottom:
        return Cursor(CursorType::ResizeUpDown);
    case NewTrimRect:
        break;
    }
    return {};
}

Rect MoveHandleBy(Rect rect, DragHandle handle, const Point& offset)
{
    if (handle == Body)
        return rect.Offset(offset);

    const HeldEdges held = HeldEdges::Of(handle);
    rect.m_left += held.bLeft ? offset.m_x : 0;
    rect.m_right += held.bRight ? offset.m_x : 0;
    rect.m_top += held.bTop ? offset.m_y : 0;
    rect.m_bottom += held.bBottom ? offset.m_y : 0;
    return rect;
}

Rect MoveHandleTo(const Rect& rect, DragHandle handle, const Point& pos)
{
    const HeldEdges held = HeldEdges::Of(handle);
    return Rect::FromCorners({held.bLeft ? pos.m_x : rect.m_left, held.bTop ? pos.m_y : rect.m_top},
                             {held.bRight ? pos.m_x : rect.m_right, held.bBottom ? pos.m_y : rect.m_bottom});
}

void PaintWithHandles(DrawContext& dc, const Rect& rect, uint32_t color)
{
    dc.FillRect(rect, FillMode::Outline, color, kOpaque);
    for (const DragHandle handle : kHandlesByPriority)
    {
        const HeldEdges held = HeldEdges::Of(handle);
        const Point corner{SquareStart(rect.m_left, rect.Width(), held.bLeft, held.bRight),
                           SquareStart(rect.m_top, rect.Height(), held.bTop, held.bBottom)};
        dc.FillRect(Rect::FromPointAndSize(corner, {kHandleSize, kHandleSize}), FillMode::Filled, color, kOpaque);
    }
}

} // namespace UI
