/*
 * Converts between wide or 16-bit text and the bytes that a String holds, going through code
 * points each way. Input that is null, too long or not convertible ends as an empty String or a
 * null array, never as a partial text.
 */
#include "Util/Text/String.h"
#include "Util/Text/Unicode.h"

#include <algorithm>

namespace Unicode = Util::Unicode;

namespace
{

constexpr std::size_t kUnitLimit = 100000;

/// The units before the closing 0, unless the limit comes first.
template <class Char, class Unit>
std::optional<std::basic_string<Char>> ReadUnits(const Unit* text)
{
    if (!text)
        return {};

    std::basic_string<Char> units;
    for (; *text != 0; ++text)
    {
        units += static_cast<Char>(*text);
        // At most 99,999 units get through; a text that reaches the limit is refused whole, not
        // cut.
        if (units.size() == kUnitLimit)
            return {};
    }
    return units;
}

String Encode(const std::optional<std::u32string>& characters, String::Encoding encoding)
{
    if (!characters)
        return {};
    const auto bytes = encoding == String::Encoding::MacRoman ? Unicode::EncodeMacRoman(*characters)
                                                              : Unicode::EncodeUTF8(*characters);
    return bytes ? String(*bytes) : String();
}

} // namespace

String::String(const wchar_t* text) : String(Encode(ReadUnits<char32_t>(text), Encoding::UTF8)) {}

String::String(const unsigned short* text, Encoding encoding)
{
    // `encoding` names the bytes to store; the units are read as UTF-16 whichever is chosen.
    if (const auto units = ReadUnits<char16_t>(text))
        *this = Encode(Unicode::DecodeUTF16(*units), encoding);
}

shared_array<unsigned short> String::ToUTF16(Encoding encoding) const
{
    const auto characters =
        encoding == Encoding::MacRoman ? Unicode::DecodeMacRoman(GetCString()) : Unicode::DecodeUTF8(GetCString());
    if (!characters)
        return {};

    const std::u16string units = Unicode::EncodeUTF16(*characters);
    if (units.size() > kUnitLimit)
        return {};

    // make_shared sets the elements to 0, so the extra one closes the text without being written.
    auto copy = std::make_shared<unsigned short[]>(units.size() + 1);
    std::ranges::copy(units, copy.get());
    return copy;
}

bool String::IsValidUTF8() const
{
    return Unicode::DecodeUTF8(GetCString()).has_value();
}
