/*
 * Checks that ShapeAsParsed reports the same depth, nodes and attributes for an XML text as the
 * tree that the parser builds from it, malformed texts included, and that it stops counting just
 * past a limit. WithValidCharacters, tested first, prepares the texts for that comparison.
 */
#include "Model/Storage/PresetDocument.h"
#include "Support/Model/ParsedShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace Model
{

// GoogleTest finds this function through the namespace of its argument, so it has to stay in Model
// itself, outside the unnamed namespace.
void PrintTo(const XmlShape& shape, std::ostream* pOut)
{
    *pOut << "depth " << shape.depth << ", " << shape.nodes << " nodes, at most " << shape.mostAttributes
          << " attributes an element, " << shape.attributes << " in all";
}

namespace
{

constexpr XmlLimits kUnlimited{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};

// An empty closing text gives a plain row: unclosed elements for an opening tag, or siblings for
// one that closes itself.
std::string Nested(const std::string& opening, const std::string& closing, int levels)
{
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += opening;
    for (int level = 0; level < levels; ++level)
        text += closing;
    return text;
}

TEST(XmlText, KeepsEveryValidCharacterAndMarksEachBrokenByte)
{
    // Each broken byte becomes one question mark, so the length never changes. Broken are overlong
    // forms such as C0 80, the surrogate ED A0 80, F4 90 80 80 beyond the last code point, and
    // sequences cut short. In the cut one the quotation mark that follows must survive, or the
    // markup would change.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xF4\x8F\xBF\xBF",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xF4\x8F\xBF\xBF"},
        {"\xC0\x80|\xE0\x9F\xBF|\xF0\x8F\xBF\xBF", "??|???|????"},
        {"\xED\xA0\x80|\xF4\x90\x80\x80|\xF8", "???|????|?"},
        {"\xE2\x82\"/>|\xC3", "??\"/>|?"},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(WithValidCharacters(text), valid) << text;
}

// Every construct that the parser reads in its own way, and every way it has of failing, which ends its reading.
TEST(XmlShape, IsWhatTheParserBuilds)
{
    // Placed behind an odd construct, these three nested elements show whether reading went on
    // past it.
    const std::string three = Nested("<a>", "</a>", 3);
    const std::string cases[] = {
        "",
        "   ",
        "text before <a/>",
        three,
        "<?xml version=\"><!--\" ?>" + three,
        "<?xml version=\"1.0\" encoding=\"><!--\" ?>" + three,
        "<?xml version='1.0' standalone='yes'?><r>" + three + "</r>",
        "<?XML version=\"1.0\"?><r/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><\xEF\xBB\xBF"
        "a></a></r>",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><r><\xEF\xBB\xBF"
        "a></a></r>",
        "<?pi a=\">\" ?>" + three,
        "<!-- <a> -->" + three + "<!-- unended <a>",
        "<r><![CDATA[ <a><a> ]]>" + three + "</r>",
        "<r><![CDATA[ <a> ]]</r>" + three,
        "<!DOCTYPE r [ <!ENTITY e \"<a>\"> ]><r>" + three + "</r>",
        "<!x>" + three + "<!y \"<a>\">" + three,
        "<r b='/>' c=\"'>\" d=e>" + three + "</r>",
        "<r b=x\"y>" + three + "</r>",
        "<r b='1' b='2'>" + three + "</r>",
        "<r b='1'c='2'/><s/><t/>",
        "<r b='1' / >" + three,
        "< a>" + three,
        "<1>" + three,
        "<_a><\xC3\xA9><\xC3\xA9></\xC3\xA9></\xC3\xA9></_a>",
        "<r>&#x3c;a&gt; &#60;a> &#xZZ;" + three + "</r>",
        "<r>" + three + "</r ><s>" + three + "</s\t>",
        "<r><a></b></a></r>" + three,
        "<r><a></a ></r>" + three,
        "<r><?xml version=\"1.0\"?>" + three + "</r>",
        "<r/><?xml version=\"1.0\" encoding=\"UTF-8\"?><s \xEF\xBB\xBF/>",
        "<r><?xml version=\"1.0\" encoding=\"UTF-8\"?><s \xEF\xBB\xBF/><t/></r>",
        "<r>" + three + std::string(1, '\0') + three + "</r>",
        "<r>" + Nested("<a>", "", 3),
        "<r x='" + three,
        "<r/><r/>" + three,
    };
    for (const std::string& text : cases)
    {
        // Both sides get the same cleaned text, so broken bytes cannot cause a difference.
        const std::string valid = WithValidCharacters(text);
        EXPECT_EQ(ShapeAsParsed(valid, kUnlimited), Testing::ParsedShape(valid)) << text;
    }
}

TEST(XmlShape, StopsOncePastALimit)
{
    constexpr XmlLimits kLimits{.depth = 4, .nodes = 10, .attributesPerElement = 2, .attributes = 5};
    // Counting ends one past the limit: a hundred levels give depth 5, a hundred siblings give 11
    // nodes with their parent, and four attributes on an element are counted up to 3. In the last
    // case no element has too many, but 2 + 2 + 2 exceeds the total of 5.
    const std::pair<std::string, XmlShape> cases[] = {
        {Nested("<a>", "</a>", 4), {.depth = 4, .nodes = 4, .mostAttributes = 0}},
        {Nested("<a>", "</a>", 100), {.depth = 5, .nodes = 5, .mostAttributes = 0}},
        {"<r>" + Nested("<a/>", "", 100) + "</r>", {.depth = 2, .nodes = 11, .mostAttributes = 0}},
        {"<r>" + Nested("<!>x", "", 100) + "</r>", {.depth = 1, .nodes = 11, .mostAttributes = 0}},
        {"<?xml version='1.0'?><r> \n <a/>" + Nested("<!-- -->", "", 100) + "</r>",
         {.depth = 2, .nodes = 11, .mostAttributes = 0}},
        {"<r a='' b='' c='' d=''/>", {.depth = 1, .nodes = 1, .mostAttributes = 3, .attributes = 3}},
        {"<r a='' b=''><s a='' b=''/><s a='' b=''/></r>",
         {.depth = 2, .nodes = 3, .mostAttributes = 2, .attributes = 6}},
    };
    for (const auto& [text, shape] : cases)
    {
        EXPECT_EQ(ShapeAsParsed(text, kLimits), shape) << text.substr(0, 40);
        // The first case reaches the depth limit of 4 exactly, which is still allowed. The others
        // go past one.
        EXPECT_EQ(Exceeds(shape, kLimits), shape != cases[0].second) << text.substr(0, 40);
    }
}

} // namespace
} // namespace Model
