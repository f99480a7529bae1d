#pragma once

#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PixelBuffer.h"

namespace UI::Raster
{

/// Which pixels a blit takes and where it puts them.
struct BlitArea
{
    Rect m_source;
    Point m_destination;
    checked_value<Rect> m_clip; ///< In the destination's coordinates.
};

/// Two rectangles of one size, each inside its own pixels.
struct BlitRects
{
    Rect m_source;
    Rect m_destination;
};

BlitRects ClipBlitRects(const BlitArea& area, const Size& sourceSize, const Size& destinationSize);

// The cores take two views of the same size.

/// Below alpha 255 the source's alpha bytes count even when `sourceAlpha` says to ignore them.
void Blit(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha);
/// Alpha 0 stands for unfaded here, and then the translucent pixels are dithered, with the same noise in every call.
void BlitDither(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha);
/// As `Blit`, but an unfaded source with alpha is blended by `BlendLayer`.
void BlitLayer(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha);
/// For a destination that is translucent itself.
void BlitOver(ConstPixelView source, PixelView destination);

// These clip, then call a core.

void BlitImageToBuffer(const DIBits& source, PixelBuffer& destination, const BlitArea& area, uint8_t alpha);
void BlitImageToBufferDither(const DIBits& source, PixelBuffer& destination, const BlitArea& area, uint8_t alpha);
void BlitImageToImage(const DIBits& source, DIBits& destination, const BlitArea& area, uint8_t alpha);
void BlitBufferToBuffer(const PixelBuffer& source, PixelBuffer& destination, const BlitArea& area,
                        SourceAlpha sourceAlpha, uint8_t alpha);
void BlitBufferToBufferLayer(const PixelBuffer& source, PixelBuffer& destination, const BlitArea& area,
                             SourceAlpha sourceAlpha, uint8_t alpha);
void BlitBufferToImage(const PixelBuffer& source, DIBits& destination, const BlitArea& area, SourceAlpha sourceAlpha,
                       uint8_t alpha);

} // namespace UI::Raster
