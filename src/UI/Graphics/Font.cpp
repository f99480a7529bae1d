/*
 * Measures and draws single lines of text with glyphs from a native font, which a replaceable
 * factory supplies. `GetTextWidth` and `DrawText` both decode the text, pick a smoothing mode and
 * run the same `LayOut`, so a measured width agrees with what is drawn. `LayOut` hands each glyph
 * to a callback, which does nothing when measuring and calls `DrawGlyph` when drawing. The
 * underline comes last, because it needs the width that the layout returns.
 */
#include "UI/Graphics/Font.h"

#include "UI/Graphics/PixelBuffer.h"
#include "UI/Graphics/Raster/Blend.h"
#include "UI/Graphics/Text/FreeTypeFont.h"
#include "Util/Text/Unicode.h"

#include <cmath>

namespace UI
{
namespace
{

// Read while a font is being constructed, so a change leaves existing fonts as they are.
Font::NativeFontFactory g_nativeFontFactory = CreateFreeTypeFont;

int RoundUp(float value)
{
    return static_cast<int>(std::ceil(value));
}

int RoundToPixel(float value)
{
    return static_cast<int>(std::lround(value));
}

std::u32string CharactersOf(const String& text)
{
    return Util::Unicode::DecodeUTF8(text.GetCString()).value_or(U"");
}

/// On their own these signs serve as icons, and thin strokes smear when smoothed.
TextMode ModeFor(std::u32string_view text, TextMode fontMode)
{
    const bool bCrisp = text == U"+" || text == U"-" || text == U"_";
    return fontMode == TextMode::AntiAliased && !bCrisp ? TextMode::AntiAliased : TextMode::Aliased;
}

/// Without smoothing a W overhangs its cell, so it gets a spare pixel at either end of a text.
int MarginFor(char32_t outermost, TextMode mode)
{
    return mode == TextMode::Aliased && (outermost == U'W' || outermost == U'w') ? 1 : 0;
}

/// Calls `place(glyph, x)` for each character and returns the width that the text takes.
template <typename Place>
int LayOut(NativeFont& font, std::u32string_view text, TextMode mode, Place place)
{
    const int phases = mode == TextMode::AntiAliased ? NativeFont::kPhasesPerPixel : 1;
    float pen = 0;
    int inkWidth = 0;
    char32_t previous = 0;
    for (const char32_t character : text)
    {
        // The first character has no predecessor, which the 0 stands for. Aliased text is laid out
        // without kerning.
        if (previous && mode == TextMode::AntiAliased)
            pen += font.GetKerning(previous, character);

        // The pen is rounded to a fraction of a pixel, then split into a whole pixel and a phase.
        // With four phases, a pen at 2.3 gives position 9, so x is 2 and the phase 1. Kerning can
        // pull the pen below 0, where the remainder would be a negative phase; hence the lower
        // bound.
        const int position = std::max(RoundToPixel(pen * static_cast<float>(phases)), 0);
        const int x = position / phases;
        const Glyph& glyph = font.GetGlyph(character, mode, position % phases);
        place(glyph, x);

        inkWidth = std::max(inkWidth, x + glyph.m_bounds.m_right + 1);
        // The pen itself stays unrounded, so rounding errors do not add up along the line.
        pen += glyph.m_advance;
        previous = character;
    }
    // The larger of the two counts: ink may reach beyond the last advance, while a trailing space
    // advances without ink.
    return std::max(inkWidth, RoundUp(pen));
}

void DrawGlyph(const Glyph& glyph, const Point& pen, uint32_t color, uint8_t alpha, PixelView target)
{
    const Rect bounds = glyph.m_bounds.Offset(pen);
    // Clipped in target coordinates first. The same rectangle, moved back by the glyph's corner,
    // then selects the matching part of the coverage.
    const Rect visible = Rect::Intersect(bounds, target.GetRect());
    const CoverageView coverage{glyph.m_coverage.data(), bounds.Width(), bounds.GetSize()};
    CombinePixels(coverage.Crop(visible.Offset(-bounds.TopLeft())), target.Crop(visible),
                  [=](uint32_t covered, uint32_t pixel) {
                      // Coverage and alpha multiply, rounded to nearest: 128 and 128 give (16384 +
                      // 127) / 255 = 64, and 255 with 255 stays 255.
                      return Raster::Blend(color, pixel, (covered * alpha + kOpaque / 2) / kOpaque);
                  });
}

} // namespace

Font::Font(const FontDescription& description) : m_description(description)
{
    CreateNativeFont();
}

// Defined here because the header only declares `NativeFont`, and `unique_ptr` needs the whole
// type to delete it.
Font::~Font() = default;

Font::NativeFontFactory Font::SetNativeFontFactory(NativeFontFactory factory)
{
    return std::exchange(g_nativeFontFactory, factory);
}

void Font::CreateNativeFont()
{
    m_pNativeFont = g_nativeFontFactory(m_description);
    const FontMetrics metrics = m_pNativeFont->GetMetrics();
    m_ascent = RoundUp(metrics.m_ascender);
    m_descent = RoundUp(metrics.m_descender);
    // The sum is rounded once, so the line can be lower than the rounded parts together: 9.2 and
    // 2.3 without leading give 12, though ascent and descent are 10 and 3.
    m_lineHeight = RoundUp(metrics.m_ascender + metrics.m_descender + metrics.m_leading);
}

int Font::GetTextWidth(const String& text) const
{
    const std::u32string line = CharactersOf(text);
    if (line.empty())
        return 0;

    const TextMode mode = ModeFor(line, m_description.m_mode);
    return MarginFor(line.front(), mode) + LayOut(*m_pNativeFont, line, mode, [](const Glyph&, int) {}) +
           MarginFor(line.back(), mode);
}

void Font::DrawText(const Point& topLeft, const String& text, uint32_t color, uint8_t alpha, const Rect& clip,
                    PixelBuffer& target) const
{
    const std::u32string line = CharactersOf(text);
    const Rect visible = Rect::Intersect(clip, target.View().GetRect());
    if (line.empty() || visible.IsEmpty())
        return;

    const FontMetrics metrics = m_pNativeFont->GetMetrics();
    const TextMode mode = ModeFor(line, m_description.m_mode);
    const PixelView area = target.View().Crop(visible);
    // The start of the baseline, relative to the cropped area. With `topLeft` (10,20), a visible
    // corner at (4,5), an ascender of 9.2 and no margin it is (6,24).
    const Point start =
        topLeft - visible.TopLeft() + Point{MarginFor(line.front(), mode), RoundToPixel(metrics.m_ascender)};
    const uint32_t ink = WithAlpha(color, kOpaque);

    const int width = LayOut(*m_pNativeFont, line, mode, [&](const Glyph& glyph, int x) {
        DrawGlyph(glyph, start + Point{x, 0}, ink, alpha, area);
    });

    if (m_description.m_bUnderline)
    {
        // Measured from the baseline, and at least one pixel thick so that small fonts do not lose
        // it. The margins are not underlined.
        const Rect underline = Rect::FromXYWH(0, RoundToPixel(metrics.m_underlineOffset), width,
                                              std::max(RoundToPixel(metrics.m_underlineThickness), 1));
        TransformPixels(area.Crop(underline.Offset(start)),
                        [=](uint32_t pixel) { return Raster::Blend(ink, pixel, alpha); });
    }
}

} // namespace UI
