/*
 * Builds the one spelling of a member's name and parameter types that the method tables hold.
 * Parse takes the parameter list apart, ParseParameter parts each type from its name, and
 * SpellType evens out the type before Parse joins the pieces again. DropBlanks stands outside that
 * path and works on text given whole.
 */
#include "Util/Object/Signature.h"

#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <array>

namespace Reflection::Signature
{
namespace
{

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kPunctuation = "()*,";

bool IsOneOf(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

bool IsWordCharacter(char c)
{
    return Util::Ascii::IsLetter(c) || Util::Ascii::IsDigit(c) || c == '_';
}

/// Keeps only the blanks between two words, so that the layout of the source does not matter.
std::string SpellType(const String& written)
{
    const String text = written.Simplified();
    std::string type;
    for (unsigned i = 0; i < text.GetLength(); ++i)
    {
        // Reading both neighbours relies on Simplified leaving no blank at either end.
        if (text[i] != ' ' || (IsWordCharacter(text[i - 1]) && IsWordCharacter(text[i + 1])))
            type += text[i];
    }
    // Only a whole type is renamed: "unsigned int" becomes "uint", but "const unsigned&" stays as
    // it is.
    return type == "unsigned" || type == "unsigned int" ? "uint" : DropStdPrefixes(type);
}

/// Whether `lastWord` ends the type that `before` begins, which leaves the parameter without a name.
bool EndsType(const String& before, const String& lastWord)
{
    // These words can close a type of several words, so the "long" in "unsigned long" is not taken
    // for a parameter's name.
    static constexpr std::array kTypeWords{"char", "short", "int", "long", "double", "const"};
    return before.IsEmpty() || before == "const" || before.EndsWith("::") ||
           std::find(kTypeWords.begin(), kTypeWords.end(), lastWord) != kTypeWords.end();
}

MetaObject::ParameterInfo ParseParameter(const String& text)
{
    // Walks back over the last word: "const String& str" splits into "const String&" and "str",
    // while "void*" ends in no word and so has no name.
    unsigned wordStart = text.GetLength();
    while (wordStart > 0 && IsWordCharacter(text[wordStart - 1]))
        --wordStart;

    const String before = text.Left(wordStart).Trimmed();
    const String lastWord = text.Mid(wordStart);
    if (lastWord.IsEmpty() || EndsType(before, lastWord))
        return {.name = "(null)", .type = SpellType(text)};
    return {.name = lastWord.GetCString(), .type = SpellType(before)};
}

} // namespace

MetaObject::MethodEntry Parse(const MetaObject::Declaration& declaration)
{
    MetaObject::MethodInfo info{.name = declaration.name};
    std::string types;
    for (const String& parameter : String::SplitAtChar(',', declaration.parameters))
    {
        info.parameters.push_back(ParseParameter(parameter.Trimmed()));
        types += (types.empty() ? "" : ",") + info.parameters.back().type;
    }
    return {.signature = declaration.name + ("(" + types + ")"), .info = std::move(info), .invoke = declaration.invoke};
}

std::string DropBlanks(std::string_view text)
{
    // For blanks alone, min turns npos into the full length, and the + 1 below wraps the second
    // npos to 0, which leaves an empty text.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);

    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The ends are no blanks by now, so both neighbours exist. Of a run of blanks only the
        // last can stay.
        const bool isIdle =
            IsOneOf(text[i], kBlanks) &&
            (IsOneOf(text[i + 1], kBlanks) || IsOneOf(text[i + 1], kPunctuation) || IsOneOf(text[i - 1], kPunctuation));
        if (!isIdle)
            kept += text[i];
    }
    return kept;
}

std::string DropStdPrefixes(std::string text)
{
    constexpr std::string_view kPrefix = "std::";
    for (auto found = text.find(kPrefix); found != std::string::npos; found = text.find(kPrefix, found))
        text.erase(found, kPrefix.size());
    return text;
}

} // namespace Reflection::Signature
