/*
 * Maps characters to key codes and back, and key codes to names, with tables of expected pairs and
 * one sweep over the whole range of codes.
 */
#include "UI/Native/Keys.h"

#include <gtest/gtest.h>

using namespace UI;

TEST(Keys, CharactersGiveTheKeyThatTypesThem)
{
    // Each row holds characters that share one key, mostly its plain and shifted forms; the last
    // row has characters without a key.
    const std::pair<std::u32string_view, uint32_t> cases[] = {
        {U"aA", 'A'},
        {U"1!", '1'},
        {U"2@", '2'},
        {U"0)", '0'},
        {U"'\"", Key::kQuote},
        {U"=+", Key::kEquals},
        {U"`~", Key::kGrave},
        {U"\\|", Key::kBackslash},
        {U"/?", Key::kSlash},
        {U"\t\x19", Key::kTab},
        {U"\x03", Key::kKeypadEnter},
        {U":é", Key::kNone},
    };
    for (const auto& [characters, uKey] : cases)
    {
        for (const char32_t character : characters)
            EXPECT_EQ(CharToKeyCode(character), uKey) << static_cast<uint32_t>(character);
    }

    // A key that types nothing gives character 0, which must map back to no key.
    for (uint32_t uKey = 0; uKey <= Key::kKeypadEnter; ++uKey)
        EXPECT_EQ(CharToKeyCode(KeyCodeToChar(uKey)), KeyCodeToChar(uKey) != 0 ? uKey : Key::kNone);
}

TEST(Keys, HaveNames)
{
    for (const auto& [uKey, pszName] : {std::pair{Key::kF24, "F24"}, {'Q', "Q"}, {Key::kKeypadEnter, "Enter"}, {7, ""}})
        EXPECT_EQ(GetKeyName(uKey), pszName);
}
