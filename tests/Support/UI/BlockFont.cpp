/*
 * Replaces the factory for native fonts with one whose fonts know two glyphs, a blank and a block,
 * and restores the previous factory when the scope ends.
 */
#include "Support/UI/BlockFont.h"

#include "UI/Graphics/Color.h"
#include "UI/Graphics/Text/NativeFont.h"

namespace Testing
{
namespace
{

class BlockFont : public UI::NativeFont
{
public:
    UI::FontMetrics GetMetrics() const override
    {
        // An ascent of 10 in a line of 12 leaves a descender of 2.
        return {.m_ascender = ScopedBlockFont::kAscent,
                .m_descender = ScopedBlockFont::kLineHeight - ScopedBlockFont::kAscent};
    }

    const UI::Glyph& GetGlyph(char32_t character, UI::TextMode, int) override
    {
        return character == U' ' ? m_blank : m_block;
    }

    float GetKerning(char32_t, char32_t) override { return 0; }

private:
    // Glyph bounds count from the baseline, kBlock from the top of the text: top 2 and bottom 9
    // become -8 and -1.
    static constexpr UI::Rect kBounds = ScopedBlockFont::kBlock.Offset({0, -ScopedBlockFont::kAscent});

    UI::Glyph m_blank{.m_advance = ScopedBlockFont::kAdvance};
    UI::Glyph m_block{kBounds, std::vector<uint8_t>(kBounds.Width() * kBounds.Height(), UI::kOpaque),
                      ScopedBlockFont::kAdvance};
};

std::unique_ptr<UI::NativeFont> CreateBlockFont(const UI::FontDescription&)
{
    return std::make_unique<BlockFont>();
}

} // namespace

// Nested scopes must end in reverse order, or an outdated factory is put back.
ScopedBlockFont::ScopedBlockFont() : m_previous(UI::Font::SetNativeFontFactory(CreateBlockFont)) {}

ScopedBlockFont::~ScopedBlockFont()
{
    UI::Font::SetNativeFontFactory(m_previous);
}

} // namespace Testing
