#pragma once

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

} // namespace Util::Unicode
