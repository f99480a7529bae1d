/*
 * Turns numbers into text and fills numbered placeholders such as "%1". The Arg overloads turn
 * their value into a String and end in Arg(const String&), which replaces one placeholder per
 * call, so arguments are given in the order of the placeholder numbers. Integers end in
 * FormatUnsigned, whose digits do not depend on the locale. FromDouble writes the shared
 * decimalSeparator, which is read from the user's locale during static initialisation and can be
 * replaced later.
 */
#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <langinfo.h>

namespace Ascii = Util::Ascii;

namespace
{

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr unsigned kBinary = 2;
// A placeholder is '%' and a single digit, so "%10" is "%1" followed by a 0.
constexpr unsigned kPlaceholderLength = 2;
constexpr unsigned kUsualPrecision = 6;
constexpr unsigned kMaxPrecision = 99;
constexpr std::size_t kMaxFloatingLength = 512; // 309 digits before the point and 99 after it

// constinit sets the point at compile time, so no later initialisation can undo the call in the
// next definition, and code that runs before it finds a '.'.
constinit char decimalSeparator = '.';
[[maybe_unused]] const bool separatorIsRead = (String::InitDecimalSeparator(), true);

checked_uint FindLowestPlaceholder(std::string_view text)
{
    checked_uint lowest;
    for (unsigned i = 0; i + 1 < text.size(); ++i)
    {
        const bool isPlaceholder = text[i] == '%' && Ascii::IsDigit(text[i + 1]);
        // The strict comparison keeps the leftmost of equal placeholders. In "%2 of %1" the result
        // is 6, the offset of "%1".
        if (isPlaceholder && (!lowest.IsValid() || text[i + 1] < text[lowest.Value() + 1]))
            lowest = i;
    }
    return lowest;
}

String FormatUnsigned(unsigned long long value, unsigned base, checked_uint width)
{
    if (base < kBinary || base > kDigits.size())
        base = String::kDecimal;

    std::string text;
    // Digits come out lowest first. The loop runs once even for 0 and goes on with zeros until
    // `width` digits stand: 5 in base 2 with width 8 gives 00000101.
    do
    {
        text += kDigits[value % base];
        value /= base;
    } while (value != 0 || text.size() < width.Value());
    std::ranges::reverse(text);
    return String(std::move(text));
}

String FormatSigned(long long value, unsigned base, checked_uint width)
{
    // Negating the unsigned pattern is right for the most negative value too.
    const auto pattern = static_cast<unsigned long long>(value);
    // The sign is not counted in the width: -5 with width 3 gives -005.
    return value < 0 ? "-" + FormatUnsigned(-pattern, base, width) : FormatUnsigned(pattern, base, width);
}

std::chars_format NotationOf(char format)
{
    switch (Ascii::ToLower(format))
    {
    case 'e':
        return std::chars_format::scientific;
    case 'g':
        return std::chars_format::general;
    default:
        return std::chars_format::fixed;
    }
}

} // namespace

String String::Arg(const String& text) const
{
    const checked_uint position = FindLowestPlaceholder(View());
    // Without a placeholder the text is appended, so the argument still shows.
    if (!position.IsValid())
        return *this + text;
    return String(std::string(View()).replace(position.Value(), kPlaceholderLength, text.View()));
}

String String::Arg(const char* text) const
{
    return Arg(String(text));
}

String String::Arg(char byte) const
{
    return Arg(String(byte));
}

String String::Arg(short value, unsigned base, checked_uint width) const
{
    return Arg(FromInt(value, base, width));
}

String String::Arg(unsigned short value, unsigned base, checked_uint width) const
{
    return Arg(FromInt(value, base, width));
}

String String::Arg(int value, unsigned base, checked_uint width) const
{
    // Hexadecimal shows the bit pattern, so -1 gives FFFFFFFF, while FromInt and the short
    // overload give -1.
    return base == kHexadecimal ? Arg(static_cast<unsigned>(value), base, width) : Arg(FromInt(value, base, width));
}

String String::Arg(unsigned value, unsigned base, checked_uint width) const
{
    return Arg(FromUInt(value, base, width));
}

String String::Arg(long value, unsigned base, checked_uint width) const
{
    return Arg(static_cast<int>(value), base, width);
}

String String::Arg(unsigned long value, unsigned base, checked_uint width) const
{
    return Arg(static_cast<unsigned>(value), base, width);
}

String String::Arg(long long value, unsigned base, checked_uint width) const
{
    return Arg(FromInt64(value, base, width));
}

String String::Arg(unsigned long long value, unsigned base, checked_uint width) const
{
    return Arg(FromUInt64(value, base, width));
}

String String::FromInt(int value, unsigned base, checked_uint width)
{
    return FormatSigned(value, base, width);
}

String String::FromUInt(unsigned value, unsigned base, checked_uint width)
{
    return FormatUnsigned(value, base, width);
}

String String::FromInt64(long long value, unsigned base, checked_uint width)
{
    // 64-bit values know only two bases: hexadecimal, which shows the bit pattern, and decimal,
    // which stands in for any other.
    if (base == kHexadecimal)
        return FormatUnsigned(static_cast<unsigned long long>(value), base, width);
    return FormatSigned(value, kDecimal, width);
}

String String::FromUInt64(unsigned long long value, unsigned base, checked_uint width)
{
    return FormatUnsigned(value, base == kHexadecimal ? kHexadecimal : kDecimal, width);
}

String String::FromDouble(double value, int precision, char format)
{
    // A negative precision other than kDefaultPrecision becomes a huge unsigned number and ends at
    // kMaxPrecision.
    const unsigned digits =
        precision == kDefaultPrecision ? kUsualPrecision : std::min(static_cast<unsigned>(precision), kMaxPrecision);

    // Unlike printf, to_chars pays no heed to the locale that the host has set.
    std::array<char, kMaxFloatingLength> buffer;
    // The error code can go unread: the longest output is a sign, 309 digits, a point and 99
    // digits, 410 bytes in all.
    const auto written =
        std::to_chars(buffer.begin(), buffer.end(), value, NotationOf(format), static_cast<int>(digits));
    const String text = String(std::string(buffer.begin(), written.ptr)).Replace('.', decimalSeparator);
    return format == 'E' || format == 'F' || format == 'G' ? text.ToUpper() : text;
}

String String::Number(int value, unsigned base, checked_uint width)
{
    return FromInt(value, base, width);
}

String String::Number(unsigned value, unsigned base, checked_uint width)
{
    return FromUInt(value, base, width);
}

String String::Number(long value, unsigned base, checked_uint width)
{
    return FromInt(static_cast<int>(value), base, width);
}

String String::Number(unsigned long value, unsigned base, checked_uint width)
{
    return FromUInt(static_cast<unsigned>(value), base, width);
}

String String::Number(long long value, unsigned base, checked_uint width)
{
    return FromInt64(value, base, width);
}

String String::Number(unsigned long long value, unsigned base, checked_uint width)
{
    return FromUInt64(value, base, width);
}

void String::InitDecimalSeparator()
{
    decimalSeparator = '.';
    // A separate locale object lets the user's setting be read without changing the locale of the
    // process.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!locale)
        return;

    const std::string_view separator = nl_langinfo_l(RADIXCHAR, locale);
    // One char must hold the separator, so a longer or non-ASCII one leaves the '.' set above.
    if (separator.size() == 1 && Ascii::IsAscii(separator.front()))
        decimalSeparator = separator.front();
    // The locale is freed last because `separator` points into its data.
    freelocale(locale);
}

char String::GetDecimalSeparator()
{
    return decimalSeparator;
}

void String::SetDecimalSeparator(char separator)
{
    decimalSeparator = separator;
}
