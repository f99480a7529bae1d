/*
 * Compares the folders found by the library with paths built by hand in a sandbox. The tests steer
 * the lookups through environment variables and planted files. One support folder wins over
 * another by where it stands in the search order, and the documents folder comes from the
 * desktop's settings file.
 */
#include "Util/System/SpecialFolders.h"

#include "Support/Common/Sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Util;
using Testing::Sandbox::PathOf;

TEST(SpecialFolders, TheBundleIsTwoFoldersAboveTheModule)
{
    // The first parent_path drops the program's name, the other two climb two folders. Joining
    // with "" adds the trailing slash that the folder functions return.
    const auto bundle = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    EXPECT_EQ(GetModuleFolder(ModuleFolder::Bundle).View(), (bundle / "").string());
    EXPECT_EQ(GetModuleFolder(ModuleFolder::HoldingBundle).View(), (bundle.parent_path() / "").string());
}

TEST(SpecialFolders, SupportFilesAreSoughtForTheUserThenTheSystemThenInTheBundle)
{
    // The empty and the relative entry must be skipped. No folder holds support files yet, so the
    // bundle is the answer.
    setenv("XDG_DATA_DIRS", (PathOf("a") + "::relative:" + PathOf("b")).c_str(), 1);
    EXPECT_EQ(GetSystemAppSupportFolder().GetPath(), GetModuleFolder(ModuleFolder::Bundle) + "Contents/Support/");

    // Goes from the lowest rank to the highest and leaves the files in place, so each new folder
    // must beat the earlier ones.
    for (const std::string& folder : {PathOf("b/"), PathOf("a/"), PathOf(".local/share/")})
    {
        Testing::WriteFile(folder + "Qvortex/Fractavo/Noise/sound.wav", "");
        EXPECT_EQ(GetSystemAppSupportFolder().GetPath().View(), folder);
    }
}

TEST(SpecialFolders, DocumentsFollowTheDesktopsList)
{
    // A commented line does not count, escaped quotes are unescaped, and the last line may lack
    // its break. A value that is just the home folder gives the default.
    const std::pair<const char*, std::string> cases[] = {
        {"# XDG_DOCUMENTS_DIR=\"/old\"\n", PathOf("Documents/")},
        {"XDG_MUSIC_DIR=\"/m\"\n XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Texts\\\"\"\n", PathOf("My \"Texts\"/")},
        {"XDG_DOCUMENTS_DIR=\"/data/texts\"", "/data/texts/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", PathOf("Documents/")},
    };
    for (const auto& [list, expected] : cases)
    {
        Testing::WriteFile(PathOf(".config/user-dirs.dirs"), list);
        EXPECT_EQ(GetDocumentsFolder().GetPath().View(), expected);
    }

    // A pipe is not waited for.
    std::filesystem::remove(PathOf(".config/user-dirs.dirs"));
    ASSERT_EQ(mkfifo(PathOf(".config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(GetDocumentsFolder().GetPath().View(), PathOf("Documents/"));

    unsetenv("HOME");
    EXPECT_TRUE(GetDocumentsFolder().IsEmpty());
}
