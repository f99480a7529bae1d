/*
 * Covers numbers going into text through Arg and the From functions, and coming out through the To
 * functions. Tables pair each call with its expected text, with rows at the limits of the types.
 * Writing and parsing treat a bad base differently: writing falls back to 10, parsing refuses.
 */
#include "Util/Text/String.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The decimal separator is shared by all strings, so it is fixed here to keep the machine's locale
// out of the results and set up anew after each test.
class StringNumbers : public testing::Test
{
    void SetUp() override { String::SetDecimalSeparator('.'); }
    void TearDown() override { String::InitDecimalSeparator(); }
};

// Gives "refused" only if the parser cleared ok and also returned 0. A failure with a leftover
// value shows up as that number and breaks the comparison.
template <class T>
std::string Parsed(const String& text, T (String::*parse)(bool*, unsigned) const, unsigned base = 10)
{
    bool ok = true;
    const T value = (text.*parse)(&ok, base);
    return ok || value != 0 ? std::to_string(value) : "refused";
}

TEST_F(StringNumbers, ArgFillsTheFirstOfTheLowestPlaceholders)
{
    // The lowest number present is filled first, one place per call: "%2 a %1", then "%2 a b",
    // then "3 a b".
    EXPECT_EQ(String("%2 %1 %1").Arg("a").Arg('b').Arg(3), "3 a b");
    EXPECT_EQ(String("%1 and %0").Arg("x"), "%1 and x");
    // A placeholder has one digit, so "%10" is %1 followed by a 0. Without a placeholder, as in
    // the next line, the text is appended.
    EXPECT_EQ(String("%%10").Arg("x"), "%x0");
    EXPECT_EQ(String("100%").Arg("x"), "100%x");
    EXPECT_EQ(String("a%1b").Arg(static_cast<const char*>(nullptr)), "ab");
}

TEST_F(StringNumbers, NumbersBecomeText)
{
    const String plain = "%1";
    // The minimum width counts digits without the sign, so -5 becomes -005. Arg writes an int in
    // base 16 as unsigned, but a short keeps its sign, and an unsigned long is cut to 32 bits:
    // 0x100000002 gives 2. FromInt64 treats base 2 as 10. Decimals stop at 99, and a negative zero
    // keeps its sign as a double but not as a float.
    const std::pair<String, std::string> cases[] = {
        {String::FromInt(-5, 10, 3), "-005"},
        {String::FromInt(255, 37), "255"},
        {String::FromInt(INT_MIN, 16), "-80000000"},
        {String::FromUInt(35, 36), "Z"},
        {String::FromUInt(0, 2, 4), "0000"},
        {plain.Arg(-1, 16), "FFFFFFFF"},
        {plain.Arg(short{-1}, 16), "-1"},
        {String::Number(-1, 16), "-1"},
        {plain.Arg(0x100000002ul), "2"},
        {plain.Arg(0x100000002ull), "4294967298"},
        {String::FromInt64(255, 2), "255"},
        {String::FromInt64(-1, 16), "FFFFFFFFFFFFFFFF"},
        {String::FromInt64(LLONG_MIN), "-9223372036854775808"},
        {String::FromDouble(2.0 / 3.0, 2), "0.67"},
        {String::FromDouble(1234.5, 1, 'E'), "1.2E+03"},
        {String::FromDouble(0.5, -1, 'g'), "0.5"},
        {String::FromDouble(1.0, 150, 'x'), "1." + std::string(99, '0')},
        {plain.Arg(-0.0f), "0.000000"},
        {plain.Arg(-0.0), "-0.000000"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual.View(), expected);
    // The longest case: a sign, 309 digits, the separator and 99 decimals make 410 characters.
    EXPECT_EQ(String::FromDouble(-1e308, 99).GetLength(), 1u + 309 + 1 + 99);
}

TEST_F(StringNumbers, TheUsersSeparatorIsWrittenAndEveryKindIsRead)
{
    String::SetDecimalSeparator('\'');
    EXPECT_EQ(String::FromDouble(1.5, 1), "1'5");
    // Parsing accepts the point, the comma and full-width forms whatever the separator is set to.
    for (const char* text : {"1'5", "1,5", " 1.5 ", "+15e-1", "１．５", "１。５"})
        EXPECT_EQ(String(text).ToDouble(), 1.5) << text;
}

TEST_F(StringNumbers, IntegersParseUpToTheLimitsOfTheirType)
{
    // Each type is tried at its limit or one beyond, where it must refuse instead of wrapping
    // round. Full-width digits and the typographic minus are read, but a 0x prefix is not, even in
    // base 16.
    const std::pair<std::string, const char*> cases[] = {
        {Parsed(" 42\t", &String::ToInt), "42"},
        {Parsed("−１２", &String::ToInt), "-12"},
        {Parsed("+7", &String::ToUInt), "7"},
        {Parsed("-7", &String::ToUInt), "refused"},
        {Parsed("1f", &String::ToUInt, 16), "31"},
        {Parsed("0x1F", &String::ToUInt, 16), "refused"},
        {Parsed("0", &String::ToUInt, 0), "refused"},
        {Parsed("1", &String::ToUInt, 37), "refused"},
        {Parsed("4294967295", &String::ToUInt), "4294967295"},
        {Parsed("4294967296", &String::ToUInt), "refused"},
        {Parsed("-2147483648", &String::ToInt), "-2147483648"},
        {Parsed("2147483648", &String::ToInt), "refused"},
        {Parsed("-32769", &String::ToShort), "refused"},
        {Parsed("65536", &String::ToUShort), "refused"},
        {Parsed("-9223372036854775808", &String::ToInt64), "-9223372036854775808"},
        {Parsed("18446744073709551616", &String::ToUInt64), "refused"},
    };
    // The row's index goes into the message, because the expected text alone does not tell which
    // call failed.
    for (const auto& row : cases)
        EXPECT_EQ(row.first, row.second) << "row " << &row - cases;
}

TEST_F(StringNumbers, AnythingButOneNumberIsRefused)
{
    // Spaces are allowed around a number but not within it or after its sign.
    for (const String text : {"", "  ", "-", "- 7", "+-7", "12x", "1 2", "\xFF"})
    {
        bool ok = true;
        EXPECT_EQ(text.ToDouble(&ok), 0.0);
        EXPECT_FALSE(ok) << text;
        EXPECT_EQ(Parsed(text, &String::ToInt), "refused") << text;
    }
    EXPECT_TRUE(std::isnan(String("nan").ToFloat()));
}

} // namespace
