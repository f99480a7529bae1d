#pragma once

#include "UI/Graphics/PixelView.h"

namespace UI::Raster
{

/// Stores the colour word as it is.
void FillRectOpaque(PixelView target, const Rect& clip, const Rect& rect, uint32_t color);

/// Below alpha 255, dims what is there and then adds the dimmed colour, rounding down both times.
void FillRectSolid(PixelView target, const Rect& clip, const Rect& rect, uint32_t color, uint8_t alpha);

/// The rectangle's outermost pixels, each blended once.
void FrameRect(PixelView target, const Rect& clip, const Rect& rect, uint32_t color, uint8_t alpha);

} // namespace UI::Raster
