#include "Model/Storage/XmlText.h"

#include "Util/Text/Unicode.h"

#include <algorithm>

namespace Model
{
namespace
{

constexpr size_t kLongestCharacter = 4;
constexpr int kDeepestNesting = 64;

/// In bytes; 0 if the text does not begin with a valid character.
size_t FirstCharacterSize(std::string_view text)
{
    for (size_t size = 1; size <= std::min(text.size(), kLongestCharacter); ++size)
    {
        if (Util::Unicode::DecodeUTF8(text.substr(0, size)))
            return size;
    }
    return 0;
}

/// Empty if there is no such mark.
std::string_view After(std::string_view mark, std::string_view text)
{
    const size_t position = text.find(mark);
    return position == std::string_view::npos ? std::string_view() : text.substr(position + mark.size());
}

/// Takes the rest of a start tag off the text. False if the tag also ends its element.
bool TakeStartTag(std::string_view& text)
{
    for (char previous = '<'; !text.empty();)
    {
        const std::string_view character = text.substr(0, 1);
        text.remove_prefix(1);
        if (character == ">")
            return previous != '/';
        if (character == "\"" || character == "'")
            text = After(character, text);
        previous = character.front();
    }
    return false;
}

} // namespace

std::string WithValidCharacters(std::string_view text)
{
    if (Util::Unicode::DecodeUTF8(text))
        return std::string(text);

    std::string valid;
    while (!text.empty())
    {
        const size_t size = FirstCharacterSize(text);
        valid += size > 0 ? text.substr(0, size) : "?";
        text.remove_prefix(std::max<size_t>(size, 1));
    }
    return valid;
}

bool NestsTooDeeply(std::string_view document)
{
    int depth = 0;
    for (std::string_view rest = After("<", document); !rest.empty(); rest = After("<", rest))
    {
        if (rest.starts_with("!--"))
            rest = After("-->", rest);
        else if (rest.starts_with("![CDATA["))
            rest = After("]]>", rest);
        else if (rest.starts_with('!') || rest.starts_with('?'))
            rest = After(">", rest);
        else if (rest.starts_with('/'))
            depth = std::max(depth - 1, 0);
        else if (TakeStartTag(rest) && ++depth > kDeepestNesting)
            return true;
    }
    return false;
}

} // namespace Model
