/*
 * Checks parsing and lookup of translations, from placeholders and contexts to malformed input and
 * repeated entries.
 */
#include "UI/Core/StringTable.h"

#include <gtest/gtest.h>

namespace
{

Util::StringTable German(std::string_view body)
{
    Util::StringTable table;
    table.Parse(body);
    table.SetLanguage("De");
    return table;
}

} // namespace

TEST(StringTable, TranslatesWithContextsNumbersAndLineBreaks)
{
    // The %1 takes whatever stands in its place and may be used twice, as in "1/2 (1)". The part
    // after the bar is a context that the caller must pass as well.
    Util::StringTable table = German("# Texts\nen: Gesture %1|Menu\nde: Geste %1\n\nen: Level %1 of 2\nde: %1/2 (%1)\n"
                                     "en: Untranslated\nfr: Non\nen: Two\\nlines\nde: Zwei\\nZeilen");
    EXPECT_EQ(table.Translate("Gesture 17", "Menu"), "Geste 17");
    EXPECT_EQ(table.Translate("Gesture 17"), "Gesture 17");
    EXPECT_EQ(table.Translate("Level 1 of 2"), "1/2 (1)");
    EXPECT_EQ(table.Translate("Two\nlines"), "Zwei\nZeilen");
    // An entry that lacks the chosen language gives null, whereas a text without an entry comes
    // back unchanged.
    EXPECT_TRUE(table.Translate("Untranslated").IsNull());

    table.SetLanguage("xx");
    EXPECT_EQ(table.Translate("Gesture 7", "Menu"), "Gesture 7");
}

TEST(StringTable, AMalformedLineEndsParsing)
{
    // A comment or blank line closes the entry, so the "fr:" after it belongs to nothing. Entries
    // read before the bad line remain.
    for (const std::string bad : {"# comment\nfr: Un", "\nfr: Un", "xx: Un", "fr:Un", "f"})
    {
        const Util::StringTable table = German("en: One\nde: Eins\n" + bad + "\nen: Two\nde: Zwei\n");
        EXPECT_EQ(table.Translate("One"), "Eins") << bad;
        EXPECT_EQ(table.Translate("Two"), "Two") << bad;
    }
}

TEST(StringTable, ARepeatedEntryStartsAfresh)
{
    EXPECT_TRUE(German("en: One\nde: Eins\n\nen: One\nfr: Un\n").Translate("One").IsNull());
}
