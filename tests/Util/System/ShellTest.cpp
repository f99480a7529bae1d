/*
 * Replaces the desktop's opener with a script and compares the arguments it received. Each test
 * calls a shell function and then Opened(), which waits for the launched process and returns what
 * the script noted.
 */
#include "Util/System/Shell.h"

#include "Support/Common/Sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

using namespace Util;
using Testing::Sandbox::PathOf;

/// The only program on the path is an opener that notes its arguments.
class Shell : public testing::Test
{
protected:
    void SetUp() override
    {
        // Brackets around each argument show where one ends. The script needs no other program, so
        // PATH can shrink to this folder.
        Testing::WriteFile(PathOf("bin/xdg-open"), "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$HOME/opened\"\n");
        chmod(PathOf("bin/xdg-open").c_str(), S_IRWXU);
        setenv("PATH", PathOf("bin").c_str(), 1);
    }

    void TearDown() override { setenv("PATH", m_path.GetCString(), 1); }

    // Reaps one child, so the note is complete when read. Without a child wait fails, which proves
    // that nothing was started; each launch therefore needs its own call before that can be
    // checked.
    static std::string Opened() { return wait(nullptr) > 0 ? Testing::ReadFile(PathOf("opened")) : "nothing"; }

private:
    // Read at construction, before SetUp replaces the variable.
    String m_path = std::getenv("PATH");
};

TEST_F(Shell, HelpEncodesThePathButNotTheQuery)
{
    const HelpPage pages[] = {{1, "Other"}, {2, "Main"}};
    // Number 2 selects "Main", which is lowered to pages/main; number 3 is not in the table, so no
    // query is added.
    OpenHelpPage(nullptr, "/A B/#1?%/index.html", 2, pages);
    EXPECT_EQ(Opened(), "[file:///A%20B/%231%3F%25/index.html?page=pages/main]");
    OpenHelpPage(nullptr, "/index.html", 3, pages);
    EXPECT_EQ(Opened(), "[file:///index.html]");
}

TEST_F(Shell, AHelpPageOfItsOwnIsOpenedWithoutAQuery)
{
    // The page exists as a file beside the index, so it is opened directly.
    Testing::WriteFile(PathOf("A B/pages/main.htm"), "");
    const HelpPage pages[] = {{2, "Main.htm"}};
    EXPECT_TRUE(OpenHelpPage(nullptr, String(PathOf("A B/index.html")), 2, pages));
    EXPECT_EQ(Opened(), "[file://" + PathOf("A%20B/pages/main.htm") + "]");

    setenv("PATH", PathOf("nowhere").c_str(), 1);
    EXPECT_FALSE(OpenHelpPage(nullptr, String(PathOf("A B/index.html")), 2, pages));
}

TEST_F(Shell, ATargetIsOneArgumentAndNeverAnOption)
{
    // The space is encoded, while ";$(id)" arrives unchanged, so no shell has interpreted it.
    EXPECT_TRUE(OpenURL("https://example.org/a b;$(id)", URLKind::Text));
    EXPECT_EQ(Opened(), "[https://example.org/a%20b;$(id)]");

    for (const char* target : {"--help", "", "a\nb"})
        EXPECT_FALSE(OpenURL(target, URLKind::Text));
    EXPECT_FALSE(OpenURL("~/missing", URLKind::FilePath));
    EXPECT_EQ(Opened(), "nothing");
}

TEST_F(Shell, RevealingOpensTheFolder)
{
    RevealInFinder("/bin/sh");
    EXPECT_EQ(Opened(), "[file:///bin]");
}

TEST_F(Shell, AMissingOpenerIsReported)
{
    setenv("PATH", PathOf("nowhere").c_str(), 1);
    EXPECT_FALSE(OpenURL("https://example.org", URLKind::Text));
}

} // namespace
