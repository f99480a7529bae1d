#pragma once

#include "UI/Design/DragHandle.h"

#include <functional>
#include <span>

// How the designer moves windows: one at a time within limits, or several into line.

namespace UI
{
class Window;
}

namespace UI::Arrangement
{

/// `rect` is in the parent's coordinates, with the handle's edges possibly beyond their opposites. The window stays
/// at least one pixel large and, unless Alt is held, inside its parent.
void SetWindowRect(Window& window, const Rect& rect, DragHandle handle);

enum class Measure
{
    Left,
    Right,
    Top,
    Bottom,
    Width,
    Height
};

enum class Extreme
{
    Smallest,
    Largest
};

/// Gives all the windows the extreme of their measures. Edges count in the frame, so the parents may differ.
void Align(std::span<Window* const> windows, Measure measure, Extreme extreme);

enum class Axis
{
    Horizontal,
    Vertical
};

/// What becomes of the pixels that do not divide evenly among the gaps.
enum class Leftover
{
    Spread, ///< The first gaps take one each, so the row ends where it did.
    Drop    ///< All gaps are equal.
};

/// Evens out the gaps between two or more windows, keeping their order on the screen.
void Space(std::span<Window* const> windows, Axis axis, Leftover leftover);

/// Calls `change` for each window that is still there when its turn comes: one may answer a change by deleting others.
void ChangeEach(std::span<Window* const> windows, const std::function<void(Window&)>& change);

} // namespace UI::Arrangement
