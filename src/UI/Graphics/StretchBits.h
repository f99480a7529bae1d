#pragma once

#include "UI/Graphics/DIBits.h"

namespace UI
{

/// Scales a rectangle of one image into a rectangle of another, which takes over the source's alpha flag. Each
/// rectangle is first cut to its own image. Nothing happens if either image is missing.
void StretchBits(const shared_ptr<DIBits>& pSource, const Rect& sourceRect, const shared_ptr<DIBits>& pDestination,
                 const Rect& destinationRect);

/// Each destination pixel becomes the average of a block of source pixels, in all four channels. The blocks sit half
/// a destination pixel up and to the left of where they would tile the source; the artwork is drawn for that.
void StretchBitsCore(ConstPixelView source, PixelView destination);

} // namespace UI
