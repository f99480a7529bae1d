#pragma once

namespace UI::Native
{

/// Makes X11 the toolkit's windowing system and clipboard. No display is opened until a window is made.
void InstallX11Platform();

} // namespace UI::Native
