#pragma once

/// Byte classes that, unlike those of <cctype>, ignore the host's locale and leave UTF-8 sequences alone.
namespace Util::Ascii
{

constexpr bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

constexpr bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IsLetter(char c)
{
    return ToLower(c) != ToUpper(c);
}

} // namespace Util::Ascii
