/*
 * Runs folder operations on real files inside a sandbox and checks paths, listings, errors and a
 * search by file name. Folder turns a relative name into a path in the sandbox, and
 * MakeSampleFolder fills one with names chosen for their case, leading dot and extension. Listings
 * go into a vector passed in by the caller, and the search adds to a counter that the caller owns,
 * so both carry state from one call to the next.
 */
#include "Util/Files/Dir.h"

#include "Support/Common/Sandbox.h"
#include "Support/Common/Thrown.h"
#include "Util/Files/FileIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace Util
{
namespace
{

using namespace Testing;
using Exception::FileIO;
using Names = std::vector<String>;

Dir Folder(const char* relativePath)
{
    return Dir(String(Sandbox::PathOf(relativePath)));
}

Dir MakeSampleFolder()
{
    for (const std::string name : {"Kick.WAV", "snare.wav", ".hidden.wav", "notes.txt", "Abc", "Loops/deep.wav"})
        WriteFile(Sandbox::PathOf("samples/" + name), "");
    return Folder("samples");
}

TEST(Dir, KnowsItsNameAndParent)
{
    EXPECT_EQ(Dir("/a/b/c").GetPath(), "/a/b/c/");
    EXPECT_EQ(Dir("/a/b/c").GetName(), "c");
    EXPECT_EQ(Dir("/a/b/c").GetParent().GetPath(), "/a/b/");
    EXPECT_EQ(Dir("/a").GetParent().GetPath(), "/");
    // Blank text and a path that climbs back to the top count as root too, with no name and an
    // empty parent.
    for (const Dir& root : {Dir(), Dir("  "), Dir("/"), Dir("/a/..")})
        EXPECT_TRUE(root.IsRoot() && root.GetName().IsNull() && root.GetParent().IsEmpty()) << root.GetPath();
}

TEST(Dir, TheEmptyValueIsNotTheRootFolder)
{
    // The old entry shows that the listing clears the vector even when there is no folder to read.
    Names names{"stale"};
    Dir().GetFolders(names);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(Dir().Exists());
    EXPECT_TRUE(Dir("/").Exists());
}

TEST(Dir, CreatesParentsOnlyWhenAsked)
{
    const Dir deep = Folder("one/two/three");
    const auto error = Thrown<FileIO>([&] { deep.Create(false); });
    // The 2 is ENOENT, as the parents are missing.
    EXPECT_EQ(error.m_strMessage, "mkdir() failed with -1/2");
    EXPECT_TRUE(error.GetDescription().EndsWith("one/two/three/: Write error"));

    deep.Create(true);
    // Creating a folder that is already there is no error, even without leave to create parents.
    deep.Create(false);
    EXPECT_TRUE(deep.Exists());

    WriteFile(Sandbox::PathOf("file"), "");
    EXPECT_FALSE(Folder("file").Exists());
    EXPECT_THROW(Folder("file").Create(true), FileIO);
    EXPECT_THROW(Folder("file/below").Create(true), FileIO);
}

TEST(Dir, RemovesOnlyAnEmptyFolder)
{
    const Dir inner = Folder("outer/inner");
    inner.Create(true);
    EXPECT_EQ(Thrown<FileIO>([&] { inner.GetParent().Remove(); }).m_nKind, FileIO::RemoveError);
    inner.Remove();
    // A second removal finds nothing and passes quietly, unlike that of a folder with contents.
    inner.Remove();
    EXPECT_FALSE(inner.Exists());
}

TEST(Dir, ListsMatchingNamesInByteOrder)
{
    const Dir folder = MakeSampleFolder();
    // The link leads nowhere, and the listings below leave it out.
    ASSERT_EQ(symlink("nowhere", Sandbox::PathOf("samples/dangling").c_str()), 0);
    // Matching ignores case, and a pattern without a star matches the beginning of a name: "S"
    // finds snare.wav but not notes.txt. The parts around a star may overlap, as "ab" and "bc" do
    // in Abc. A question mark is an ordinary character. Byte order puts capitals before small
    // letters.
    const std::pair<const char*, Names> cases[] = {
        {"*.wav", {".hidden.wav", "Kick.WAV", "snare.wav"}},
        {"", {".hidden.wav", "Abc", "Kick.WAV", "notes.txt", "snare.wav"}},
        {"S", {"snare.wav"}},
        {"ab*bc", {"Abc"}},
        {"a?c", {}},
    };
    Names names;
    for (const auto& [pattern, expected] : cases)
    {
        folder.GetFiles(names, pattern);
        EXPECT_EQ(names, expected) << pattern;
    }

    folder.GetFolders(names);
    EXPECT_EQ(names, Names{"Loops"});
    // The first flag keeps what the vector holds and the second lists folders instead of files.
    // Loops is therefore in twice, and the next call sorts Abc in front of both.
    folder.GetFiles(names, "*s", true, true);
    folder.GetFiles(names, "a", true);
    EXPECT_EQ(names, (Names{"Abc", "Loops", "Loops"}));
}

TEST(Dir, SearchCountsItsMissesAndGivesUp)
{
    const String folder = MakeSampleFolder().GetPath();
    unsigned misses = 0;
    EXPECT_EQ(Dir::FindFile("snare.wav", folder, false, misses), folder + "/snare.wav");
    // The counts fit the names that share the extension in any case: .hidden.wav and Kick.WAV come
    // before snare.wav. The name itself must match exactly, so SNARE.WAV adds all three.
    EXPECT_EQ(misses, 2u);
    EXPECT_TRUE(Dir::FindFile("SNARE.WAV", folder, false, misses).IsNull());
    EXPECT_EQ(misses, 5u);
    EXPECT_TRUE(Dir::FindFile("deep.wav", folder, false, misses).IsNull());

    // The outer folder costs three misses, which brings the counter to the limit, and the search
    // still enters Loops. Starting one higher passes the limit and ends it.
    misses = Dir::kMaxSearchMisses - 3;
    EXPECT_EQ(Dir::FindFile("deep.wav", folder, true, misses), folder + "/Loops/deep.wav");
    misses = Dir::kMaxSearchMisses - 2;
    EXPECT_TRUE(Dir::FindFile("deep.wav", folder, true, misses).IsNull());
}

TEST(Dir, SearchEndsAmongCircularLinks)
{
    const Dir folder = MakeSampleFolder();
    // Each link leads back into its own folder, so with two of them the number of paths doubles at
    // every level, and following them all would not end in useful time.
    ASSERT_EQ(symlink(".", Sandbox::PathOf("samples/a").c_str()), 0);
    ASSERT_EQ(symlink(".", Sandbox::PathOf("samples/b").c_str()), 0);
    unsigned misses = 0;
    EXPECT_TRUE(Dir::FindFile("absent.xml", folder, true, misses).IsNull());
}

TEST(Dir, OnlyAnExistingFolderHasFreeSpace)
{
    unsigned long long bytes = 0;
    EXPECT_FALSE(Folder("absent").GetFreeSpace(bytes));
    EXPECT_TRUE(Folder("").GetFreeSpace(bytes));
    EXPECT_GT(bytes, 0u);
}

} // namespace
} // namespace Util
