#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// TinyXML trusts its text in ways that a preset cannot be trusted in.

namespace Model
{

/// The parser takes as many bytes as a character's first one announces, so a broken character would swallow the quote
/// or the terminator after it. Here each byte that is not part of valid UTF-8 becomes '?'.
std::string WithValidCharacters(std::string_view text);

/// What the parser builds from a document: the elements' deepest level (the root's is 1), how many nodes it keeps
/// (elements, text that is not blank, comments, declarations and the rest), the most attributes that one element
/// holds, and the attributes of all of them.
struct XmlShape
{
    size_t depth = 0;
    size_t nodes = 0;
    size_t mostAttributes = 0;
    size_t attributes = 0;

    bool operator==(const XmlShape&) const = default;
};

/// The parser recurses once for each level, so a deep document would run off the host's stack; it looks through an
/// element's attributes for a twin before it adds each one, so an element with many costs their number squared; and
/// each node and attribute costs it a hundred bytes and more, also one of three bytes.
struct XmlLimits
{
    size_t depth;
    size_t nodes;
    size_t attributesPerElement;
    size_t attributes;
};

/// The shape that TinyXML gives the document when it parses it, found by stepping through it as TinyXML does, with its
/// own readers for every construct but the element, and without recursion. It stops once a limit is passed, with that
/// figure one beyond the limit. The text ends at its first NUL, as it does for the parser.
XmlShape ShapeAsParsed(const std::string& document, const XmlLimits& limits);

inline bool Exceeds(const XmlShape& shape, const XmlLimits& limits)
{
    return shape.depth > limits.depth || shape.nodes > limits.nodes ||
           shape.mostAttributes > limits.attributesPerElement || shape.attributes > limits.attributes;
}

} // namespace Model
