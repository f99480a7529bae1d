/*
 * Pins down the String class: null against empty, shared bytes, comparison, editing, searching and
 * splitting. Tables run many small calls and name the failing row. Since equality ignores the
 * difference between null and empty and stops at a NUL, the editing and splitting tests compare
 * through Exact, which shows both.
 */
#include "Util/Text/String.h"

#include "Support/Common/HeapCallCounter.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace
{

constexpr auto kAnyCase = String::Case::Insensitive;

/// Tells null from empty, and shows what lies behind a NUL.
std::string Exact(const String& text)
{
    return text.IsNull() ? "(null)" : std::string(text.View());
}

// Brackets each piece, so that an empty piece "[]" differs from no piece at all.
std::string Exact(const std::vector<String>& pieces)
{
    std::string text;
    for (const String& piece : pieces)
        text += '[' + Exact(piece) + ']';
    return text;
}

// Works on its own copy, since Truncate changes the string in place.
String Truncated(String text, unsigned length)
{
    text.Truncate(length);
    return text;
}

TEST(String, NullIsDistinctFromEmptyButEqualToIt)
{
    const char* const noText = nullptr;
    EXPECT_TRUE(String(noText).IsNull());
    EXPECT_FALSE(String("").IsNull());
    EXPECT_EQ(String(), String(""));
    EXPECT_TRUE((String() + "").IsNull());
    EXPECT_TRUE(String() == "" && String() <= "");
    // A null pointer is not a null string: these comparisons with it are false, even for a null
    // string.
    EXPECT_FALSE(String() == noText || String() < noText || String() <= noText);
}

TEST(String, CopiesShareTheirBytesUntilOneChanges)
{
    const String original = "ab";
    const Testing::HeapCallCounter heap;
    // Adding to a null string takes over the other's bytes, so neither this nor a plain copy needs
    // the heap.
    String appended = String() + original;
    String written = original;
    EXPECT_EQ(heap.Count(), 0u);

    // The source is also the target, so its bytes must stay readable while the result is built.
    appended += appended;
    // Makes the bytes the string's own before the write and lengthens it to reach index 4, with
    // zeros in the gap.
    written.Detach(4) = 'x';
    EXPECT_EQ(original, "ab");
    EXPECT_EQ(appended, "abab");
    EXPECT_EQ(Exact(written), "ab\0\0x"s);
}

TEST(String, ComparesUnsignedBytesUpToTheFirstNul)
{
    EXPECT_LT(String("B"), String("a"));
    // "é" begins with byte 0xC3, which would sort before 'z' if bytes were compared as signed.
    EXPECT_LT(String("z"), "é");
    EXPECT_EQ(String("a\0b"s), String("a\0c"s));
    // Building from a pointer and a length stops at the NUL, whereas Append stores one.
    EXPECT_EQ(Exact(String("a\0bc", 10)), "a");
    EXPECT_EQ(Exact(String("a").Append('\0')), "a\0"s);
}

TEST(String, EditsGiveTheRightTextAndTheRightKindOfNothing)
{
    const String abc = "abc";
    // Left(0) is empty, but Mid at the end is null. Lengths are in bytes: cutting "a€" to 3 splits
    // the character, and its two remaining bytes become zeros. Remove with 0xFFFFFFFF must not
    // overflow when added to the position. Replace goes from left to right, so "aaa" gives "ba",
    // and case changes touch ASCII letters only.
    const std::pair<String, std::string> cases[] = {
        {abc.Left(0), ""},
        {abc.Left(2), "ab"},
        {abc.Mid(3), "(null)"},
        {abc.Mid(1, 10), "bc"},
        {abc.Right(2), "bc"},
        {String().Right(2), "(null)"},
        {String(abc).Insert(1, "x"), "axbc"},
        {String(abc).Insert(10, "x"), "abcx"},
        {String(abc).Remove(1), "a"},
        {String(abc).Remove(0), ""},
        {String(abc).Remove(1, 1), "ac"},
        {String(abc).Remove(1, 0), "abc"},
        {String(abc).Remove(1, 0xFFFFFFFF), "a"},
        {Truncated("éA", 2), "é"},
        {Truncated("a€", 3), "a\0\0"s},
        {String("a.b.c").Replace(".", "::"), "a::b::c"},
        {String("aaa").Replace("aa", "b"), "ba"},
        {String("xx").Replace("x", ""), "(null)"},
        {abc.Replace("", "x"), "abc"},
        {String().Replace('a', 'b'), ""},
        {String("ÀZ").ToLower(), "Àz"},
        {String("àz").ToUpper(), "àZ"},
        {String(" \t a à \n").Trimmed(), "a à"},
        {String(" a \t\n à").Simplified(), "a à"},
        {String("   ").Simplified(), ""},
        {String::Join(",", {"a", "", "b"}), "a,,b"},
        {String::Join(",", {}), "(null)"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Exact(row.first), row.second) << "row " << &row - cases;
}

TEST(String, FindsFromAStartingPosition)
{
    const String abab = "abAb";
    // An empty checked_uint means not found. A start at the length, 4, finds nothing in either
    // direction, and FindLast from 2 looks backwards to 1. The search for "z" starts beyond a NUL,
    // where the text has already ended.
    const std::pair<checked_uint, checked_uint> cases[] = {
        {abab.Find('b', 2), 3},
        {abab.Find('b', 4), {}},
        {abab.Find('B', 0, kAnyCase), 1},
        {abab.Find("ab", 1), {}},
        {abab.Find("aB", 1, kAnyCase), 2},
        {abab.Find("", 3), 3},
        {String("a\0bcdefghijklmnopqrstuvwxyz"s).Find("z", 20, kAnyCase), {}},
        {abab.FindLast('a'), 0},
        {abab.FindLast('a', {}, kAnyCase), 2},
        {abab.FindLast('b', 2), 1},
        {abab.FindLast('b', 4), {}},
        {String().FindLast('b'), {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.first, row.second) << "row " << &row - cases;

    EXPECT_TRUE(abab.StartsWith("ABA", kAnyCase) && abab.StartsWith("") && abab.EndsWith("Ab"));
    // The last ending is longer than the text, so the lengths must be compared before they are
    // subtracted.
    EXPECT_FALSE(abab.StartsWith("ABA") || abab.EndsWith("xabAb"));
}

TEST(String, SplitsIntoOnePieceMoreThanSeparators)
{
    // Four separators give five pieces; the one after the last separator is null, the others
    // without text are empty.
    EXPECT_EQ(Exact(String::SplitAtChar(',', ",a,,b,")), "[][a][][b][(null)]");
    EXPECT_EQ(Exact(String::SplitAtChar(',', "")), "");

    std::vector<String> pieces{"a,b"};
    // The string being split is an element of the output list, so its text must survive the list
    // being replaced.
    pieces[0].Split(',', pieces);
    EXPECT_EQ(Exact(pieces), "[a][b]");
    // Splitting a null string gives one null piece, while SplitAtChar on "" gives none.
    String().Split(',', pieces);
    EXPECT_EQ(Exact(pieces), "[(null)]");
}

} // namespace
