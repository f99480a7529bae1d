#pragma once

#include "Util/Text/Language.h"
#include "Util/Text/String.h"

#include <array>
#include <map>
#include <string_view>

namespace Util
{

/// Translates interface texts from English into the current language, which at first is English too.
///
/// A table resource is UTF-8 with a byte-order mark. An "en" line starts an entry; an empty line or a comment ends it:
///
///     # A context after "|" tells two uses of the same words apart, and \n is a line break.
///     en: Gesture %1|Menu
///     de: Geste %1
class StringTable
{
public:
    /// A code that names no language selects English.
    void SetLanguage(const String& code);
    Language::LanguageIndex GetLanguage() const { return m_language; }

    /// Adds the entries of a resource. One that is missing or lacks the byte-order mark adds none.
    void LoadResource(const String& resourceName);
    /// Adds the entries that come before the first malformed line. `body` is without the byte-order mark.
    void Parse(std::string_view body);

    /// An unknown text comes back as it is; a known one that lacks the current language gives a null text.
    /// A text's first number may stand for the "%1" of an entry.
    String Translate(const String& text, const String& context = {}) const;

private:
    using Translations = std::array<String, static_cast<size_t>(Language::LanguageIndex::Other) + 1>;

    Translations& StartEntry(const String& key);
    checked_value<String> Find(const String& key) const;
    checked_value<String> FindWithNumber(const String& key) const;

    Language::LanguageIndex m_language = Language::LanguageIndex::English;
    std::map<String, Translations> m_entries;
};

} // namespace Util
