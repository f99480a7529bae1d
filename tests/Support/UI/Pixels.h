#pragma once

#include "UI/Graphics/DIBits.h"

#include <string>
#include <vector>

namespace Testing
{

using Pixels = std::vector<uint32_t>;
using Picture = std::vector<std::string>;

/// An image from its pixels, row after row.
shared_ptr<UI::DIBits> MakeImage(int width, const Pixels& pixels, bool bHasAlpha = false);

/// Row after row, without the spare pixels of the stride.
Pixels PixelsOf(UI::ConstPixelView view);

/// One text for each row: '.' where red, green and blue are those of `background`, else '#'.
Picture PictureOf(UI::ConstPixelView view, uint32_t background = 0);

/// The bounds of all pixels whose red, green and blue are those of `color`.
UI::Rect BoundsOf(UI::ConstPixelView view, uint32_t color);

} // namespace Testing
