#pragma once

#include <string>
#include <string_view>

// TinyXML trusts its text in two ways that a preset cannot be trusted in.

namespace Model
{

/// The parser takes as many bytes as a character's first one announces, so a broken character would swallow the quote
/// or the terminator after it. Here each byte that is not part of valid UTF-8 becomes '?'.
std::string WithValidCharacters(std::string_view text);

/// The parser recurses once for each level of elements, and so could run off the host's stack.
bool NestsTooDeeply(std::string_view document);

} // namespace Model
