/*
 * Checks text measuring and drawing by comparing pixels. Render draws a string at (10, 10) on a
 * blank page and returns it as an image, which the tests crop, search for a colour or reduce to a
 * count of shades. Tests that hold a ScopedBlockFont get exact block glyphs, while those that name
 * a face depend on the fonts installed on the machine. The last two tests work on FontLibraries
 * directly, opening it by file name and asking for it from several threads.
 */
#include "UI/Graphics/Font.h"

#include "Support/UI/BlockFont.h"
#include "Support/UI/Pixels.h"
#include "UI/Graphics/PixelBuffer.h"
#include "UI/Graphics/Text/FontLibraries.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

using namespace UI;
using namespace Testing;

namespace
{

constexpr Size kPage{120, 40};

shared_ptr<DIBits> Render(const Font& font, const String& text, uint8_t alpha = kOpaque)
{
    PixelBuffer buffer(kPage);
    font.DrawText({10, 10}, text, kWhite, alpha, Rect::FromSize(kPage), buffer);
    return DIBits::FromPixelBuffer(buffer);
}

// Counts the distinct pixel values on the whole page, background included, so 2 means one shade of
// ink and no smoothing.
size_t ShadesIn(const Font& font, const String& text)
{
    const Pixels pixels = PixelsOf(Render(font, text)->View());
    return std::set(pixels.begin(), pixels.end()).size();
}

FontDescription Smooth(const char* face)
{
    return {.m_face = face, .m_mode = TextMode::AntiAliased};
}

} // namespace

TEST(Font, AliasedTextMakesRoomForAnOuterW)
{
    const ScopedBlockFont blockFont;
    const Font aliased({});
    const Font smooth(Smooth(""));
    // A glyph is 6 wide, and a W or w at either end of the text adds 1 on that side: W is 1 + 6 +
    // 1 = 8, wa is 13, and aWa stays at 18. The two bytes of é count as one character, and a
    // cut-off UTF-8 sequence makes the whole width 0.
    for (const auto& [text, width] : {std::pair{"", 0}, {"W", 8}, {"wa", 13}, {"aWa", 18}, {"é", 6}, {"a\xC3", 0}})
        EXPECT_EQ(aliased.GetTextWidth(text), width) << text;
    EXPECT_EQ(smooth.GetTextWidth("W"), 6);

    EXPECT_EQ(BoundsOf(Render(smooth, "W")->View(), kWhite), ScopedBlockFont::kBlock.Offset({10, 10}));
    // The room in front of the W moves its block one pixel right, from 10 to 11.
    EXPECT_EQ(BoundsOf(Render(aliased, "W", 128)->View(), 0x808080), ScopedBlockFont::kBlock.Offset({11, 10}));
}

TEST(Font, InstalledFacesStandInForTheProductsOwn)
{
    const String text = "Stutter Length";
    const Font verdana(Smooth("Verdana"));
    EXPECT_EQ(verdana.GetLineHeight(), 14);
    EXPECT_EQ(verdana.GetTextWidth(text), Font(Smooth("DejaVu Sans")).GetTextWidth(text));
    EXPECT_EQ(Font(Smooth("Arial")).GetTextWidth(text), Font(Smooth("Liberation Sans")).GetTextWidth(text));
    EXPECT_GT(Font(Smooth("No Such Face")).GetTextWidth(text), 50);

    FontDescription bold = Smooth("Verdana");
    bold.m_bBold = true;
    EXPECT_GT(Font(bold).GetTextWidth(text), verdana.GetTextWidth(text));
}

TEST(Font, TextStaysInsideItsMeasuredSize)
{
    for (const TextMode mode : {TextMode::Aliased, TextMode::AntiAliased})
    {
        for (const float size : {9.0f, 10.0f, 12.0f})
        {
            const Font font({.m_face = "Verdana", .m_size = size, .m_mode = mode});
            const auto pPage = Render(font, "Hgy(1/16) f");
            const PixelView measured =
                pPage->View().Crop(Rect::FromXYWH(10, 10, font.GetTextWidth("Hgy(1/16) f"), font.GetLineHeight()));
            // Without this check a blank page would pass the one below.
            EXPECT_GT(std::ranges::max(PixelsOf(measured)), 0u);
            // The crop shares the page's pixels, so blanking it leaves behind just what was drawn
            // outside the measured size.
            TransformPixels(measured, [](uint32_t) { return 0u; });
            EXPECT_EQ(std::ranges::max(PixelsOf(pPage->View())), 0u) << size;
        }
    }
}

TEST(Font, ALoneSignIsNeverSmoothed)
{
    const Font font(Smooth("Verdana"));
    EXPECT_EQ(ShadesIn(font, "+"), 2u);
    EXPECT_GT(ShadesIn(font, "++"), 2u);
    EXPECT_EQ(ShadesIn(Font({.m_face = "Verdana"}), "Gate"), 2u);
}

TEST(Font, BorrowsCharactersThatItsFaceLacks)
{
    const Font font(Smooth("Arial"));
    // U+10FFF0 is a private-use code point, so it shows how a character without a glyph comes out.
    EXPECT_NE(PixelsOf(Render(font, "⌘")->View()), PixelsOf(Render(font, "\U0010FFF0")->View()));
}

TEST(Font, TakesOnlyLibrariesThatHoldEveryCallItMakes)
{
    EXPECT_TRUE(FontLibraries::Open("libfontconfig.so.1", "libfreetype.so.6"));
    EXPECT_FALSE(FontLibraries::Open("libfractavo-absent.so.1", "libfreetype.so.6"));
    EXPECT_FALSE(FontLibraries::Open("libfontconfig.so.1", "libfractavo-absent.so.1"));
    // Each loads, but the two are swapped, so neither holds the calls asked of it.
    EXPECT_FALSE(FontLibraries::Open("libfreetype.so.6", "libfontconfig.so.1"));
}

// Each test runs in a process of its own, so these threads are the first in it to ask for the libraries. (Fontconfig
// itself, which the thread sanitizer cannot see into, is left out.)
TEST(FontThreads, AllThatAskForTheLibrariesFirstAndAtOnceGetTheSameCalls)
{
    constexpr int kThreads = 4;
    // Holds the threads back until all four have arrived, so that their calls to Get overlap.
    std::latch start(kThreads);
    // Sized before the threads start, because each one writes through a reference to its own
    // element.
    std::vector<const FontLibraries*> found(kThreads);
    std::vector<std::jthread> threads;
    for (const FontLibraries*& pCalls : found)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            pCalls = FontLibraries::Get();
        });
    // Destroying a jthread joins it, so the results may be read from here on.
    threads.clear();

    ASSERT_TRUE(found.front());
    EXPECT_TRUE(found.front()->FcFontMatch && found.front()->FT_Render_Glyph);
    for (const FontLibraries* pCalls : found)
        EXPECT_EQ(pCalls, found.front());
    EXPECT_GT(Font(Smooth("DejaVu Sans")).GetTextWidth("Stutter Length"), 50);
}
