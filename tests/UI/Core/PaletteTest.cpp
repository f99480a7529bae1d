/*
 * Checks the palette as a set of separate name tables, one per kind of value, in which storing an
 * invalid value deletes the entry.
 */
#include "UI/Core/Palette.h"

#include <gtest/gtest.h>

TEST(Palette, KindsAreSeparateAndNamesCaseSensitive)
{
    UI::Palette palette;
    palette.SetColor("TextColor", 1);
    palette.SetColor("TextColor", 2);
    palette.SetAlpha("FillAlpha", 0);

    EXPECT_EQ(palette.GetColor("TextColor"), checked_uint(2));
    // A stored 0 is a value and differs from a missing entry.
    EXPECT_TRUE(palette.GetAlpha("FillAlpha").IsValid());
    EXPECT_FALSE(palette.HasAlpha("TextColor"));
    EXPECT_FALSE(palette.GetColor("textcolor").IsValid());
}

TEST(Palette, AnInvalidValueRemovesOnlyItsEntry)
{
    UI::Palette palette;
    palette.SetBool("a", false);
    palette.SetInt("a", -1);
    palette.SetInt("b", 2);
    palette.SetInt("b", {});
    // False is likewise an entry; only the invalid value below removes it, and the int of the same
    // name stays.
    EXPECT_TRUE(palette.HasBool("a"));
    palette.SetBool("a", {});

    EXPECT_FALSE(palette.HasBool("a"));
    EXPECT_FALSE(palette.HasInt("b"));
    EXPECT_EQ(palette.GetInt("a").Value(), -1);
}

TEST(Palette, NamesAreAppendedInByteOrder)
{
    UI::Palette palette;
    // The null and the empty string share one entry, so four calls give three names.
    for (const String& name : {String("b"), String("Z"), String(), String("")})
        palette.SetColor(name, 0);
    std::vector<String> names{"kept"};
    palette.GetColorNames(names);
    EXPECT_EQ(names, (std::vector<String>{"kept", "", "Z", "b"}));
}
