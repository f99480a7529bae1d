#pragma once

#include "UI/Core/Window.h"

namespace UI
{

/// Paints again only the two places that a small moving mark of a window leaves and enters, where repainting the whole
/// window on every tick of a playing gesture would send far more to the display. Either place may be empty.
inline void InvalidateMovedMark(Window& window, const checked_value<Rect>& shownAt, const checked_value<Rect>& showAt)
{
    if (showAt == shownAt)
        return;
    if (shownAt.IsValid())
        window.Invalidate(shownAt);
    if (showAt.IsValid())
        window.Invalidate(showAt);
}

} // namespace UI
