#include "Util/Text/String.h"

#include <cstring>
#include <ostream>

String::String(const char* text) : m_pString(text ? std::make_shared<std::string>(text) : nullptr) {}

String::String(const char* text, unsigned maxLength)
    : m_pString(text ? std::make_shared<std::string>(text, strnlen(text, maxLength)) : nullptr)
{}

String::String(char byte) : String(std::string(1, byte)) {}

String::String(std::string bytes) : m_pString(std::make_shared<std::string>(std::move(bytes))) {}

String::String(std::string_view bytes) : String(std::string(bytes)) {}

String String::EndOfLine()
{
    return "\n";
}

char& String::Detach(unsigned index)
{
    std::string bytes(View());
    if (bytes.size() <= index)
        bytes.resize(std::size_t{index} + 1);
    *this = String(std::move(bytes));
    return (*m_pString)[index];
}

String& String::operator+=(const String& text)
{
    if (text.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = text;

    std::string bytes;
    bytes.reserve(View().size() + text.View().size());
    bytes.append(View()).append(text.View());
    return *this = String(std::move(bytes));
}

String& String::operator+=(char byte)
{
    return *this += String(byte);
}

String& String::Append(char byte)
{
    return *this += byte;
}

String operator+(String left, const String& right)
{
    left += right;
    return left;
}

bool operator==(const String& left, const String& right)
{
    return left == right.GetCString();
}

std::weak_ordering operator<=>(const String& left, const String& right)
{
    return std::strcmp(left.GetCString(), right.GetCString()) <=> 0;
}

bool operator==(const String& left, const char* right)
{
    return std::is_eq(left <=> right);
}

std::partial_ordering operator<=>(const String& left, const char* right)
{
    if (!right)
        return std::partial_ordering::unordered;
    return std::strcmp(left.GetCString(), right) <=> 0;
}

std::ostream& operator<<(std::ostream& stream, const String& text)
{
    return stream << text.View();
}
