#include "DSP/Fractavo/Legacy/PropertyTree.h"

#include "Support/Common/Sandbox.h"
#include "Util/Text/String.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

namespace DSP::Fractavo
{
namespace
{

using namespace std::string_literals;

// Files are put together by hand here, so that the reader and the writer cannot agree on a mistake.

std::string Word(size_t value)
{
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

std::string Real(float value)
{
    return Word(std::bit_cast<uint32_t>(value));
}

std::string Name(std::string name)
{
    name.resize(64);
    return name;
}

std::string Value(const std::string& name, uint32_t type, const std::string& payload)
{
    return Word(72 + payload.size()) + Name(name) + Word(type) + payload;
}

std::string Node(const std::string& name, uint32_t values, uint32_t children, const std::string& body)
{
    return Word(76 + body.size()) + Name(name) + Word(values) + Word(children) + body;
}

std::string File(const std::string& root)
{
    return "VFAX" + Word(2) + Word(0x00010001) + Word(77) + Word(root.size()) + std::string(16, '\0') + root;
}

std::string Sample()
{
    const std::string leaf = Node("Leaf", 1, 0, Value("ints", 5, Word(2) + Word(7) + Word(0xFFFFFFFF)));
    const std::string branch = Node("Branch", 1, 1, Value("floats", 4, Word(1) + Real(0.25f)) + leaf);
    return File(Node("Root", 3, 1,
                     Value("int", 1, Word(5)) + Value("float", 2, Real(1.5f)) + Value("text", 3, "abc\0"s) + branch));
}

String Path()
{
    return String(Testing::Sandbox::PathOf("tree"));
}

bool Read(PropertyTree& tree, const std::string& bytes)
{
    Testing::WriteFile(Path().GetCString(), bytes);
    return tree.ReadFile(Path());
}

std::string Written(PropertyTree& tree)
{
    EXPECT_TRUE(tree.WriteFile(Path(), 77));
    return Testing::ReadFile(Path().GetCString());
}

TEST(PropertyTree, WritesEveryTypeInTheOrderOfMaking)
{
    PropertyTree tree;
    tree.SetString("int", "keeps its place when it changes type");
    tree.SetFloat("float", 1.5f);
    tree.GetOrCreateString("text", "abc");
    tree.SetInt("int", 5);
    PropertyTree& branch = tree.GetOrCreateChild("Branch");
    branch.GetOrCreateFloatArray("floats", std::array{0.25f});
    branch.GetOrCreateChild("Leaf").GetOrCreateIntArray("ints", std::array{7, -1});

    EXPECT_EQ(Written(tree), Sample());
    EXPECT_FALSE(tree.WriteFile(Path() + "/no folder/tree", 0));
}

TEST(PropertyTree, ReadingMergesIntoWhatIsThere)
{
    PropertyTree tree;
    ASSERT_TRUE(Read(tree, Sample()));
    EXPECT_EQ(tree.GetHeader().tag, 77u);
    tree.SetFloat("int", 9.0f);
    ASSERT_TRUE(Read(tree, Sample()));
    EXPECT_EQ(Written(tree), Sample());

    // A child named like the root is its parent, and an unknown type is passed over.
    ASSERT_TRUE(
        Read(tree, File(Node("Root", 0, 1, Node("Root", 2, 0, Value("odd", 9, "xyz") + Value("new", 1, Word(3)))))));
    EXPECT_EQ(tree.FindChild("Root"), nullptr);
    EXPECT_EQ(tree.FindValue("odd"), nullptr);
    EXPECT_EQ(tree.GetOrCreateInt("new", 0).intValue, 3);
    EXPECT_EQ(tree.GetOrCreateInt("int", 0).intValue, 5);

    tree.ClearValues();
    EXPECT_EQ(Written(tree), File(Node("Root", 0, 1, Node("Branch", 0, 1, Node("Leaf", 0, 0, "")))));
}

TEST(PropertyTree, LookupsAreExactAndBounded)
{
    PropertyTree tree;
    const PropertyTreeValue& ints = tree.SetIntArray("a", std::array{4, 5});
    EXPECT_EQ(tree.FindValue("A"), nullptr);
    EXPECT_EQ((std::array{ints.GetIntItem(-1), ints.GetIntItem(1), ints.GetIntItem(2)}), (std::array{0, 5, 0}));
    EXPECT_EQ(ints.GetFloatItem(0), 0.0f);

    tree.SetFloat("f", 2.0f);
    EXPECT_EQ(tree.GetOrCreateInt("f", 8).type, PropertyTreeValue::Type::Float);
    EXPECT_EQ(tree.GetOrCreateInt("f", 8).intValue, 0);

    ASSERT_TRUE(Read(tree, File(Node(std::string(64, 'n'), 0, 0, ""))));
    const PropertyTree* pLongNamed = tree.FindChild(std::string(100, 'n'));
    ASSERT_NE(pLongNamed, nullptr);
    EXPECT_EQ(pLongNamed->GetName(), std::string(63, 'n'));
    EXPECT_EQ(pLongNamed->GetParent(), &tree);
}

TEST(PropertyTree, DamagedFilesAreRefusedAndChangeNothing)
{
    const auto holding = [](const std::string& value) { return File(Node("Root", 1, 0, value)); };
    const std::string sample = Sample();
    std::string deep, manyValues, manyChildren;
    for (int i = 0; i < 2000; ++i)
    {
        deep += Node("Root", 0, 1, "");
        manyValues += Value(std::to_string(i), 1, Word(0));
        manyChildren += Node(std::to_string(i), 0, 0, "");
    }
    std::vector<std::string> files = {
        "XAFV" + sample.substr(4),
        File(Node("Root", 0xFFFFFFFF, 0, "")),
        File(Node("Root", 0, 0xFFFFFFFF, "")),
        File(deep + Node("Leaf", 0, 0, "")),
        File(Node("Root", 2000, 0, manyValues)),
        File(Node("Root", 0, 2000, manyChildren)),
        holding(Value("floats", 4, Word(0x40000000))),
        holding(Value("ints", 5, Word(0xFFFFFFFF))),
        holding(Value("unended", 3, "abc")),
        holding(Word(71) + Name("short") + Word(3) + "abc\0"s),
        holding(Word(0xFFFFFFFF) + Name("long") + Word(3) + "abc\0"s),
        holding(Word(80) + Name("unknown") + Word(9) + "abc"),
    };
    for (size_t length = 0; length < sample.size(); ++length)
        files.push_back(sample.substr(0, length));

    PropertyTree tree;
    EXPECT_FALSE(tree.ReadFile(Path()));
    EXPECT_FALSE(tree.ReadFile(String(Testing::Sandbox::Home())));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_FALSE(Read(tree, files[i])) << i;

    Testing::WriteFile(Path().GetCString(), sample);
    std::filesystem::resize_file(Path().GetCString(), PropertyTree::kMaxFileSize + 1);
    EXPECT_FALSE(tree.ReadFile(Path()));
    EXPECT_EQ(Written(tree), File(Node("Root", 0, 0, "")));
}

} // namespace
} // namespace DSP::Fractavo
