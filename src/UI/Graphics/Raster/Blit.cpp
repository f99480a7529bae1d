/*
 * Copies or blends unscaled rectangles of pixels between images and drawing buffers. The public
 * wrappers hand a core to `BlitClipped`, which trims the rectangles with `ClipBlitRects`, crops
 * both views to the result and calls the core. The core picks plain copying, blending by the
 * source's alpha or fading, and `BlitLayer` falls back on `Blit` for what it does not blend
 * itself. Alpha blending mostly runs four pixels at a time with single ones at the end of a row,
 * so `BlendQuad` and `Blend` have to agree to the bit.
 */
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

/// The rows may overlap, as they do when a context copies from itself.
void CopyRow(std::span<const uint32_t> from, std::span<uint32_t> to)
{
    // The length comes from the destination, so the source row must be at least as long.
    std::memmove(to.data(), from.data(), to.size_bytes());
}

void CopyRows(ConstPixelView source, PixelView destination)
{
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
        CopyRow(source.Row(y), destination.Row(y));
}

/// Four pixels, and the same bytes as eight 16-bit lanes.
using Quad = uint32_t __attribute__((vector_size(16)));
using QuadLanes = uint16_t __attribute__((vector_size(16)));

constexpr size_t kQuadSize = sizeof(Quad) / sizeof(uint32_t);

// A cropped row can start at any pixel, so its address need not be a multiple of 16; `memcpy`
// makes no demand on alignment.
Quad LoadQuad(const uint32_t* pPixels)
{
    Quad quad;
    std::memcpy(&quad, pPixels, sizeof quad);
    return quad;
}

// `Blend`, spelt out: left to itself the compiler multiplies in 32 bits, which is several times slower.
Quad BlendQuad(Quad source, Quad target, Quad weights)
{
    // Puts the weight into both 16-bit halves of its pixel, so that every channel is multiplied by
    // it. Weights must lie in 0 to 255.
    const auto weight = std::bit_cast<QuadLanes>(weights | weights << 16);
    // The largest sum, 255 × 255 + 128 = 65153, still fits 16 bits. From 200, to 100 and weight
    // 128 give 25600 + 12700 + 128 = 38428, which is 150 after division by 256.
    const auto sum = [weight](QuadLanes from, QuadLanes to) { return from * weight + to * (kOpaque - weight) + kHalf; };
    const auto from = std::bit_cast<QuadLanes>(source);
    const auto to = std::bit_cast<QuadLanes>(target);
    const QuadLanes redBlue = sum(from & 0xFF, to & 0xFF) >> 8;
    // These results already sit in the upper byte, where alpha and green belong, so a mask
    // replaces the shift.
    const QuadLanes alphaGreen = sum(from >> 8, to >> 8) & 0xFF00;
    const Quad blended = std::bit_cast<Quad>(redBlue | alphaGreen) | kAlphaMask;
    // At weight 255 the formula would turn a channel of 255 into 254, so the extreme weights
    // select one input pixel whole, alpha byte included.
    return weights == kOpaque ? source : weights == kTransparent ? target : blended;
}

template <typename WeightOf>
void BlendRow(std::span<const uint32_t> from, std::span<uint32_t> to, WeightOf weightOf)
{
    size_t x = 0;
    for (; x + kQuadSize <= to.size(); x += kQuadSize)
    {
        const Quad source = LoadQuad(&from[x]);
        const Quad weights{weightOf(source[0]), weightOf(source[1]), weightOf(source[2]), weightOf(source[3])};
        const Quad blended = BlendQuad(source, LoadQuad(&to[x]), weights);
        std::memcpy(&to[x], &blended, sizeof blended);
    }
    // The last pixels, three at most, or a whole row narrower than four.
    for (; x < to.size(); ++x)
        to[x] = Blend(from[x], to[x], weightOf(from[x]));
}

void BlendFaded(ConstPixelView source, PixelView destination, uint8_t alpha)
{
    // A pixel of alpha 128 under a fade of 128 gets weight 16384 / 255, rounded to 64. Fade 0
    // makes each weight 0 and leaves the destination as it was.
    const auto weightOf = [fade = static_cast<float>(alpha)](uint32_t pixel) -> uint32_t {
        return RoundToEven(static_cast<float>(AlphaOf(pixel)) * kFadeScale * fade);
    };
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
        BlendRow(source.Row(y), destination.Row(y), weightOf);
}

// Most rows of most images are wholly opaque or wholly clear, and finding that out costs far less than blending.
void BlendByAlpha(ConstPixelView source, PixelView destination)
{
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
    {
        // The ANDed alpha stays 255 only if every pixel is opaque, and the ORed alpha stays 0 only
        // if every pixel is clear. Alphas 255 and 254 AND to 254, so such a row is blended.
        uint32_t inAll = kAlphaMask;
        uint32_t inAny = 0;
        for (const uint32_t pixel : source.Row(y))
        {
            inAll &= pixel;
            inAny |= pixel;
        }

        if (AlphaOf(inAll) == kOpaque)
            CopyRow(source.Row(y), destination.Row(y));
        else if (AlphaOf(inAny) != kTransparent)
            BlendRow(source.Row(y), destination.Row(y), [](uint32_t pixel) -> uint32_t { return AlphaOf(pixel); });
    }
}

/// Triangular noise of up to half a colour step either way.
int8_t NextDither(Util::Random& random)
{
    // Two statements, because the order of two calls within one expression is not fixed, and
    // swapped draws would flip the sign of the noise.
    const auto first = static_cast<int>(random.NextInt());
    const auto second = static_cast<int>(random.NextInt());
    return static_cast<int8_t>(RoundToEven(static_cast<float>(first - second) * kDitherAmplitude * kRandomToUnit));
}

void BlendDithered(ConstPixelView source, PixelView destination)
{
    Util::Random random(kDitherSeed);
    CombinePixels(source, destination, [&random](uint32_t from, uint32_t to) {
        const uint8_t weight = AlphaOf(from);
        // These pixels draw no random numbers, so the noise a pixel gets depends on how many
        // translucent ones came before it.
        if (weight == kOpaque || weight == kTransparent)
            return Blend(from, to, weight);
        // A negative dither wraps in unsigned arithmetic and still comes out right: 128 and -20
        // give 108. The bias stays within 0 to 255, so the largest sum, 255 × 255 + 255 = 65280,
        // cannot carry into the next channel.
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
    // Source corner (10, 10) and destination (4, 6) give a shift of (-6, -4). If clipping then
    // moves the destination's left edge from 4 to 8, shifting back moves the source's from 10 to
    // 14, so the two stay in register.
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

// An alpha of 255 goes to `BlendFaded` as well, where each weight then equals the pixel's own
// alpha, without dither.
void BlitDither(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha)
{
    if (alpha != 0)
        BlendFaded(source, destination, alpha);
    else if (sourceAlpha == SourceAlpha::Use)
        BlendDithered(source, destination);
    else
        CopyRows(source, destination);
}

// `BlendLayer` keeps the greater alpha, whereas the blend in `Blit` makes partly covered pixels
// opaque.
void BlitLayer(ConstPixelView source, PixelView destination, SourceAlpha sourceAlpha, uint8_t alpha)
{
    if (alpha == kOpaque && sourceAlpha == SourceAlpha::Use)
        CombinePixels(source, destination, BlendLayer);
    else
        Blit(source, destination, sourceAlpha, alpha);
}

// Source alpha 128 over target alpha 128 mixes the colours with weights 170 and 85 and yields
// alpha 192.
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

// Copied pixels bring their alpha bytes into the image; partly weighted ones end up with alpha
// 255.
void BlitBufferToImage(const PixelBuffer& source, DIBits& destination, const BlitArea& area, SourceAlpha sourceAlpha,
                       uint8_t alpha)
{
    BlitClipped(Blit, source.View(), destination.View(), area, sourceAlpha, alpha);
}

} // namespace UI::Raster
