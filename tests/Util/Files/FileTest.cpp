/*
 * Runs file operations against the real file system: open modes, transfers, queries, removal,
 * renaming, atomic replacement and the trash. Most tests create their input in the sandbox with
 * the helpers below, provoke a result and then look at the disk as well as at the exception. Full
 * devices, size limits, pipes and dead processes stand in for conditions that are hard to meet
 * otherwise.
 */
#include "Util/Files/File.h"

#include "Support/Common/Sandbox.h"
#include "Support/Common/ScopedFileSizeLimit.h"
#include "Support/Common/Thrown.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Util
{
namespace
{

namespace fs = std::filesystem;
using namespace Testing;
using Exception::FileIO;

String Place(const char* name)
{
    return String(Sandbox::PathOf(name));
}

// Returns the path of the file it has just written, so that a call can serve directly as an
// argument. Callers pass names such as "folder/real" without creating the folder first.
String Make(const char* name, std::string_view contents)
{
    WriteFile(Sandbox::PathOf(name), contents);
    return Place(name);
}

std::string Contents(const String& path)
{
    return ReadFile(path.GetCString());
}

// Counts direct children only, names with a leading dot included, so a forgotten temporary file
// changes the result.
std::ptrdiff_t CountEntries(const String& folder)
{
    return std::distance(fs::directory_iterator(folder.GetCString()), {});
}

TEST(File, FlagsDecideWhatAWriteKeeps)
{
    // Each case starts from "abc" and writes one X. Reading combined with writing keeps the
    // contents and overwrites the first byte, giving "Xbc", unless truncation is asked for. Append
    // keeps "abc" when joined with OpenRead, but not when joined with OpenReadWrite.
    const std::pair<unsigned, const char*> cases[] = {
        {File::OpenWrite, "X"},
        {File::OpenWrite | File::OpenText, "X"},
        {File::OpenAppend, "abcX"},
        {File::OpenRead | File::OpenWrite, "Xbc"},
        {File::OpenRead | File::OpenWrite | File::OpenTruncate, "X"},
        {File::OpenRead | File::OpenAppend, "abcX"},
        {File::OpenReadWrite | File::OpenAppend, "X"},
        {File::OpenReadWrite | File::OpenRead, "Xbc"},
    };
    for (const auto& [flags, expected] : cases)
    {
        // The file is made anew in each round, because the previous round has changed it.
        File file(Make("f", "abc"));
        file.Open(flags);
        file.Write("X", 1);
        file.Close();
        EXPECT_EQ(Contents(file.GetPath()), expected) << flags;
    }
}

TEST(File, AFailureNamesTheFileTheCauseAndTheSource)
{
    File file(Place("absent"));
    const auto error = Thrown<FileIO>([&] { file.Open(File::OpenRead); });
    EXPECT_EQ(error.m_nSystemError, unsigned{ENOENT});
    // The description is built in layers: the general part with the message and the place of the
    // throw in File.cpp, then the file part with the path and the kind of error.
    EXPECT_TRUE(error.GetDescription().StartsWith("Base:\n\tError opening file\n"));
    EXPECT_TRUE(error.GetDescription().Find("File.cpp (").IsValid());
    EXPECT_TRUE(error.GetDescription().EndsWith("\nFileIO:\n" + Place("absent") + ": Open error"));
    EXPECT_EQ(FileIO("", "", 9, 0).GetKindName(), " Unknown error");
}

TEST(File, ReadingWholeTakesOnlyARegularFileWithinTheLimit)
{
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. An empty
    // file is a valid result, not an error.
    EXPECT_EQ(File::ReadAll(Make("f", "0123456789"), 10),
              std::vector<unsigned char>({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    EXPECT_TRUE(File::ReadAll(Make("empty", "")).empty());
    EXPECT_EQ(Thrown<FileIO>([&] { File::ReadAll(Place("f"), 9); }).m_strMessage, "File is larger than 9 bytes");

    // A pipe that nobody writes would block a reader that opened it as a file for ever.
    ASSERT_EQ(mkfifo(Place("pipe").GetCString(), 0600), 0);
    fs::create_directory(Place("folder").GetCString());
    for (const char* name : {"pipe", "folder"})
        EXPECT_EQ(Thrown<FileIO>([&] { File::ReadAll(Place(name)); }).m_strMessage, "Not a regular file") << name;
    // A missing file keeps its system error instead of being reported as something that is not
    // regular.
    EXPECT_EQ(Thrown<FileIO>([&] { File::ReadAll(Place("absent")); }).m_nSystemError, unsigned{ENOENT});
}

TEST(File, ShortAndClosedTransfersThrow)
{
    File file(Make("f", "0123456789"));
    // One byte more than the file holds, and zeroed, so that whatever is read ends in a terminator
    // and can be compared as a string.
    char bytes[11] = {};
    // A transfer of zero bytes succeeds even on a file that was never opened.
    file.Read(bytes, 0);
    EXPECT_EQ(Thrown<FileIO>([&] { file.Read(bytes, 1); }).m_strMessage, "Attempt to read 1 bytes when not open");
    EXPECT_EQ(Thrown<FileIO>([&] { file.Write(bytes, 1); }).m_strMessage, "Attempt to write 1 bytes when not open");
    EXPECT_EQ(Thrown<FileIO>([&] { file.Seek(5); }).m_strMessage, "Attempt to seek to 5 when not open");

    file.Open(File::OpenRead);
    // From offset 6 only 4 of the 10 bytes are left. The read throws, yet those 4 have already
    // been delivered to the buffer.
    file.Seek(6);
    EXPECT_EQ(Thrown<FileIO>([&] { file.Read(bytes, 10); }).m_strMessage,
              "Attempt to read 10 bytes, only read 4 bytes");
    EXPECT_STREQ(bytes, "6789");
    EXPECT_TRUE(file.IsEOF());
    EXPECT_EQ(Thrown<FileIO>([&] { file.Write(bytes, 3); }).m_strMessage,
              "Attempt to write 3 bytes, only wrote 0 bytes");
}

TEST(File, BufferedBytesThatDoNotFitAreReported)
{
    // The single byte fits in the buffer, so Write succeeds and the full device shows only when
    // the buffer is emptied. Both ways of emptying it must report this, or a caller would take
    // lost data for saved.
    for (const auto finish : {&File::Close, &File::Flush})
    {
        File file("/dev/full");
        file.Open(File::OpenWrite);
        file.Write("X", 1);
        EXPECT_EQ(Thrown<FileIO>([&] { (file.*finish)(); }).m_nSystemError, unsigned{ENOSPC});
    }
}

TEST(File, QueriesAnswerWithoutThrowing)
{
    File file(Make("f", "0123456789"));
    // The size can be had from the path alone, whereas position and remainder need an open file.
    // Without either, the answer is an invalid value and not an exception.
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_FALSE(file.Tell().IsValid() || file.GetRemaining().IsValid() || File().GetSize().IsValid());

    file.Open(File::OpenRead);
    // The open handle moves along, so the new object can seek at once without opening the file
    // again.
    File moved = std::move(file);
    moved.Seek(3);
    EXPECT_EQ(moved.GetRemaining(), 7u);
    // The offset is larger than 32 bits can hold and lies far past the end, which is allowed. The
    // remainder then stops at 0 instead of wrapping round from 10 - 5,000,000,000.
    moved.Seek(5'000'000'000);
    EXPECT_EQ(moved.Tell(), 5'000'000'000u);
    EXPECT_EQ(moved.GetRemaining(), 0u);

    File::Times times;
    moved.GetTime(times);
    EXPECT_NEAR(times.m_nModified, static_cast<std::int32_t>(std::time(nullptr)), 60);
}

TEST(File, RemovingAMissingFileFailsOnlyOnRequest)
{
    File file(Make("f", ""));
    file.Open(File::OpenRead);
    // Removal also works on a file that is still open, and leaves the object closed.
    file.Remove(true);
    EXPECT_FALSE(file.IsOpen() || file.Exists());
    file.Remove(false);
    EXPECT_EQ(Thrown<FileIO>([&] { file.Remove(true); }).m_nKind, FileIO::RemoveError);
}

TEST(File, RenamingReplacesTheTargetButNeverLosesTheOnlyCopy)
{
    File::Rename(Make("a", "new"), Make("b", "old"));
    EXPECT_FALSE(File(Place("a")).Exists());
    // Both spellings name the same file. Clearing the target before the move would delete the only
    // copy, so "new" has to survive this.
    File::Rename(Place("b"), Place("./b"));
    // The target's folder does not exist. The error names the source, which must still be in place
    // afterwards.
    EXPECT_EQ(Thrown<FileIO>([] { File::Rename(Place("b"), Place("absent/b")); }).m_strFile, Place("b"));
    EXPECT_EQ(Contents(Place("b")), "new");
}

TEST(File, ReplacingKeepsLinksAndPermissions)
{
    const String real = Make("folder/real", "old");
    // Only the owner may read and write, which is normally narrower than what a new file gets, so
    // a replacement that failed to carry the permissions over would be noticed.
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(real.GetCString(), permissions);
    // A relative target is resolved from the folder that holds the link, so this leads to the real
    // file.
    fs::create_symlink("folder/real", Sandbox::PathOf("link"));

    File::ReplaceAtomically(Place("link"), "new");
    // Copying from the real file after writing through the link proves that the new contents went
    // to the link's target. Renaming over the link itself would have turned it into a plain file.
    File::ReplaceAtomically(Place("folder/copy"), File::ReadAll(real));
    EXPECT_EQ(Contents(Place("folder/copy")), "new");
    EXPECT_TRUE(fs::is_symlink(Sandbox::PathOf("link")));
    EXPECT_EQ(fs::status(real.GetCString()).permissions(), permissions);
    // These are the real file and the copy; a temporary file left behind would make it three.
    EXPECT_EQ(CountEntries(Place("folder")), 2);
}

TEST(File, AFailedReplacementLeavesTheOldFileAndNothingElse)
{
    const String path = Make("folder/preset", "old");
    const auto replaceOnFullDisk = [&] {
        // The limit lives only as long as this lambda, so the checks that follow are not affected
        // by it. The text has 13 bytes and cannot fit in 4.
        const ScopedFileSizeLimit limit(4);
        File::ReplaceAtomically(path, "much too long");
    };
    EXPECT_EQ(Thrown<FileIO>(replaceOnFullDisk).m_nKind, FileIO::WriteError);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(CountEntries(Place("folder")), 1);

    // A folder, a path inside a missing folder and an empty path cannot be replaced, and they fail
    // as open errors before anything is written.
    for (const String& unfit : {Place("folder"), Place("absent/preset"), String()})
        EXPECT_EQ(Thrown<FileIO>([&] { File::ReplaceAtomically(unfit, "new"); }).m_nKind, FileIO::OpenError) << unfit;
}

TEST(File, AReplacementRemovesWhatSavesThatWereKilledLongAgoLeftBesideIt)
{
    // The child ends at once and waitpid reaps it, which yields an ID that no longer belongs to a
    // process. Unreaped, it would still exist as a zombie. _exit keeps the child from running the
    // exit handlers and flushing the buffers it inherited from the test program.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string own = std::to_string(getpid());

    // Creates a half-written file and moves its modification time back by the given age.
    const auto leftover = [](const std::string& name, std::chrono::minutes age) {
        const String path = Make(name.c_str(), "half");
        fs::last_write_time(path.GetCString(), fs::file_time_type::clock::now() - age);
        return path;
    };
    // Old enough at 11 minutes, owned by a dead process, correctly named and in the folder being
    // written to: only a file that meets all four conditions is removed.
    const String abandoned = leftover("folder/.replacement-" + dead + "-0", std::chrono::minutes(11));
    // Each of these misses one condition: too young at 9 minutes, owned by this process, owned by
    // process 1, which is running, without a number, with an extra extension, or in another
    // folder.
    const String kept[] = {
        leftover("folder/.replacement-" + dead + "-1", std::chrono::minutes(9)),
        leftover("folder/.replacement-" + own + "-99", std::chrono::minutes(60)),
        leftover("folder/.replacement-1-0", std::chrono::minutes(60)),
        leftover("folder/.replacement-" + dead + "-", std::chrono::minutes(60)),
        leftover("folder/.replacement-" + dead + "-0.xml", std::chrono::minutes(60)),
        leftover("other/.replacement-" + dead + "-0", std::chrono::minutes(60)),
    };

    File::ReplaceAtomically(Place("folder/preset"), "new");
    EXPECT_FALSE(File(abandoned).Exists());
    for (const String& path : kept)
        EXPECT_TRUE(File(path).Exists()) << path;
}

TEST(File, TheTrashKeepsNamesakesApartAndRecordsTheirOrigin)
{
    // XDG_DATA_HOME must be set when this runs, since a null result from getenv cannot be added to
    // a string.
    const std::string trash = std::getenv("XDG_DATA_HOME") + std::string("/Trash/");
    File::MoveToTrash(Make("a/50% wet", "first"));
    Make("b/50% wet/inside", "second");
    // The trailing slash must not hide the folder's name, which collides with the file trashed
    // before it. The second arrival therefore becomes "50% wet.2", in both the files and the info
    // folder.
    File::MoveToTrash(Place("b/50% wet/"));
    // A missing file is passed over without an exception and adds no record, so the count below
    // stays at 2.
    File::MoveToTrash(Place("absent"));

    EXPECT_EQ(CountEntries(Place("a")) + CountEntries(Place("b")), 0);
    EXPECT_EQ(ReadFile(trash + "files/50% wet"), "first");
    EXPECT_EQ(ReadFile(trash + "files/50% wet.2/inside"), "second");
    EXPECT_EQ(CountEntries(String(trash + "info")), 2);
    const std::string record = ReadFile(trash + "info/50% wet.2.trashinfo");
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=/")) << record;
    // The recorded path is percent-encoded, turning "%" into %25 and the blank into %20. Of the
    // date, only the first digit of the year is checked.
    EXPECT_NE(record.find("/b/50%25%20wet\nDeletionDate=2"), std::string::npos) << record;
}

TEST(File, WhatCannotBeTrashedStaysWhereItIs)
{
    const std::string trash = std::getenv("XDG_DATA_HOME") + std::string("/Trash");
    // A plain file sits where the trash needs its folder, so nothing can be moved there. The call
    // returns without throwing and the original must stay.
    WriteFile(trash + "/files", "not a folder");
    const String path = Make("preset", "precious");
    File::MoveToTrash(path);
    EXPECT_EQ(Contents(path), "precious");
}

} // namespace
} // namespace Util
