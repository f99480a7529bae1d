/*
 * Writes preferences through one object and reads them back through another, through a copied file
 * or from the raw text on disk. A domain has a file for the user and one for all users, and many
 * tests plant these by hand to reach wrong types, damaged lines and old formats. The rest cover a
 * path that cannot be written, and writers in two processes or two threads.
 */
#include "Util/System/Preferences.h"

#include "Support/Common/Sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::literals;
using Util::Preferences;
using Bytes = std::vector<unsigned char>;
using Names = std::vector<String>;

constexpr const char* kDomain = "com.example";

std::string UserFile()
{
    return Testing::Sandbox::PathOf(".config/Qvortex/com.example.conf");
}

// Writes ten keys that no other writer uses, such as "1-0" to "1-9" for writer 1. A new object for
// each key makes the writers' updates interleave, so one that saved a stale view of the file would
// lose keys of the other.
void SetOwnKeys(int writer)
{
    for (int key = 0; key < 10; ++key)
        Preferences(kDomain).SetInt(String("%1-%2").Arg(writer).Arg(key), key);
}

std::size_t CountKeys()
{
    Names names;
    Preferences(kDomain).GetKeys(names, "");
    return names.size();
}

TEST(Preferences, EveryTypeComesBackFromTheFile)
{
    const Bytes data{0, 10, 255};
    {
        Preferences preferences(kDomain);
        // The key holds the file's own separators, '=' and a line break, so it survives only if
        // they are escaped. It is read back with three slashes, because a run of slashes counts as
        // one.
        preferences.SetString("a//b=\n", "é = 100%\n");
        preferences.SetString("Empty", "");
        preferences.SetUInt("Number", 4294967295);
        preferences.SetFloat("Float", 1.0f);
        preferences.SetData("Data", data.data(), 3);
    }
    const std::string stored = Testing::ReadFile(UserFile());
    // Eight bytes are stored for a float: four zeros, then 1.0f in little-endian order as 00 00 80
    // 3F.
    EXPECT_NE(stored.find("Float=data:%00%00%00%00%00%00%80%3F\n"), std::string::npos);
    // Under another domain name the values can only come from the text, not from what the process
    // still holds for the first domain.
    Testing::WriteFile(Testing::Sandbox::PathOf(".config/Qvortex/copy.conf"), stored);

    const Preferences copy("copy");
    Bytes read;
    copy.GetData("Data", read);
    EXPECT_EQ(read, data);
    EXPECT_EQ(copy.GetString("a///b=\n"), "é = 100%\n");
    // A stored empty string comes back as null, but it still counts as present, so the default is
    // not used.
    EXPECT_TRUE(copy.GetString("Empty", "default").IsNull());
    EXPECT_EQ(copy.GetUInt("Number", 0), 4294967295);
    // Signed and unsigned share 32 bits, so 4294967295 reads as -1. Text is not made from a
    // number: GetString gives its default.
    EXPECT_EQ(copy.GetInt("Number", 0), -1);
    EXPECT_TRUE(copy.GetBool("Number", false));
    EXPECT_EQ(copy.GetFloat("Float", 0), 1.0f);
    EXPECT_EQ(copy.GetString("Number", "default"), "default");
}

TEST(Preferences, TheUsersValueHidesTheOneForAllUsersIfItIsUsable)
{
    Testing::WriteFile(Testing::Sandbox::PathOf(".system/config/Qvortex/com.example.conf"),
                       "Both=int:1\nWrongType=int:2\nOld=data:%3F%80%00%00\nBad=data:%3F%80%00%00\n");
    // A user value of the wrong type or size gives way to the one for all users: WrongType yields
    // 2, and Old yields 1.0 from four big-endian bytes. Bad has the right size but a nonzero byte
    // among the first four; it still hides the other value, so the default 5 results.
    Testing::WriteFile(UserFile(), "Both=int:3\nWrongType=text:4\nOld=data:abc\nBad=data:%01%00%00%00%00%00%80%3F\n");

    const Preferences preferences(kDomain);
    EXPECT_EQ(preferences.GetInt("Both", 0), 3);
    EXPECT_EQ(preferences.GetInt("WrongType", 0), 2);
    EXPECT_EQ(preferences.GetFloat("Old", 0), 1.0f);
    EXPECT_EQ(preferences.GetFloat("Bad", 5), 5.0f);

    Preferences other("other");
    // The copy takes the value for all users, 1, although the user's own is 3.
    other.CopyValueFrom("Both", kDomain);
    EXPECT_EQ(other.GetInt("Both", 0), 1);
}

TEST(Preferences, ListsKeysAndGroupsOfBothScopes)
{
    Preferences preferences(kDomain);
    // Midiocre begins like Midi but must stay a group of its own, and Deep/Er lies too deep to be
    // listed as a key of Midi/1. Mask exists in both scopes and is listed once.
    for (const char* key : {"Top", "Midi/2/Mask", "Midi/1/Mask", "Midi/1/Deep/Er", "Midiocre/X/Y"})
        preferences.SetInt(key, 1);
    for (const char* key : {"Midi/1/Mask", "Midi/1/Data"})
        Preferences::WriteInt(kDomain, key, 1, Preferences::Scope::AnyUser);

    Names names;
    preferences.GetKeys(names, "/");
    EXPECT_EQ(names, Names{"Top"});
    preferences.GetKeys(names, "midi//1/");
    EXPECT_EQ(names, (Names{"Data", "Mask"}));
    preferences.GetGroups(names, "");
    EXPECT_EQ(names, (Names{"Midi", "Midiocre"}));
    preferences.GetGroups(names, "MIDI");
    EXPECT_EQ(names, (Names{"1", "2"}));
}

TEST(Preferences, ACorruptFileGivesDefaultsAndKeepsItsSoundLines)
{
    // The literal needs sv because a NUL inside it would end a plain C string. A is too large, B
    // has a bad escape, C decodes to invalid UTF-8 and D has an unknown type. E lacks its line
    // break, so 12 might be the start of a longer number.
    Testing::WriteFile(UserFile(),
                       "\xFF\0\n=\n%=%\nA=int:99999999999\nB=text:%G\nC=text:%FF\nD=what:1\nGood=int:1\nE=int:12"sv);

    const Preferences preferences(kDomain);
    for (const char* key : {"A", "B", "C", "D", "E"})
    {
        EXPECT_EQ(preferences.GetInt(key, -1), -1) << key;
        EXPECT_EQ(preferences.GetString(key, "default"), "default") << key;
    }
    EXPECT_EQ(preferences.GetInt("Good", -1), 1);
}

TEST(Preferences, APipeInPlaceOfTheFileGivesDefaultsWithoutWaiting)
{
    std::filesystem::create_directories(std::filesystem::path(UserFile()).parent_path());
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(mkfifo(UserFile().c_str(), 0600), 0);

    Preferences preferences(kDomain);
    EXPECT_EQ(preferences.GetInt("Key", 7), 7);
    preferences.SetInt("Key", 1);
    preferences.Synchronize();
    EXPECT_EQ(preferences.GetInt("Key", 7), 1);
}

TEST(Preferences, ChangesOutlastAFailedWrite)
{
    const std::string obstacle = Testing::Sandbox::PathOf(".config");
    Testing::WriteFile(obstacle, "a file where the folder should be");
    Preferences(kDomain).SetInt("Key", 1);
    // The first object is gone and nothing reached the disk, so the value must live on in the
    // process for a later Synchronize to write.
    EXPECT_EQ(Preferences(kDomain).GetInt("Key", 0), 1);

    unlink(obstacle.c_str());
    Preferences(kDomain).Synchronize();
    EXPECT_EQ(Testing::ReadFile(UserFile()), "Key=int:1\n");
}

TEST(Preferences, ProcessesDoNotLoseEachOthersKeys)
{
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer)
    {
        writers.push_back(fork());
        if (writers.back() == 0)
        {
            SetOwnKeys(writer);
            // _exit keeps the child from running the parent's remaining tests and exit handlers.
            // The keys must therefore be on disk when SetOwnKeys returns.
            _exit(0);
        }
    }
    for (const pid_t writer : writers)
        waitpid(writer, nullptr, 0);
    EXPECT_EQ(CountKeys(), 20u);
}

TEST(PreferencesThreads, InstancesShareADomain)
{
    std::thread other(SetOwnKeys, 0);
    SetOwnKeys(1);
    other.join();
    EXPECT_EQ(CountKeys(), 20u);
}

} // namespace
