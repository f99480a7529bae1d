#pragma once

#include "UI/Graphics/Geometry.h"
#include "Util/Text/String.h"

// What the accessible tree knows of the toolkit's widgets by their class.

namespace UI
{
class Frame;
class Slider;
class Window;
} // namespace UI

namespace UI::Accessibility
{

/// Whether the window stands for itself, without the windows inside it.
bool IsLeafWindowClass(const Window& window);
/// As "CheckBox"; empty for what is no control.
String GetWindowType(const Window& window);
/// The name to speak: the window's own, less the suffix that only repeats its class.
String GetDescription(const Window& window);
/// Empty unless the control is bound to one.
String GetBoundParameter(const Window& window);
String GetHelp(const Window& window);
/// Of a button, only the part that reacts to the mouse.
Rect GetWindowScreenRect(const Window& window);

/// The window that is reported to have the focus when this one has: a slider is spoken of by its group. Both may
/// return null.
Window* GetAccessibleWindow(Window* pWindow);
Window* GetFocusWindow(const Frame& frame);

/// As if the user had entered the value. A text that does not suit the widget changes nothing.
void SetWindowValue(Window& window, const String& strValue);
/// As if the user had moved it. The slider clamps the position.
void SetUserPosition(Slider& slider, uint32_t uPosition);

} // namespace UI::Accessibility
