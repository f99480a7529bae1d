#pragma once

#include "UI/Accessibility/Vocabulary.h"

/// Lines of a Graphviz document. An element is a node or a frame's view, and is known by its address.
namespace UI::Accessibility::Dot
{

String Vertex(const Value& element, const String& strLabel, const String& strColor = String());
String Edge(const Value& from, const Value& to, const String& strStyle = String());

} // namespace UI::Accessibility::Dot
