/*
 * Checks how a text is broken into line widgets and how those are placed, sized and styled. A font
 * with a fixed advance turns widths into character counts, so wrapping can be written down as
 * strings. The line widgets are the text's children, and the tests watch that none are left over
 * and that a mere move keeps them.
 */
#include "UI/Widgets/MultiText.h"

#include "Support/UI/UIRig.h"
#include "UI/Widgets/Text.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace Testing;

namespace
{

/// The lines joined by '|', each indented by one '>' for every character's width.
std::string LinesOf(const MultiText& text)
{
    std::string lines;
    for (const Text* pLine : text.GetLines())
        lines += '|' + std::string(pLine->GetX() / ScopedBlockFont::kAdvance, '>') + pLine->GetText().GetCString();
    // Drops the leading '|'. This needs at least one line, which even an empty text has; substr()
    // would throw on an empty string.
    return lines.substr(1);
}

} // namespace

TEST(MultiText, WrapsAtWhiteSpaceOrElseBetweenCharacters)
{
    // The width is given in characters. "é" takes several bytes in UTF-8 and must not be split. A
    // tab sets the indent for the wrapped lines after it, two characters behind "1.", until the
    // next newline. Width 0 still puts a character on each line, so wrapping comes to an end.
    const struct
    {
        const char* text;
        int characters;
        const char* lines;
    } cases[] = {
        {"", 9, ""},
        {"one\nmore\n", 9, "one|more|"},
        {"abcd efgh", 6, "abcd|efgh"},
        {"abcdefgh", 4, "abcd|efgh"},
        {"éééééé", 2, "éé|éé|éé"},
        {"1.\tab cd ef\ngh ij", 4, "1.ab|>>cd|>>ef|gh ij"},
        {"ab cde", 0, "a|b|c|de"},
    };
    UIRig ui;
    for (const auto& [text, characters, lines] : cases)
    {
        auto* pText = new MultiText(ui.frame, nullptr, "Text", text);
        pText->SetGeometry(0, 0, characters * ScopedBlockFont::kAdvance, 99);
        EXPECT_EQ(LinesOf(*pText), lines);
        // Lines from the earlier layout must not linger as children.
        EXPECT_EQ(pText->GetChildren().size(), pText->GetLines().size());
    }
}

TEST(MultiText, FitsItsLinesWithSignedSpacing)
{
    UIRig ui;
    auto* pText = new MultiText(ui.frame, nullptr, "Text", "a\nmuch too long for a hundred", {.m_bFitToText = true});
    // The longer line has 27 characters of 6 pixels, and two lines of 12 make 24.
    EXPECT_EQ(pText->GetSize(), (Size{27 * 6, 24}));

    pText->SetLineSpacing(-3);
    pText->FitHeightToLines();
    pText->FitWidthToLines(0);
    pText->FitWidthToLines(2);
    // A spacing of -3 makes the lines overlap: the second starts at 12 - 3 = 9 and the height is
    // 24 - 3 = 21.
    EXPECT_EQ(pText->GetSize(), (Size{6, 21}));
    EXPECT_EQ(pText->GetLines()[1]->GetY(), 9);
    EXPECT_EQ(pText->GetLines()[1]->GetName(), "Text 1");
}

TEST(MultiText, LinesAreCentredTakeItsLookAndSurviveAMove)
{
    UIRig ui;
    auto* pText =
        new MultiText(ui.frame, nullptr, "Text", "a", {.m_alignment = TextAlignment::Center, .m_color = 0xFF});
    // Set before the text changes, so the line made for "abc" has to take the alpha over.
    pText->SetAlpha(9);
    pText->SetText("abc");
    const WeakGuard pLine(pText->GetLines()[0]);
    // Half of a width of 100, less half of three characters of 6 pixels.
    EXPECT_EQ(pLine->GetX(), 50 - 9);
    EXPECT_EQ(pLine->GetColor(), 0xFFu);
    EXPECT_EQ(pLine->GetAlpha(), 9);

    pText->SetGeometry(pText->GetGeometry().Offset({5, 5}));
    // The guard turns false if its line is deleted, so a move without a resize must not rebuild
    // the lines.
    EXPECT_TRUE(pLine);
}
