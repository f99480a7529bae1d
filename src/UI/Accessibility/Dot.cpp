/*
 * Writes elements and their links as Graphviz text, with the address as the name, so that an edge
 * finds its vertices wherever they are written.
 */
#include "UI/Accessibility/Dot.h"

namespace UI::Accessibility::Dot
{

namespace
{

String AddressOf(const Value& element)
{
    const NodePtr* ppNode = std::get_if<NodePtr>(&element);
    // A value that is neither a node nor a view makes std::get throw.
    const uintptr_t address = ppNode ? reinterpret_cast<uintptr_t>(ppNode->get()) : std::get<NativeView>(element);
    return "0x" + String::FromUInt64(address, String::kHexadecimal).ToLower();
}

String Quoted(const String& strText)
{
    return "\"" + strText + "\"";
}

} // namespace

String Vertex(const Value& element, const String& strLabel, const String& strColor)
{
    // Backslashes go first, or those added before the quotes would be doubled. The line break is
    // appended afterwards, so it stays unescaped.
    const String strEscaped = strLabel.Replace("\\", "\\\\").Replace("\"", "\\\"");
    return Quoted(AddressOf(element)) + " [label=" + Quoted(strEscaped + "\\n" + AddressOf(element)) +
           (strColor.IsEmpty() ? "" : " color=" + strColor) + "];\n";
}

String Edge(const Value& from, const Value& to, const String& strStyle)
{
    return Quoted(AddressOf(from)) + " -> " + Quoted(AddressOf(to)) +
           (strStyle.IsEmpty() ? "" : " [" + strStyle + "]") + ";\n";
}

} // namespace UI::Accessibility::Dot
