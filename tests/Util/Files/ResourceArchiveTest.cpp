/*
 * Feeds hand-made and packed archives to the loader and checks lookup, refusal of damaged input
 * and the writer's output. Loading goes through a file at the place inside the bundle where the
 * archive is expected, with the sandbox home acting as the bundle. The same byte string serves as
 * the loader's input and as the writer's expected output, which ties the two to one format.
 */
#include "Util/Files/ResourceArchive.h"

#include "ArchiveWriter.h"
#include "Support/Common/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace Testing;
using namespace std::string_view_literals;

// Each index entry is a name with its terminator, a 4-byte offset and a 4-byte size, low byte
// first; an empty name ends the index. The entries take 10 and 12 bytes and the end mark 1, so
// data starts at 23 (0x17), and the second block at 23 + 3 = 26 (0x1A).
constexpr auto kTwoEntries = "a\0\x17\0\0\0\3\0\0\0"
                             "b/c\0\x1A\0\0\0\2\0\0\0"
                             "\0onetw"sv;

std::string ArchivePath()
{
    return Sandbox::PathOf(ResourceArchive::kPathInBundle);
}

Util::Dir Bundle()
{
    return Util::Dir(String(Sandbox::Home()));
}

bool Load(ResourceArchive& archive, std::string_view bytes)
{
    WriteFile(ArchivePath(), bytes);
    return archive.Load(Bundle());
}

std::string TextOf(std::span<const unsigned char> bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(ResourceArchive, FindsEntriesByExactNameInTheFirstArchiveLoaded)
{
    ResourceArchive archive;
    EXPECT_FALSE(archive.Load(Bundle()));
    ASSERT_TRUE(Load(archive, kTwoEntries));
    // Once an archive is loaded, a further load reports success and keeps the first, so the
    // damaged file does no harm.
    EXPECT_TRUE(Load(archive, "damaged"));

    EXPECT_EQ(TextOf(archive.Find("a")), "one");
    EXPECT_EQ(TextOf(archive.Find("b/c")), "tw");
    for (const char* absent : {"A", "b", ""})
        EXPECT_EQ(archive.Find(absent).data(), nullptr) << absent;
}

TEST(ResourceArchive, TheLaterOfTwoNamesakesWins)
{
    ResourceArchive archive;
    // Both entries have offset 0 and differ only in size, 1 and 2, so the size tells which one was
    // found.
    ASSERT_TRUE(Load(archive, "x\0\0\0\0\0\1\0\0\0x\0\0\0\0\0\2\0\0\0\0"sv));
    EXPECT_EQ(archive.Find("x").size(), 2u);
}

TEST(ResourceArchive, ADamagedArchiveLoadsNothing)
{
    ResourceArchive archive;
    // Cuts the archive at each length from 0 to 27. From 23 on the index is complete and only data
    // is missing, so the entries' ranges must be checked as well.
    for (std::size_t size = 0; size < kTwoEntries.size(); ++size)
        EXPECT_FALSE(Load(archive, kTwoEntries.substr(0, size))) << size;
    // 0xFFFFFFFF + 2 gives 1 in 32 bits, which would seem to lie within these 11 bytes.
    EXPECT_FALSE(Load(archive, "a\0\xFF\xFF\xFF\xFF\2\0\0\0\0"sv)) << "offset plus size wraps in 32 bits";
    EXPECT_FALSE(Load(archive, "a\0\0\0\0\0\1\0\0\0"sv)) << "the index never ends";
    EXPECT_EQ(archive.Find("a").data(), nullptr);

    // A lone end mark is a valid archive without entries.
    EXPECT_TRUE(Load(archive, "\0"sv));
    EXPECT_EQ(archive.Find("a").data(), nullptr);
}

TEST(ResourceArchive, AnOversizedArchiveIsRefused)
{
    WriteFile(ArchivePath(), "");
    // Growing an existing file sets its size without the test having to write that much data.
    std::filesystem::resize_file(ArchivePath(), ResourceArchive::kMaxFileSize + 1);
    EXPECT_FALSE(ResourceArchive().Load(Bundle()));
}

TEST(ArchiveWriter, WritesEntriesInNameOrder)
{
    ArchiveWriter writer;
    writer.Add("b/c", "tw");
    writer.Add("a", "one");
    // The refused duplicate must not disturb the entry already added, as the packed result shows.
    EXPECT_THROW(writer.Add("a", "again"), std::invalid_argument);
    EXPECT_EQ(writer.Pack(), kTwoEntries);
}

TEST(ArchiveWriter, PacksFoldersUnderTheirPrefixes)
{
    WriteFile(Sandbox::PathOf("in/b"), "");
    WriteFile(Sandbox::PathOf("in/sub/a"), "x\0y"sv);
    ArchiveWriter writer;
    writer.AddFolder("", Sandbox::PathOf("in"));
    writer.AddFolder("UI/", Sandbox::PathOf("in/sub/"));
    // A prefix without a slash gets one, giving "Z/a", while an empty prefix adds none.
    writer.AddFolder("Z", Sandbox::PathOf("in/sub"));
    EXPECT_ANY_THROW(writer.AddFolder("", Sandbox::PathOf("absent")));

    ResourceArchive archive;
    ASSERT_TRUE(Load(archive, writer.Pack()));
    // The old element must vanish, since the list is replaced and not appended to.
    std::vector<String> names{"stale"};
    archive.GetNames(names);
    EXPECT_EQ(names, (std::vector<String>{"UI/a", "Z/a", "b", "sub/a"}));
    EXPECT_EQ(TextOf(archive.Find("UI/a")), "x\0y"sv);
}

} // namespace
