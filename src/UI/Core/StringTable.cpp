#include "UI/Core/StringTable.h"

#include "Util/Files/ResourceArchive.h"

#include <algorithm>

namespace Util
{
namespace
{

using Language::LanguageIndex;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kCodeLength = 2;
constexpr std::string_view kAfterCode = ": ";
constexpr char kCommentMark = '#';
constexpr char kContextMark = '|';
constexpr const char* kLineBreak = "\n";
constexpr const char* kEscapedLineBreak = "\\n";
constexpr const char* kPlaceholder = "%1";
constexpr std::string_view kDigits = "0123456789";

std::string_view TakeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

LanguageIndex LanguageOf(std::string_view line)
{
    if (line.size() < kCodeLength || !line.substr(kCodeLength).starts_with(kAfterCode))
        return LanguageIndex::Other;
    return languageIndexFromCode(String(line.substr(0, kCodeLength)));
}

String TextOf(std::string_view line)
{
    line.remove_prefix(kCodeLength + kAfterCode.size());
    return String(line.substr(0, line.find('\0')));
}

} // namespace

void StringTable::SetLanguage(const String& code)
{
    const LanguageIndex language = languageIndexFromCode(code);
    m_language = language == LanguageIndex::Other ? LanguageIndex::English : language;
}

void StringTable::LoadResource(const String& resourceName)
{
    const std::span<const unsigned char> bytes = ResourceArchive::Instance().Find(resourceName);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kByteOrderMark))
        Parse(text.substr(kByteOrderMark.size()));
}

void StringTable::Parse(std::string_view body)
{
    Translations* pEntry = nullptr;
    while (!body.empty())
    {
        const std::string_view line = TakeLine(body);
        const LanguageIndex language = LanguageOf(line);
        if (line.empty() || line.starts_with(kCommentMark))
            pEntry = nullptr;
        else if (language == LanguageIndex::English)
            pEntry = &StartEntry(TextOf(line));
        else if (language != LanguageIndex::Other && pEntry)
            (*pEntry)[static_cast<size_t>(language)] = TextOf(line);
        else
            return;
    }
}

String StringTable::Translate(const String& text, const String& context) const
{
    if (m_entries.empty())
        return text;

    String key = text.Replace(kLineBreak, kEscapedLineBreak);
    if (!context.IsEmpty())
        key += String(kContextMark) + context;

    checked_value<String> translation = Find(key);
    if (!translation.IsValid())
        translation = FindWithNumber(key);
    return translation.IsValid() ? translation.Value().Replace(kEscapedLineBreak, kLineBreak) : text;
}

StringTable::Translations& StringTable::StartEntry(const String& key)
{
    Translations& entry = m_entries[key];
    entry = {};
    entry[static_cast<size_t>(LanguageIndex::English)] = String(key.View().substr(0, key.View().rfind(kContextMark)));
    return entry;
}

checked_value<String> StringTable::Find(const String& key) const
{
    const auto pEntry = m_entries.find(key);
    if (pEntry == m_entries.end())
        return {};
    return pEntry->second[static_cast<size_t>(m_language)];
}

checked_value<String> StringTable::FindWithNumber(const String& key) const
{
    std::string pattern(key.View());
    const size_t start = pattern.find_first_of(kDigits);
    if (start == std::string::npos)
        return {};

    const String number(pattern.substr(start, pattern.find_first_not_of(kDigits, start) - start));
    const checked_value<String> translation = Find(String(pattern.replace(start, number.GetLength(), kPlaceholder)));
    if (!translation.IsValid())
        return {};
    return translation.Value().Replace(kPlaceholder, number);
}

} // namespace Util
