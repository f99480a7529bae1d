#pragma once

#include "Util/Text/String.h"

namespace Language
{

enum class LanguageIndex
{
    English,
    Japanese,
    German,
    French,
    Italian,
    Spanish,
    Korean,
    Other
};

} // namespace Language

/// From a two-letter code such as "en", in either case.
Language::LanguageIndex languageIndexFromCode(const String& code);
