#pragma once

#include "UI/Graphics/Geometry.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <memory>

namespace UI
{

class NativeFont;
class PixelBuffer;

enum class TextMode
{
    Aliased,
    AntiAliased
};

struct FontDescription
{
    String m_face;
    float m_size = 12.0f; ///< In points, which are pixels.
    TextMode m_mode = TextMode::Aliased;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
};

/// A face at one size and style, which measures and draws single lines. It never changes once made.
/// A text that is not valid UTF-8 counts as empty.
class Font : noncopyable
{
public:
    using NativeFontFactory = std::unique_ptr<NativeFont> (*)(const FontDescription&);

    /// An unknown face falls back to the system's own.
    explicit Font(const FontDescription& description);
    ~Font();

    /// Chooses where the fonts made from now on get their glyphs, and returns the previous choice.
    static NativeFontFactory SetNativeFontFactory(NativeFontFactory factory);

    const FontDescription& GetDescription() const { return m_description; }
    int GetAscent() const { return m_ascent; }
    int GetDescent() const { return m_descent; }
    int GetLineHeight() const { return m_lineHeight; }

    int GetTextWidth(const String& text) const;
    /// `topLeft` is the top of the ascent. It and `clip` are in the coordinates of `target`.
    void DrawText(const Point& topLeft, const String& text, uint32_t color, uint8_t alpha, const Rect& clip,
                  PixelBuffer& target) const;

private:
    void CreateNativeFont();

    FontDescription m_description;
    int m_ascent = 1;
    int m_descent = 1;
    int m_lineHeight = 1;
    std::unique_ptr<NativeFont> m_pNativeFont;
};

} // namespace UI
