#pragma once

#include <bit>
#include <optional>
#include <string>
#include <string_view>

/// Strict conversions between encodings. Malformed input, or a character that the target lacks, gives no result.
namespace Util::Unicode
{

std::optional<std::u32string> DecodeUTF8(std::string_view bytes);
std::optional<std::u32string> DecodeUTF16(std::u16string_view units);
std::u32string DecodeMacRoman(std::string_view bytes);

std::optional<std::string> EncodeUTF8(std::u32string_view characters);
std::optional<std::string> EncodeMacRoman(std::u32string_view characters);
/// The characters must come from one of the decoders above.
std::u16string EncodeUTF16(std::u32string_view characters);

/// False only for the continuation bytes of UTF-8, before which a text must not be cut.
constexpr bool IsCharacterStart(char byte)
{
    return std::countl_one(static_cast<unsigned char>(byte)) != 1;
}

/// Where the UTF-8 character at `index` ends.
constexpr std::size_t NextCharacterStart(std::string_view bytes, std::size_t index)
{
    do
        ++index;
    while (index < bytes.size() && !IsCharacterStart(bytes[index]));
    return index;
}

} // namespace Util::Unicode
