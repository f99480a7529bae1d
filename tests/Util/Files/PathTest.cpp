/*
 * Checks path handling through tables of input and expected result, fed to one operation at a
 * time. Most of the work is on text alone, so the paths need not exist. The exceptions depend on
 * the process: the working folder completes relative paths and HOME replaces a leading tilde,
 * which is why one test sets and then clears that variable.
 */
#include "Util/Files/Path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Util::Path
{
namespace
{

struct Case
{
    String path;
    String expected;
};

String InWorkingFolder(const String& path)
{
    return String(std::filesystem::current_path().string()) + "/" + path;
}

// Nullness is compared on its own, so that a null result cannot pass for an empty one. In the
// tables, {} stands for null and "" for empty.
void ExpectAll(String (*operation)(const String&), std::initializer_list<Case> cases)
{
    for (const auto& [path, expected] : cases)
    {
        EXPECT_EQ(operation(path), expected) << path;
        EXPECT_EQ(operation(path).IsNull(), expected.IsNull()) << path;
    }
}

TEST(Path, NormalizingTidiesSeparators)
{
    // The result ends in a slash even for a file name, and backslashes become slashes. Doubled
    // slashes collapse inside the path, but a leading pair is kept. A single dot and the tilde
    // stay as they are.
    ExpectAll(Normalize, {{{}, "/"},
                          {"", "/"},
                          {"///", "/"},
                          {"/a//b/", "/a/b/"},
                          {"a\\b\\c.txt", "a/b/c.txt/"},
                          {"//srv//share", "//srv/share/"},
                          {"/////a", "///a/"},
                          {"/a/./b", "/a/./b/"},
                          {"~/x", "~/x/"}});
    ExpectAll(ToNativeFile, {{"/a/b/", "/a/b"}, {"\\a\\b.txt", "/a/b.txt"}, {"/", ""}, {"", ""}});
}

TEST(Path, DotDotRemovesOnlyRealNames)
{
    // Each ".." takes away the nearest real name before it, looking past single dots. What is left
    // over disappears at the root, so "/../a" gives "/a/", but is kept in a relative path, where
    // "a/../../b" gives "../b/". A relative path that cancels out becomes "./", not an empty
    // string.
    ExpectAll(Normalize, {{"/a/b/../c", "/a/c/"},
                          {"a/b/../../c", "c/"},
                          {"/a/b/../..", "/"},
                          {"/a/b/././../c", "/a/c/"},
                          {"/../a", "/a/"},
                          {"/a/../../../b", "/b/"},
                          {"//a/../../b", "//b/"},
                          {"../x", "../x/"},
                          {"../..", "../../"},
                          {"a/../../b", "../b/"},
                          {"a/..", "./"},
                          {"a/./..", "./"},
                          {"./..", "./../"}});
}

TEST(Path, HomeAndWorkingFolderMakeItAbsolute)
{
    setenv("HOME", "/h", true);
    // Only a tilde that stands alone or before a separator means home, so "~x" is an ordinary
    // relative name. A leading backslash already counts as absolute and is left alone.
    ExpectAll(MakeAbsolute, {{"~", "/h/"},
                             {"~/x", "/h/x"},
                             {"~\\x", "/h/x"},
                             {"~x", InWorkingFolder("~x")},
                             {"x/y", InWorkingFolder("x/y")},
                             {"/x", "/x"},
                             {"\\x", "\\x"},
                             {"", ""}});
    // Blanks alone count as no path and give null, but a blank in front of a name belongs to the
    // name.
    ExpectAll(AbsolutePath, {{" \t ", {}}, {" x", InWorkingFolder(" x")}});
    ExpectAll(ToFolderPath, {{"/a", "/a/"}, {"/a/", "/a/"}, {"/a\\", "/a\\"}, {"~", "/h/"}, {"", {}}});
    EXPECT_EQ(AbsolutePath("~/a/", "b"), "/h/a/b");

    unsetenv("HOME");
    // Without HOME the tilde is replaced by nothing, which leaves "/x".
    EXPECT_EQ(MakeAbsolute("~/x"), "/x");
}

TEST(Path, SplitsIntoFolderNameAndExtension)
{
    // A path without a folder part falls back to the working folder. Drive letters get no special
    // standing as absolute paths, so "C:\x" is placed under the working folder too.
    ExpectAll(GetFolder, {{"/a/b.txt", "/a/"},
                          {"/a/b//", "/a/"},
                          {"/a", "/"},
                          {"b.txt", InWorkingFolder("./")},
                          {"/", InWorkingFolder("./")},
                          {"C:\\x", InWorkingFolder("C:\\")},
                          {"C:x", InWorkingFolder("C:/")},
                          {"", {}}});
    ExpectAll(GetFileName, {{"/a\\b.gz", "b.gz"}, {"/a/b/", "b"}, {"C:x", "x"}, {"C:", {}}, {"/", ""}, {{}, {}}});
    ExpectAll(GetBaseName, {{"/a/b.tar.gz", "b.tar"}, {"/a.d/file", "file"}, {"/a/.profile", ""}, {"name.", "name"}});
    // The last dot of the file name decides, and dots in folders do not count. No dot gives an
    // empty extension, while a dot with nothing after it gives null.
    ExpectAll(GetExtension, {{"/a/b.tar.gz", "gz"}, {"/a.d/file", ""}, {"/a/.profile", "profile"}, {"name.", {}}});
}

TEST(Path, SamenessIgnoresSpellingButNotCase)
{
    // Both sides are normalized as text, so "/x/y/.." equals "\x//". A relative path is not
    // completed first and thus differs from its absolute form.
    EXPECT_TRUE(IsSame("/x/y/..", "\\x//"));
    EXPECT_FALSE(IsSame("/p/Lead.xml", "/p/lead.xml"));
    EXPECT_FALSE(IsSame("a", InWorkingFolder("a")));
}

} // namespace
} // namespace Util::Path
