#pragma once

#include "Model/Storage/XmlText.h"

#include <string>

namespace Testing
{

/// The shape of the tree that TinyXML builds from the text, as far as it parsed it before any error. It recurses as
/// deeply as the document nests, so give it only documents that are small enough.
Model::XmlShape ParsedShape(const std::string& document);

} // namespace Testing
