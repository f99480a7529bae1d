/*
 * Converts a planar float bitmap into the bytes, palette and colour type that go into a PNG.
 * Sixteen-bit output goes straight from the floats to RGB. Otherwise the floats are rounded to
 * packed pixels, an indexed form is tried if the options allow a palette, and true colour takes
 * over where that form does not fit. The indexed attempt works on the same pixel list as the
 * fallback and may change it before giving up.
 */
#include "UI/Graphics/PNG/EncodedRows.h"

#include "UI/Graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace UI::PNG
{
namespace
{

using Colors = std::vector<uint32_t>;

constexpr float kSixteenBitScale = 256.0f;

// Rounds to a whole number from 0 to `limit`. In the default rounding mode halves go to the even
// neighbour, so 2.5 gives 2. A NaN becomes 0, because fmax then returns its other argument.
uint32_t Quantize(float value, float limit)
{
    return static_cast<uint32_t>(std::lrint(std::fmin(std::fmax(value, 0.0f), limit)));
}

EncodedRows EncodeSixteenBit(const Bitmap& bitmap)
{
    // The colour type keeps its default, RGB, so the bitmap's alpha is left out.
    EncodedRows rows{.m_bitDepth = 2 * CHAR_BIT};
    for (size_t index = 0; index < bitmap.GetPlane(Channel::Red).size(); ++index)
    {
        for (const Channel channel : {Channel::Red, Channel::Green, Channel::Blue})
        {
            // 128.5 becomes 32896, or 0x8080, and is stored high byte first, as PNG requires. 256
            // would give 65536 and is cut to 65535.
            const uint32_t value = Quantize(kSixteenBitScale * bitmap.GetPlane(channel)[index], UINT16_MAX);
            rows.m_bytes.push_back(static_cast<png_byte>(value >> CHAR_BIT));
            rows.m_bytes.push_back(static_cast<png_byte>(value));
        }
    }
    return rows;
}

Colors PixelsOf(const Bitmap& bitmap)
{
    Colors pixels(bitmap.GetPlane(Channel::Red).size());
    for (size_t index = 0; index < pixels.size(); ++index)
    {
        const auto value = [&](Channel channel) { return Quantize(bitmap.GetPlane(channel)[index], kOpaque); };
        pixels[index] = MakeColor(bitmap.HasAlpha() ? value(Channel::Alpha) : kOpaque, value(Channel::Red),
                                  value(Channel::Green), value(Channel::Blue));
    }
    return pixels;
}

bool IsOpaque(uint32_t pixel)
{
    return AlphaOf(pixel) == kOpaque;
}

bool IsTransparent(uint32_t pixel)
{
    return AlphaOf(pixel) == kTransparent;
}

bool IsOpaqueOrTransparent(uint32_t pixel)
{
    return IsOpaque(pixel) || IsTransparent(pixel);
}

EncodedRows EncodeTrueColor(const Colors& pixels, const WriteOptions& options)
{
    // A single pixel that is not opaque gives every pixel an alpha byte.
    const bool bAlpha = options.m_bAlwaysAlpha || !std::ranges::all_of(pixels, IsOpaque);
    EncodedRows rows{.m_colorType = bAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB};
    for (const uint32_t pixel : pixels)
    {
        for (const png_byte channel : {RedOf(pixel), GreenOf(pixel), BlueOf(pixel)})
            rows.m_bytes.push_back(channel);
        if (bAlpha)
            rows.m_bytes.push_back(AlphaOf(pixel));
    }
    return rows;
}

/// Gives all invisible pixels the colour of the first, and says whether there are any.
bool UnifyTransparent(Colors& pixels)
{
    const auto pFirst = std::ranges::find_if(pixels, IsTransparent);
    if (pFirst == pixels.end())
        return false;
    const uint32_t color = *pFirst;
    std::ranges::replace_if(pixels, IsTransparent, color);
    return true;
}

/// In order of appearance. Stops as soon as there are too many for a palette.
Colors DistinctColors(const Colors& pixels)
{
    Colors colors;
    std::unordered_set<uint32_t> seen;
    // The loop ends at 257 colours, which is enough to show that 256 entries will not do.
    for (size_t index = 0; index < pixels.size() && colors.size() <= PNG_MAX_PALETTE_LENGTH; ++index)
        if (seen.insert(RGBOf(pixels[index])).second)
            colors.push_back(RGBOf(pixels[index]));
    return colors;
}

// Finds a colour for the transparent entry that is not in the list. With 0x000000 and 0x010000
// taken, it returns 0x020000. The list may hold at most 255 colours, which EncodeIndexed checks
// beforehand, so one of the 256 reds is free.
uint32_t DarkestUnusedRed(const Colors& colors)
{
    uint32_t red = 0;
    while (std::ranges::count(colors, MakeColor(0, red, 0, 0)) > 0)
        ++red;
    return MakeColor(0, red, 0, 0);
}

double Brightness(uint32_t color)
{
    constexpr double kRedWeight = 0.299;
    constexpr double kGreenWeight = 0.587;
    constexpr double kBlueWeight = 0.114;
    return kRedWeight * RedOf(color) + kGreenWeight * GreenOf(color) + kBlueWeight * BlueOf(color);
}

// Doubles the depth because palettes come in 1, 2, 4 or 8 bits. Five entries are too many for 1
// and 2 bits and get 4; 256 entries get 8.
int BitDepthFor(size_t entryCount)
{
    int bits = 1;
    while (size_t{1} << bits < entryCount)
        bits *= 2;
    return bits;
}

std::optional<EncodedRows> EncodeIndexed(Colors& pixels, const WriteOptions& options)
{
    // Partial alpha does not fit this form, which has one fully transparent entry and otherwise
    // opaque ones.
    if (!std::ranges::all_of(pixels, IsOpaqueOrTransparent))
        return {};

    const bool bTransparency = UnifyTransparent(pixels);
    Colors colors = DistinctColors(pixels);
    // The transparent entry takes a place of its own, which leaves 255 for colours. The colour
    // shared by the invisible pixels is counted among those.
    if (colors.size() + (bTransparency ? 1 : 0) > PNG_MAX_PALETTE_LENGTH)
        return {};
    if (options.m_bSortPalette)
        std::ranges::sort(colors, {}, Brightness);
    // Inserted after sorting, because the index 0 given to invisible pixels and
    // m_bFirstEntryTransparent both rely on its being first.
    if (bTransparency)
        colors.insert(colors.begin(), DarkestUnusedRed(colors));

    EncodedRows rows{.m_colorType = PNG_COLOR_TYPE_PALETTE,
                     .m_bitDepth = BitDepthFor(colors.size()),
                     .m_bFirstEntryTransparent = bTransparency};
    std::unordered_map<uint32_t, png_byte> indexOf;
    for (const uint32_t color : colors)
    {
        // The size before the push is the index of the new entry. With at most 256 entries it fits
        // into a byte.
        indexOf[color] = static_cast<png_byte>(rows.m_palette.size());
        rows.m_palette.push_back({RedOf(color), GreenOf(color), BlueOf(color)});
    }
    for (const uint32_t pixel : pixels)
        rows.m_bytes.push_back(IsTransparent(pixel) ? 0 : indexOf[RGBOf(pixel)]);
    return rows;
}

} // namespace

EncodedRows EncodedRows::From(const Bitmap& bitmap, Depth depth, const WriteOptions& options)
{
    if (depth == Depth::SixteenBit)
        return EncodeSixteenBit(bitmap);

    Colors pixels = PixelsOf(bitmap);
    // When there are too many colours, the invisible pixels have been given one colour by then,
    // and the true colour form below writes them that way.
    if (options.m_bPalette)
        if (std::optional<EncodedRows> indexed = EncodeIndexed(pixels, options))
            return std::move(*indexed);
    return EncodeTrueColor(pixels, options);
}

} // namespace UI::PNG
