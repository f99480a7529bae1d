#pragma once

#include "UI/Graphics/Font.h"

#include <vector>

namespace UI
{

/// In pixels, all positive.
struct FontMetrics
{
    float m_ascender = 0;
    float m_descender = 0;
    float m_leading = 0;
    float m_underlineOffset = 1; ///< Below the baseline.
    float m_underlineThickness = 1;
};

/// The picture of one character.
struct Glyph
{
    Rect m_bounds;                   ///< Relative to the pen, which stands on the first row below the baseline.
    std::vector<uint8_t> m_coverage; ///< One byte for each pixel of the bounds, row after row.
    float m_advance = 0;
};

/// All that `Font` needs of a font engine.
class NativeFont : noncopyable
{
public:
    /// Anti-aliased glyphs are placed to this fraction of a pixel, which keeps small text evenly spaced.
    static constexpr int kPhasesPerPixel = 4;

    virtual ~NativeFont() = default;

    virtual FontMetrics GetMetrics() const = 0;
    /// The glyph moved right by `phase` fractions of a pixel. It stays valid as long as the font.
    virtual const Glyph& GetGlyph(char32_t character, TextMode mode, int phase) = 0;
    /// What to add to the advance between two characters.
    virtual float GetKerning(char32_t left, char32_t right) = 0;
};

} // namespace UI
