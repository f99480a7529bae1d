/*
 * Parses numbers strictly: once normalised and trimmed, the whole text must be a number, or the
 * result is invalid. Each conversion goes through NormalizeDecimalPoint, then ParseInteger or
 * ParseDouble, and hands the outcome to Report, which sets the optional `ok`. The process locale
 * plays no part, but the separator set with SetDecimalSeparator is accepted as a point.
 */
#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>

namespace Ascii = Util::Ascii;

namespace
{

constexpr unsigned kMinBase = 2;
constexpr unsigned kMaxBase = 36;

/// What East Asian input methods type for digits, minus and point.
unsigned short ToHalfWidth(unsigned short unit)
{
    if (unit >= u'０' && unit <= u'９')
        return static_cast<unsigned short>(unit - u'０' + '0');
    if (unit == u'－' || unit == u'−')
        return '-';
    if (unit == u'．' || unit == u'。')
        return '.';
    return unit;
}

template <class T>
checked_value<T> ParseInteger(const String& text, unsigned base)
{
    const String number = text.NormalizeDecimalPoint();
    // An unsigned type leaves the '-' in place, where ParseDigits stops at it, so "-1" is refused.
    const bool negative = std::is_signed_v<T> && number[0] == '-';
    const unsigned signLength = negative || number[0] == '+' ? 1 : 0;

    const char* cursor = number.GetCString() + signLength;
    unsigned remaining = number.GetLength() - signLength;
    if (remaining == 0)
        return {};

    bool ok = false;
    const unsigned long long magnitude = String::ParseDigits(cursor, remaining, base, ok);
    // The negative range is one larger: for short, 32768 passes only with a minus.
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (!ok || remaining != 0 || magnitude > limit)
        return {};
    return static_cast<T>(negative ? -magnitude : magnitude);
}

checked_value<double> ParseDouble(const String& text)
{
    // The "C" locale makes '.' the point whatever locale the host has set.
    static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);

    const String number = text.NormalizeDecimalPoint();
    // strtod_l consumes nothing of an empty text and stops at its closing NUL, which would pass
    // for a valid 0 below.
    if (number.IsEmpty())
        return {};

    char* end = nullptr;
    const double value = strtod_l(number.GetCString(), &end, plainLocale);
    return *end == '\0' ? checked_value(value) : checked_value<double>();
}

template <class T>
T Report(checked_value<T> result, bool* ok)
{
    if (ok)
        *ok = result.IsValid();
    return result.Value();
}

} // namespace

short String::ToShort(bool* ok, unsigned base) const
{
    return Report(ParseInteger<short>(*this, base), ok);
}

unsigned short String::ToUShort(bool* ok, unsigned base) const
{
    return Report(ParseInteger<unsigned short>(*this, base), ok);
}

int String::ToInt(bool* ok, unsigned base) const
{
    return Report(ParseInteger<int>(*this, base), ok);
}

unsigned String::ToUInt(bool* ok, unsigned base) const
{
    return Report(ParseInteger<unsigned>(*this, base), ok);
}

long long String::ToInt64(bool* ok, unsigned base) const
{
    return Report(ParseInteger<long long>(*this, base), ok);
}

unsigned long long String::ToUInt64(bool* ok, unsigned base) const
{
    return Report(ParseInteger<unsigned long long>(*this, base), ok);
}

double String::ToDouble(bool* ok) const
{
    return Report(ParseDouble(*this), ok);
}

float String::ToFloat(bool* ok) const
{
    return static_cast<float>(ToDouble(ok));
}

String String::NormalizeDecimalPoint() const
{
    if (IsEmpty())
        return *this;

    // Commas become points too and none is dropped, so "1,234.5" turns into "1.234.5", which the
    // parsers refuse.
    String text = Replace(',', '.').Replace(GetDecimalSeparator(), '.').Trimmed();
    if (std::ranges::all_of(text.View(), Ascii::IsAscii))
        return text;

    const auto units = text.ToUTF16();
    // Malformed UTF-8 becomes an empty text, which the parsers refuse.
    if (!units)
        return "";
    for (unsigned short* unit = units.get(); *unit != 0; ++unit)
        *unit = ToHalfWidth(*unit);
    return String(units.get());
}

unsigned long long String::ParseDigits(const char*& cursor, unsigned& remaining, unsigned base, bool& ok)
{
    ok = base >= kMinBase && base <= kMaxBase;
    if (!ok)
        return 0;

    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(cursor, cursor + remaining, value, static_cast<int>(base));
    remaining -= static_cast<unsigned>(end - cursor);
    cursor = end;
    // `ok` is false only for a bad base or an overflow. Finding no digits is not an error here, so
    // the caller must look at `remaining`: "12ab" in base 10 gives 12 and leaves 2.
    ok = error != std::errc::result_out_of_range;
    return value;
}
