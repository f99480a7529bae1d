#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"

namespace UI::Native::X11
{

class Connection;

/// Where a framed window of ours opens, given the inside that it asks for: with its frame wholly in the work area of
/// the screen that its owner is on (or else the pointer), and clear of the corner of each other framed window of ours
/// that is open, so that a second one does not hide the first. Its size shrinks only where it cannot fit.
Rect PlaceOnWorkArea(const Connection& connection, const Rect& inside, NativeView owner);

} // namespace UI::Native::X11
