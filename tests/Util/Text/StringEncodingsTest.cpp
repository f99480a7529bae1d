/*
 * Converts text between the String's bytes, UTF-16, wide characters, Mac Roman and platform text.
 * Valid text must survive the round trip, while malformed or overlong text gives a null result
 * instead of a partial one. A last test maps language codes.
 */
#include "Util/Text/Language.h"
#include "Util/Text/PlatformString.h"

#include <gtest/gtest.h>

namespace
{

using Units = std::vector<unsigned short>;

TEST(StringEncodings, EveryLengthOfCharacterSurvivesTheRoundTrip)
{
    // The characters take 1, 2, 3 and 4 bytes in UTF-8. The last becomes a surrogate pair, so
    // there are six units with the terminator.
    const String text = "aé€𝄞";
    const auto units = text.ToUTF16();
    ASSERT_TRUE(units);
    EXPECT_EQ(Units(units.get(), units.get() + 6), (Units{'a', 0xE9, 0x20AC, 0xD834, 0xDD1E, 0}));
    EXPECT_EQ(String(units.get()), text);
    EXPECT_EQ(String(L"aé€𝄞"), text);
    // A null string still gives a buffer with just the terminator.
    EXPECT_EQ(String().ToUTF16()[0], 0);
}

TEST(StringEncodings, MacRomanHoldsOnlyItsOwnCharacters)
{
    constexpr auto kMacRoman = String::Encoding::MacRoman;
    EXPECT_EQ(String(String("\x80\x8E\xFF").ToUTF16(kMacRoman).get()), "Äéˇ");
    EXPECT_EQ(String(Units{0xE9, 0}.data(), kMacRoman), "\x8E");
    // This character has no Mac Roman code, so the conversion gives null.
    EXPECT_TRUE(String(Units{0x4E2D, 0}.data(), kMacRoman).IsNull());
}

TEST(StringEncodings, MalformedTextIsRefused)
{
    // In order: a stray continuation byte, a missing one, a wrong one, an overlong slash, an
    // encoded surrogate, a value above U+10FFFF and a byte UTF-8 never uses.
    for (const char* bytes : {"\x80", "\xC3", "\xC3(", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
    {
        EXPECT_FALSE(String(bytes).ToUTF16());
        EXPECT_TRUE(Util::StringFromPlatformText(bytes).IsNull());
        EXPECT_EQ(Util::ToPlatformText(bytes), "");
    }
    // A high surrogate must be followed by a low one.
    EXPECT_TRUE(String(Units{0xD834, 'a', 0}.data()).IsNull());
    EXPECT_TRUE(String(std::wstring(1, 0x110000).c_str()).IsNull());
}

TEST(StringEncodings, LengthsAreLimited)
{
    // The limits differ: wide text must stay below 100000 characters, ToUTF16 takes exactly 100000
    // bytes, and platform text takes 1000000.
    EXPECT_EQ(String(std::wstring(99999, L'a').c_str()).GetLength(), 99999u);
    EXPECT_TRUE(String(std::wstring(100000, L'a').c_str()).IsNull());
    EXPECT_TRUE(String(std::string(100000, 'a')).ToUTF16());
    EXPECT_FALSE(String(std::string(100001, 'a')).ToUTF16());
    EXPECT_FALSE(Util::StringFromPlatformText(std::string(1000000, 'a')).IsNull());
    EXPECT_TRUE(Util::StringFromPlatformText(std::string(1000001, 'a')).IsNull());
}

TEST(Language, OnlyBareCodesAreKnown)
{
    EXPECT_EQ(languageIndexFromCode("JA"), Language::LanguageIndex::Japanese);
    EXPECT_EQ(languageIndexFromCode("ko"), Language::LanguageIndex::Korean);
    EXPECT_EQ(languageIndexFromCode("en-US"), Language::LanguageIndex::Other);
}

} // namespace
