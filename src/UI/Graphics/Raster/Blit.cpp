#include "UI/Graphics/Raster/Blit.h"

#include "UI/Graphics/Raster/Blend.h"
#include "Util/System/Random.h"

#include <cstring>

namespace UI::Raster
{
namespace
{

using BlitCore = void(ConstPixelView, PixelView, SourceAlpha, uint8_t);

/// A shade above 1/255.
constexpr float kFadeScale = std::bit_cast<float>(0x3B808083);

constexpr uint32_t kDitherSeed = 1;
constexpr float kDitherAmplitude = 128.0f;
constexpr float kRandomToUnit = 1.0f / 32767.0f;

void CopyRows(ConstPixelView source, PixelView destination)
{
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
        std::memmove(destination.Row(y).data(), source.Row(y).data(), destination.Row(y).size_bytes());
}

void BlendFaded(ConstPixelView source, PixelView destination, uint8_t alpha)
{
    CombinePixels(source, destination, [fade = static_cast<float>(alpha)](uint32_t from, uint32_t to) {
        return Blend(from, to, RoundToEven(static_cast<float>(AlphaOf(from)) * kFadeScale * fade));
    });
}

// Most rows of most images are wholly opaque or wholly clear, and finding that out costs far less than blending.
void BlendByAlpha(ConstPixelView source, PixelView destination)
{
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
    {
        uint32_t inAll = kAlphaMask;
        uint32_t inAny = 0;
        for (const uint32_t pixel : source.Row(y))
        {
            inAll &= pixel;
            inAny |= pixel;
        }

        const Rect row = Rect::FromXYWH(0, y, destination.m_size.m_xWidth, 1);
        if (AlphaOf(inAll) == kOpaque)
            CopyRows(source.Crop(row), destination.Crop(row));
        else if (AlphaOf(inAny) != kTransparent)
            CombinePixels(source.Crop(row), destination.Crop(row),
                          [](uint32_t from, uint32_t to) { return Blend(from, to, AlphaOf(from)); });
    }
}

/// Triangular noise of up to half a colour step either way.
int8_t NextDither(Util::Random& random)
{
    const auto first = static_cast<int>(random.NextInt());
    const auto second = static_cast<int>(random.NextInt());
    return static_cast<int8_t>(RoundToEven(static_cast<float>(first - second) * kDitherAmplitude * kRandomToUnit));
}

void BlendDithered(ConstPixelView source, PixelView destination)
{
    Util::Random random(kDitherSeed);
    CombinePixels(source, destination, [&random](uint32_t from, uint32_t to) {
        const uint8_t weight = AlphaOf(from);
        if (weight == kOpaque || weight == kTransparent)
            return Blend(from, to, weight);
        return Blend255(from, to, weight, kHalf + NextDither(random));
    });
}

SourceAlpha SourceAlphaOf(const DIBits& image)
{
    return image.HasAlpha() ? SourceAlpha::Use : SourceAlpha::Ignore;
}

void BlitClipped(BlitCore& core, ConstPixelView source, PixelView destination, const BlitArea& area,
                 SourceAlpha sourceAlpha, uint8_t alpha)
{
    const BlitRects rects = ClipBlitRects(area, source.m_size, destination.m_size);
    if (rects.m_destination.HasArea())
        core(source.Crop(rects.m_source), destination.Crop(rects.m_destination), sourceAlpha, alpha);
}

} // namespace

BlitRects ClipBlitRects(const BlitArea& area, const Size& sourceSize, const Size& destinationSize)
{
    const Point shift = area.m_destination - area.m_source.TopLeft();
    const Rect available = Rect::Intersect(area.m_source, Rect::FromSize(sourceSize));
    Rect destination = Rect::Intersect(available.Offset(shift), Rect::FromSize(destinationSize));
    if (area.m_clip.IsValid())
        destination = Rect::Intersect(destination, area.m_clip.Value());
    return {destination.Offset(-shift), destination};
}

void Blit(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha)
{
    if (alpha != kOpaque)
        BlendFaded(source, destination, alpha);
    else if (sourceAlpha == SourceAlpha::Use)
        BlendByAlpha(source, destination);
    else
        CopyRows(source, destination);
}

void BlitDither(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha)
{
    if (alpha != 0)
        BlendFaded(source, destination, alpha);
    else if (sourceAlpha == SourceAlpha::Use)
        BlendDithered(source, destination);
    else
        CopyRows(source, destination);
}

void BlitLayer(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha)
{
    if (alpha == kOpaque && sourceAlpha == SourceAlpha::Use)
        CombinePixels(source, destination, BlendLayer);
    else
        Blit(source, destination, sourceAlpha, alpha);
}

void BlitOver(ConstPixelView source, PixelView destination)
{
    CombinePixels(source, destination, BlendOver);
}

void BlitImageToBuffer(const DIBits& source, PixelBuffer& destination, const BlitArea& area, uint8_t alpha)
{
    BlitClipped(Blit, source.View(), destination.View(), area, SourceAlphaOf(source), alpha);
}

void BlitImageToBufferDither(const DIBits& source, PixelBuffer& destination, const BlitArea& area, uint8_t alpha)
{
    BlitClipped(BlitDither, source.View(), destination.View(), area, SourceAlphaOf(source), alpha);
}

void BlitImageToImage(const DIBits& source, DIBits& destination, const BlitArea& area, uint8_t alpha)
{
    BlitClipped(Blit, source.View(), destination.View(), area, SourceAlphaOf(source), alpha);
}

void BlitBufferToBuffer(const PixelBuffer& source, PixelBuffer& destination, const BlitArea& area,
                        SourceAlpha sourceAlpha, uint8_t alpha)
{
    BlitClipped(Blit, source.View(), destination.View(), area, sourceAlpha, alpha);
}

void BlitBufferToBufferLayer(const PixelBuffer& source, PixelBuffer& destination, const BlitArea& area,
                             SourceAlpha sourceAlpha, uint8_t alpha)
{
    BlitClipped(BlitLayer, source.View(), destination.View(), area, sourceAlpha, alpha);
}

void BlitBufferToImage(const PixelBuffer& source, DIBits& destination, const BlitArea& area, SourceAlpha sourceAlpha,
                       uint8_t alpha)
{
    BlitClipped(Blit, source.View(), destination.View(), area, sourceAlpha, alpha);
}

} // namespace UI::Raster
