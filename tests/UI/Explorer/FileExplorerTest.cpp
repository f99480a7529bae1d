/*
 * Checks how the explorer reads folders from disk into rows, with no view attached. Each test puts
 * empty files below the sandbox's root folder, points an explorer there and compares the names
 * that BuildRows yields, top to bottom. Files created after SetRootFolder stay unseen until a
 * refresh or a rebuild, so the order of these calls is part of what is tested.
 */
#include "UI/Explorer/FileExplorer.h"

#include "Support/Common/Sandbox.h"
#include "Util/Files/File.h"

#include <gtest/gtest.h>

using namespace UI;

namespace
{

using Names = std::vector<String>;

String Path(const String& strName)
{
    return String(Testing::Sandbox::PathOf("root/")) + strName;
}

void Touch(const String& strName)
{
    Testing::WriteFile(Path(strName).GetCString(), "");
}

Names RowsOf(const FileExplorer& explorer)
{
    std::vector<FileExplorer::RowInfo> rows;
    explorer.BuildRows(rows);
    Names names;
    for (const auto& row : rows)
        names.push_back(row.strName);
    return names;
}

} // namespace

TEST(FileExplorer, WithoutAViewFilesSortWithoutCase)
{
    // The upper-case extension counts as .xml, the text file does not, and a leading dot hides
    // nothing.
    for (const char* name : {"f/b.xml", "f/A.XML", "f/C.xml", "f/.x.xml", "f/notes.txt"})
        Touch(name);
    FileExplorer explorer;
    explorer.SetRootFolder(Path(""));

    Names names;
    explorer.GetFileNames("f", names);
    EXPECT_EQ(names, (Names{".x", "A", "b", "C"}));
    // The lookup of the folder respects case, and the names of the previous call are cleared even
    // when nothing is found.
    explorer.GetFileNames("F", names);
    EXPECT_TRUE(names.empty());
}

TEST(FileExplorer, RefreshingAFolderReadsOnlyItsFiles)
{
    Touch("f/a.xml");
    FileExplorer explorer;
    explorer.SetRootFolder(Path(""));
    for (const char* name : {"f/b.xml", "f/inner/c.xml", "d.xml"})
        Touch(name);

    explorer.RefreshFolder(Path("f/"));
    // The new subfolder inner and the file d beside f need the full Rebuild below.
    EXPECT_EQ(RowsOf(explorer), (Names{"f", "a", "b"}));
    explorer.Rebuild();
    EXPECT_EQ(RowsOf(explorer), (Names{"f", "inner", "c", "a", "b", "d"}));
}

TEST(FileExplorer, TheNinthLevelShowsItsFilesButNoFolders)
{
    Touch("1/2/3/4/5/6/7/8/9/last.xml");
    Touch("1/2/3/4/5/6/7/8/9/10/unseen.xml");
    FileExplorer explorer;
    explorer.SetRootFolder(Path(""));
    // The folder 10 would be the tenth level, so neither it nor its file gets a row.
    EXPECT_EQ(RowsOf(explorer), (Names{"1", "2", "3", "4", "5", "6", "7", "8", "9", "last"}));
}

TEST(FileExplorer, AHugeFolderIsCutShortAnewOnEveryReading)
{
    for (int number = 0; number < 10010; ++number)
        Touch(String::Number(number) + ".xml");
    FileExplorer explorer;
    explorer.SetRootFolder(Path(""));
    EXPECT_EQ(RowsOf(explorer).size(), 9999u);
    // A count carried over from the first reading would leave fewer rows here.
    explorer.Rebuild();
    EXPECT_EQ(RowsOf(explorer).size(), 9999u);
}

TEST(FileExplorer, ANewFolderTakesTheFirstNameThatNoEntryHas)
{
    Touch("New Folder/a.xml");
    Touch("New Folder 3/b.xml");
    EXPECT_EQ(FileExplorer::CreateNewFolder(Path("")).Value(), Path("New Folder 2"));
    // With the plain name, 2 and 3 now taken, the gap is used up and 4 is next.
    EXPECT_EQ(FileExplorer::CreateNewFolder(Path("")).Value(), Path("New Folder 4"));
    EXPECT_FALSE(FileExplorer::CreateNewFolder(Path("missing")).IsValid());

    // A file in the way pushes the folder to the next number and stays as it was.
    Touch("f/New Folder");
    EXPECT_EQ(FileExplorer::CreateNewFolder(Path("f")).Value(), Path("f/New Folder 2"));
    EXPECT_TRUE(Util::File(Path("f/New Folder")).Exists());
    EXPECT_FALSE(Util::Dir(Path("f/New Folder")).Exists());
}
