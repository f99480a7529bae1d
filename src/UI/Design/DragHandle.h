#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/Cursor.h"

// The eight handles by which the designer resizes a rectangle.

namespace UI
{

class DrawContext;

/// What a drag does to a rectangle.
enum class DragHandle
{
    Body, ///< Moves it whole.
    TopLeft,
    Left,
    BottomLeft,
    Bottom,
    BottomRight,
    Right,
    TopRight,
    Top,
    NewTrimRect ///< Spans a new one.
};

/// The edges that a handle holds. The body holds none of its own.
struct HeldEdges
{
    static HeldEdges Of(DragHandle handle);

    bool bLeft = false;
    bool bRight = false;
    bool bTop = false;
    bool bBottom = false;
};

struct FixedSize
{
    bool bWidth = false;
    bool bHeight = false;
};

/// For a point inside `rect`. A fixed dimension has no edge handles, but the corners stay while the other is free.
DragHandle HitTestHandle(const Point& pos, const Rect& rect, const FixedSize& fixed = {});

Cursor GetHandleCursor(DragHandle handle);

/// `rect` with the handle moved by `offset`. An edge may end up beyond its opposite.
Rect MoveHandleBy(Rect rect, DragHandle handle, const Point& offset);

/// `rect` with the handle's edges at `pos`, turned round if they cross their opposites.
Rect MoveHandleTo(const Rect& rect, DragHandle handle, const Point& pos);

/// Outlines `rect` and draws the handles inside it.
void PaintWithHandles(DrawContext& dc, const Rect& rect, uint32_t color);

} // namespace UI
