/*
 * Parses a document with TinyXML and measures the tree it yields: how many nodes and attributes it
 * has, how deep its elements nest, and the most attributes on one element. The walk keeps its own
 * stack of elements still to visit, so it does not recurse itself, however deep the tree is.
 */
#include "Support/Model/ParsedShape.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Testing
{

Model::XmlShape ParsedShape(const std::string& document)
{
    TiXmlDocument parsed;
    parsed.Parse(document.c_str());

    // The parser keeps every node that it started, also when it then failed, so the tree shows how deep it went.
    Model::XmlShape shape;
    std::vector<std::pair<const TiXmlNode*, size_t>> pending = {{&parsed, 0}};
    while (!pending.empty())
    {
        const auto [pNode, level] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* pChild = pNode->FirstChild(); pChild; pChild = pChild->NextSibling())
        {
            // Text and comments count as nodes too but add no depth. An element that holds an
            // element that holds text gives 3 nodes and a depth of 2.
            ++shape.nodes;
            const TiXmlElement* pElement = pChild->ToElement();
            if (!pElement)
                continue;
            size_t attributes = 0;
            for (const TiXmlAttribute* pAttribute = pElement->FirstAttribute(); pAttribute;
                 pAttribute = pAttribute->Next())
                ++attributes;
            shape.depth = std::max(shape.depth, level + 1);
            shape.mostAttributes = std::max(shape.mostAttributes, attributes);
            shape.attributes += attributes;
            pending.emplace_back(pElement, level + 1);
        }
    }
    return shape;
}

} // namespace Testing
