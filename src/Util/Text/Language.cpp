#include "Util/Text/Language.h"

#include <algorithm>
#include <array>

Language::LanguageIndex languageIndexFromCode(const String& code)
{
    static constexpr std::array kCodes{"en", "ja", "de", "fr", "it", "es", "ko"};
    static_assert(kCodes.size() == static_cast<std::size_t>(Language::LanguageIndex::Other));

    const auto found = std::find(kCodes.begin(), kCodes.end(), code.ToLower());
    return static_cast<Language::LanguageIndex>(found - kCodes.begin());
}
