#pragma once

namespace UI
{

class Window;

enum class RangeCommand
{
    ToggleLock,
    LockAtValue,
    Flip,
    FullRange,
    None
};

/// Shows the context menu of a start-to-end range at the mouse, until the user is done. The answer is None also when
/// `pOwner` was deleted meanwhile, so any other answer may be acted on.
RangeCommand RunRangeMenu(Window* pOwner, bool bLocked);

} // namespace UI
