#include "Model/Storage/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Model
{
namespace
{

/// In bytes; 0 if the text does not begin with a valid character: one in its shortest form, neither a surrogate nor
/// beyond U+10FFFF. Presets are megabytes of text, so this checks in place, without decoding.
size_t FirstCharacterSize(std::string_view text)
{
    const auto byte = [text](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;

    // The range of the second byte is what rules out overlong forms, surrogates and values beyond the last.
    struct Form
    {
        unsigned char firstLead, lastLead, lowest, highest;
        size_t size;
    };
    constexpr Form kForms[] = {{0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
                               {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
                               {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
    const auto* pForm = std::ranges::find_if(
        kForms, [lead](const Form& form) { return lead >= form.firstLead && lead <= form.lastLead; });
    if (pForm == std::end(kForms) || text.size() < pForm->size || byte(1) < pForm->lowest || byte(1) > pForm->highest)
        return 0;
    for (size_t index = 2; index < pForm->size; ++index)
    {
        if ((byte(index) & 0xC0) != 0x80)
            return 0;
    }
    return pForm->size;
}

/// Where the first byte from `index` on that is not ASCII lies. Presets are almost all ASCII, so it looks at a word
/// at a time.
size_t SkipAscii(std::string_view text, size_t index)
{
    constexpr uint64_t kHighBits = 0x8080808080808080;
    for (uint64_t word = 0; index + sizeof word <= text.size(); index += sizeof word)
    {
        std::memcpy(&word, text.data() + index, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (index < text.size() && static_cast<unsigned char>(text[index]) < 0x80)
        ++index;
    return index;
}

/// The parser's own tests for white space, names and marks, so that each byte is judged as it judges it (in the same
/// locale, too).
class ParserSteps : private TiXmlBase
{
public:
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

/// Text that the parser keeps only when it is not blank.
class TextNode : public TiXmlText
{
public:
    TextNode() : TiXmlText("") {}
    using TiXmlText::Blank;
};

/// Steps through a document in the order in which TinyXML parses it. Declarations, comments, CDATA, text, unknown
/// "<!...>" and attributes are read by TinyXML's own node readers, which do not recurse; only the elements, where it
/// recurses, are followed here, with a stack of the open ones. Every step that fails for the parser ends the reading
/// here too, since the parser reads nothing after it.
class ShapeReader
{
public:
    explicit ShapeReader(const XmlLimits& limits) : m_limits(limits) {}

    XmlShape Read(const char* p)
    {
        if (!*p)
            return m_shape;
        if (std::string_view(p).starts_with("\xEF\xBB\xBF"))
            m_encoding = TIXML_ENCODING_UTF8;

        p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        while (p && *p)
        {
            const Node node = Identify(p);
            if (node == Node::None)
                break;
            if (node == Node::Declaration)
                p = ReadTopDeclaration(p);
            else
                p = node == Node::Element ? ReadElement(p) : ReadOther(node, p);
            p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        }
        return m_shape;
    }

private:
    enum class Node
    {
        None,
        Declaration,
        Comment,
        CData,
        Unknown,
        Element
    };

    Node Identify(const char* p) const
    {
        p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        if (!p || *p != '<')
            return Node::None;
        if (ParserSteps::StringEqual(p, "<?xml", true, m_encoding))
            return Node::Declaration;
        if (ParserSteps::StringEqual(p, "<!--", false, m_encoding))
            return Node::Comment;
        if (ParserSteps::StringEqual(p, "<![CDATA[", false, m_encoding))
            return Node::CData;
        if (ParserSteps::StringEqual(p, "<!", false, m_encoding))
            return Node::Unknown;
        if (ParserSteps::IsAlpha(static_cast<unsigned char>(p[1]), m_encoding) || p[1] == '_')
            return Node::Element;
        return Node::Unknown;
    }

    /// The first declaration at the top of the document decides how the rest is read; one inside an element does not.
    const char* ReadTopDeclaration(const char* p)
    {
        if (!CountNode())
            return nullptr;
        TiXmlDeclaration declaration;
        p = declaration.Parse(p, nullptr, m_encoding);
        if (m_encoding == TIXML_ENCODING_UNKNOWN)
            m_encoding = EncodingNamed(declaration.Encoding());
        return p;
    }

    /// Any node but an element. The parser keeps each, also one that it fails to read.
    const char* ReadOther(Node node, const char* p)
    {
        if (!CountNode())
            return nullptr;
        switch (node)
        {
        case Node::Declaration:
            return TiXmlDeclaration().Parse(p, nullptr, m_encoding);
        case Node::Comment:
            return TiXmlComment().Parse(p, nullptr, m_encoding);
        case Node::CData:
        {
            TiXmlText text("");
            text.SetCDATA(true);
            return text.Parse(p, nullptr, m_encoding);
        }
        case Node::Unknown:
            return TiXmlUnknown().Parse(p, nullptr, m_encoding);
        case Node::None:
        case Node::Element:
            break;
        }
        return nullptr;
    }

    static TiXmlEncoding EncodingNamed(const char* name)
    {
        const bool utf8 = !*name || ParserSteps::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                          ParserSteps::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN);
        return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
    }

    /// An element with all that it holds. Null where the parser would fail, or once a limit is passed.
    const char* ReadElement(const char* p)
    {
        std::vector<std::string> endTags;
        for (;;)
        {
            // At an element that starts inside the innermost open one.
            if (!Count(endTags.size() + 1))
                return nullptr;
            std::string name;
            bool bHasContent = false;
            p = ReadStartTag(p, name, bHasContent);
            if (!p)
                return nullptr;
            if (bHasContent)
                endTags.push_back("</" + name);
            else if (endTags.empty())
                return p;

            for (bool bAtChild = false; !bAtChild;)
            {
                p = ReadContent(p, bAtChild);
                if (!p)
                    return nullptr;
                if (bAtChild)
                    break;
                p = ReadEndTag(p, endTags.back());
                if (!p)
                    return nullptr;
                endTags.pop_back();
                if (endTags.empty())
                    return p;
            }
        }
    }

    /// False once a limit is passed.
    bool Count(size_t level)
    {
        m_shape.depth = std::max(m_shape.depth, level);
        return CountNode();
    }

    bool CountNode()
    {
        ++m_shape.nodes;
        return !Exceeds(m_shape, m_limits);
    }

    /// Up to the element's content. No content when the tag also ends the element.
    const char* ReadStartTag(const char* p, std::string& name, bool& bHasContent)
    {
        p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        if (!p || *p != '<')
            return nullptr;
        p = ParserSteps::SkipWhiteSpace(p + 1, m_encoding);
        if (!p)
            return nullptr;
        p = ParserSteps::ReadName(p, &name, m_encoding);

        std::vector<std::string> attributes;
        while (p && *p)
        {
            p = ParserSteps::SkipWhiteSpace(p, m_encoding);
            if (!p || !*p)
                return nullptr;
            if (*p == '/')
            {
                bHasContent = false;
                return p[1] == '>' ? p + 2 : nullptr;
            }
            if (*p == '>')
            {
                bHasContent = true;
                return p + 1;
            }

            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, m_encoding);
            if (!p || !*p || std::ranges::find(attributes, attribute.NameTStr()) != attributes.end())
                return nullptr;
            attributes.push_back(attribute.NameTStr());
            m_shape.mostAttributes = std::max(m_shape.mostAttributes, attributes.size());
            ++m_shape.attributes;
            if (Exceeds(m_shape, m_limits))
                return nullptr;
        }
        return nullptr;
    }

    /// Text and the nodes that are not elements, up to the start of a child element or of an end tag.
    const char* ReadContent(const char* p, bool& bAtChild)
    {
        const char* pWithWhiteSpace = p;
        p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        while (p && *p)
        {
            if (*p != '<')
            {
                TextNode text;
                p = text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : pWithWhiteSpace, nullptr, m_encoding);
                if (!text.Blank() && !CountNode())
                    return nullptr;
            }
            else if (ParserSteps::StringEqual(p, "</", false, m_encoding))
            {
                return p;
            }
            else if (const Node node = Identify(p); node == Node::Element)
            {
                bAtChild = true;
                return p;
            }
            else
            {
                p = ReadOther(node, p);
            }
            pWithWhiteSpace = p;
            p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        }
        return nullptr;
    }

    /// The end tag must name the element, and may have white space before its '>'.
    const char* ReadEndTag(const char* p, const std::string& endTag) const
    {
        if (!ParserSteps::StringEqual(p, endTag.c_str(), false, m_encoding))
            return nullptr;
        p = ParserSteps::SkipWhiteSpace(p + endTag.size(), m_encoding);
        return p && *p == '>' ? p + 1 : nullptr;
    }

    XmlLimits m_limits;
    XmlShape m_shape;
    TiXmlEncoding m_encoding = TIXML_ENCODING_UNKNOWN;
};

} // namespace

std::string WithValidCharacters(std::string_view text)
{
    // A broken byte is replaced by one '?', so the text keeps its length and can be mended where it lies.
    std::string valid(text);
    for (size_t index = 0; index < valid.size();)
    {
        index = SkipAscii(valid, index);
        if (index == valid.size())
            break;
        if (const size_t size = FirstCharacterSize(std::string_view(valid).substr(index)); size > 0)
            index += size;
        else
            valid[index++] = '?';
    }
    return valid;
}

XmlShape ShapeAsParsed(const std::string& document, const XmlLimits& limits)
{
    return ShapeReader(limits).Read(document.c_str());
}

} // namespace Model
