#include "Util/Text/PercentEncoding.h"

#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <charconv>

namespace Util
{
namespace
{

constexpr std::string_view kUnreservedMarks = "-._~";
constexpr unsigned kDigitsPerByte = 2;

} // namespace

std::string PercentEncode(std::string_view bytes, std::string_view alsoKept)
{
    std::string text;
    for (const char byte : bytes)
    {
        if (Ascii::IsLetter(byte) || Ascii::IsDigit(byte) || kUnreservedMarks.find(byte) != std::string_view::npos ||
            alsoKept.find(byte) != std::string_view::npos)
        {
            text += byte;
            continue;
        }
        text += '%';
        text += String::FromUInt(static_cast<unsigned char>(byte), String::kHexadecimal, kDigitsPerByte).View();
    }
    return text;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            bytes += text[i];
            continue;
        }

        const std::string_view digits = text.substr(i + 1, kDigitsPerByte);
        unsigned char byte = 0;
        const char* end = std::from_chars(digits.begin(), digits.end(), byte, String::kHexadecimal).ptr;
        if (end - digits.begin() != kDigitsPerByte)
            return {};
        bytes += static_cast<char>(byte);
        i += kDigitsPerByte;
    }
    return bytes;
}

} // namespace Util
