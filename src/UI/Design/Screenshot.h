#pragma once

#include "UI/Graphics/Geometry.h"

// Pictures of a frame without the designer's marks. Both operations show dialogs, during which the frame may die.

namespace UI
{

class Frame;

/// Asks for a file and writes what lies within `area` to it, as an opaque RGBA PNG. True only if the file is complete
/// and the frame still there.
bool SaveScreenshot(Frame* pFrame, const Rect& area);

/// Only tells the user that it cannot be done.
void CopyScreenshotToClipboard(const Frame* pFrame);

} // namespace UI
