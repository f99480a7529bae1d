/*
 * Drives the explorer view through simulated clicks, keys, drags and prompts, and checks both the
 * rows it shows and the files on disk. Show writes the files and builds a view over them. Answers
 * to alerts, menus and inline editors are queued in platform before the action that asks for them,
 * since the action takes them while it runs. Because each file starts out holding its own relative
 * path, its contents later tell which file ended up where.
 */
#include "UI/Explorer/FileExplorerView.h"

#include "Support/Common/Sandbox.h"
#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Native/Keys.h"
#include "UI/Native/MessageBox.h"
#include "Util/Files/File.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace UI;

namespace
{

using Names = std::vector<String>;

/// Refuses every change of the selected file.
class Refuser : public Object
{
    OBJECT(Refuser, Object);

public:
    SLOT(slotRefuse, bool& bConfirm) { bConfirm = false; }
};

// A test calls Show first, since view is null until then and the other helpers read it. Calling
// Show again replaces view with a new one over the same root folder.
struct Explorer : testing::Test, Testing::UIRig
{
    /// Each file holds its own name.
    void Show(std::initializer_list<const char*> files)
    {
        for (const char* name : files)
            Testing::WriteFile(Path(name).GetCString(), name);

        const auto icon = DIBits::CreateFilled({15, 13}, kWhite);
        view = new FileExplorerView(frame, nullptr, "Explorer", nullptr, "", {icon, icon, icon, icon, icon, icon});
        view->SetGeometry(0, 0, 300, 250);
        // The special entry takes row 0, so the entries of the root folder start at row 1.
        view->AddSpecialEntry("<Special>");
        view->SetRootFolder(Path(""));
        view->CollectExpandedFolders();
    }

    static String Path(const char* name) { return String(Testing::Sandbox::PathOf("root/")) + name; }
    static std::string Contents(const char* name) { return Testing::ReadFile(Path(name).GetCString()); }

    // Gives a point inside the row, 5 pixels below its top and far enough right to miss the arrow,
    // so that a click selects the entry instead of opening or closing a folder. The row must be
    // scrolled into view for the point to be hit.
    Point Row(const char* name) const
    {
        const checked_uint row = view->FindRow(Path(name));
        EXPECT_TRUE(row.IsValid()) << name;
        return {200, view->GetRowRect(row.Value()).m_top + 5};
    }

    Names Rows() const
    {
        Names names;
        for (const auto& row : view->GetRows())
            names.push_back(row.strName);
        return names;
    }

    // Each queued answer serves one opening of the inline editor, and an empty optional closes it
    // without a name. The double click on the row is what opens the editor.
    void Rename(const char* name, std::deque<std::optional<String>> typed)
    {
        platform.inlineAnswers = std::move(typed);
        DoubleClick(Row(name));
    }

    FileExplorerView* view = nullptr;
};

} // namespace

TEST_F(Explorer, ListsFoldersBeforeFilesAndClosesThemByTheirArrow)
{
    Show({"b.xml", "A.XML", "notes.txt", "beta/x.y.xml", "Alpha/z.xml"});
    // Folders and files are each sorted without regard to case, and only the last extension is
    // dropped, so x.y.xml reads x.y.
    EXPECT_EQ(Rows(), (Names{"<Special>", "Alpha", "z", "beta", "x.y", "A", "b"}));

    Click(view->GetExpanderRect(1).TopLeft());
    // The refresh reads the disk again and must not reopen the folder that was just closed.
    view->Refresh();
    EXPECT_EQ(Rows(), (Names{"<Special>", "Alpha", "beta", "x.y", "A", "b"}));
}

TEST_F(Explorer, RowsStepInByTheFourthImageAndCentreWhatTheyDraw)
{
    constexpr uint32_t kArrow = 0xFF0000;
    constexpr uint32_t kFolder = 0x0000FF;
    constexpr uint32_t kUnused = 0xFF00FF;
    Show({"f/g/a.xml"});
    const auto image = [](int width, int height, uint32_t color) {
        return DIBits::CreateFilled({width, height}, 0xFF000000 | color);
    };
    // The images differ in size so that each must be centred by its own height. Those that must
    // not appear share one colour, which a single scan can then rule out.
    view->SetImages({.pCollapsed = image(7, 5, kUnused),
                     .pCollapsedSelected = image(7, 5, kUnused),
                     .pExpanded = image(7, 5, kArrow),
                     .pExpandedSelected = image(7, 5, kUnused),
                     .pFolder = image(9, 11, kUnused),
                     .pFolderSelected = image(9, 11, kFolder)});

    // Where each colour lies within one row, in the view's coordinates.
    const auto boundsOf = [&](uint32_t color, const char* name) {
        const Rect row = view->GetRowRect(view->FindRow(Path(name)).Value());
        // The bounds start inside out, so the first matching pixel sets all four edges. If the
        // colour is absent they stay that way and count as empty. The edges name the last matching
        // pixel itself, which is how Rect counts right and bottom.
        Rect bounds{row.m_right, row.m_left, row.m_bottom, row.m_top};
        for (int y = row.m_top; y <= row.m_bottom; ++y)
            for (int x = 1; x < row.m_right; ++x)
                if (Pixel({x, y}) == color)
                    bounds = {std::min(bounds.m_left, x), std::max(bounds.m_right, x), std::min(bounds.m_top, y),
                              std::max(bounds.m_bottom, y)};
        return bounds;
    };

    // The indent step is the width that the view was built with: 15, and 2 between levels.
    const int indent = 15 + 2;
    // Row 0 is the special entry and row 1 is f, so f/g begins two row heights down.
    const int top = 2 * FileExplorerView::kRowHeight;
    // The arrow is centred in the 19 pixels of the row: (19 - 5) / 2 = 7. Its left edge is at 17 +
    // 4 = 21.
    EXPECT_EQ(boundsOf(kArrow, "f/g"), Rect::FromXYWH(indent + 4, top + 7, 7, 5));
    // An open folder draws pFolderSelected although its row is not selected. It starts one pixel
    // after the arrow, at 21 + 7 + 1 = 29, and (19 - 11) / 2 = 4 centres it.
    EXPECT_EQ(boundsOf(kFolder, "f/g"), Rect::FromXYWH(indent + 4 + 7 + 1, top + 4, 9, 11));
    EXPECT_TRUE(boundsOf(kUnused, "f/g").IsEmpty());

    using Font = Testing::ScopedBlockFont;
    // Half a line height above the row's middle, 9, is where the text starts; the offset of the
    // block inside its character cell leads to the first coloured pixel.
    const Point textOffset{Font::kBlock.m_left, 9 - Font::kLineHeight / 2 + Font::kBlock.m_top};
    // The text keeps the place set by the original width of 15, not by the new 7 and 9: 17 + 30 +
    // 7 = 54.
    EXPECT_EQ(boundsOf(kWhite & 0xFFFFFF, "f/g").TopLeft(), Point(indent + 2 * 15 + 7, top) + textOffset);
    // A file has no arrow or folder image, so its text begins right at its own indent, 2 * 17 + 4
    // = 38, one row further down.
    EXPECT_EQ(boundsOf(kWhite & 0xFFFFFF, "f/g/a.xml").TopLeft(), Point(2 * indent + 4, top + 19) + textOffset);
}

TEST_F(Explorer, ClicksAndKeysSelectFilesAndPassOverFolders)
{
    Show({"f/a.xml", "g/b.xml", "c.xml", "d.xml"});
    Click(Row("f/a.xml"));
    Click(Row("c.xml"), Modifier::kShift);
    // The range from a to c crosses the folder g, which is left out. The file clicked last comes
    // before those that lie between.
    EXPECT_EQ(view->GetSelectedFiles(), (Names{Path("f/a.xml"), Path("c.xml"), Path("g/b.xml")}));

    Click(Row("f/a.xml"));
    // The row below a is the folder g, so the key goes on to b. The command click then adds d
    // without dropping b.
    Key(Key::kDown);
    Click(Row("d.xml"), Modifier::kCommand);
    EXPECT_EQ(view->GetSelectedFiles(), (Names{Path("g/b.xml"), Path("d.xml")}));
}

TEST_F(Explorer, ScrollingToARowShowsAllOfIt)
{
    Show({"1.xml", "2.xml", "3.xml", "4.xml", "5.xml", "6.xml", "7.xml", "8.xml"});
    view->SetGeometry(0, 0, 300, 100);
    // At 100 pixels, five rows of 19 fit whole. Row 6 starts below the visible part, row 8 is the
    // last one and row 0 lies above, so both directions are covered.
    for (const uint32_t uRow : {6u, 8u, 0u})
    {
        view->ScrollToRow(uRow);
        EXPECT_EQ(view->RowAtPoint(view->GetRowRect(uRow).TopLeft()), checked_uint(uRow));
    }
}

TEST_F(Explorer, ARenameReplacesOnlyAfterAskingAndNeverLeavesItsFolder)
{
    Show({"f/a.xml", "f/b.xml"});
    // None of these may rename or move the file: two would leave the folder, one names a subfolder
    // and one is empty. The contents checked after the next attempt prove it.
    for (const char* name : {"../out", "..", "x/y", ""})
        Rename("f/a.xml", {String(name)});

    platform.alertAnswers = {"Cancel"};
    // The first answer collides with b.xml and the replacement is cancelled; the second then
    // leaves the editor without a name.
    Rename("f/a.xml", {String("b"), std::nullopt});
    EXPECT_EQ(Contents("f/a.xml"), "f/a.xml");
    EXPECT_EQ(Contents("f/b.xml"), "f/b.xml");

    platform.alertAnswers = {"OK"};
    Rename("f/a.xml", {String("b")});
    // The surviving b.xml holds the text of a.xml, so it was really replaced, and the selection
    // follows the new name.
    EXPECT_EQ(Contents("f/b.xml"), "f/a.xml");
    EXPECT_EQ(view->GetSelectedFiles(), Names{Path("f/b.xml")});
}

TEST_F(Explorer, TheEditorLiesOverTheRowThatItRenames)
{
    Show({"1.xml", "2.xml", "3.xml", "4.xml", "5.xml", "6.xml", "7.xml", "8.xml"});
    // A fixed scroll bar width makes the expected width of the editor, 300 - 15 = 285, independent
    // of the platform.
    view->FindChild("Scroll Bar")->SetSize(15, 100);
    view->SetGeometry(10, 20, 300, 100);
    view->ScrollToRow(6);
    // The position expected below counts rows from this one, so the test stops here if it differs.
    ASSERT_EQ(view->GetFirstVisibleRow(), 2);

    platform.inlineAnswers = {std::nullopt};
    view->RenameEntry(6);
    const auto& params = platform.inlineEdits.at(0).params;
    EXPECT_EQ(platform.inlineEdits.at(0).strInitialText, "6");
    // The centre includes the view's own offset of 10 and 20 in the frame. Row 6 is the fourth
    // below the first visible one, which gives y = 20 + 9 + 76 = 105.
    EXPECT_EQ(params.centre, (Point{10 + (300 - 15) / 2, 20 + 9 + (6 - 2) * 19}));
    EXPECT_EQ(params.width, 300 - 15);
}

TEST_F(Explorer, RenamingAFolderLeavesItsNamesakesAlone)
{
    // Drums is also the beginning of Drums 2, so replacing paths by a bare prefix would change the
    // second folder too.
    Show({"Drums/a.xml", "Drums 2/b.xml"});
    view->SelectFile(Path("Drums/a.xml"));
    platform.inlineAnswers = {String("Beats")};
    view->EditFileName(Path("Drums"));

    EXPECT_EQ(Rows(), (Names{"<Special>", "Beats", "a", "Drums 2", "b"}));
    // The selected file's path has to follow its folder, or it would point at a file that no
    // longer exists.
    EXPECT_EQ(view->GetSelectedFiles(), Names{Path("Beats/a.xml")});
}

TEST_F(Explorer, WhatIsDeclinedOrFailsInAMoveStaysAndTheRestGoesOn)
{
    Show({"a.xml", "b.xml", "full/mine.xml", "to/a.xml", "to/full/theirs.xml"});
    Click(Row("a.xml"));
    Click(Row("b.xml"), Modifier::kCommand);
    Click(Row("full"), Modifier::kCommand);

    // The No keeps a.xml from replacing its namesake. The Yes is for the folder full, whose move
    // then fails because the target's full is not empty, and OK closes that error. b.xml meets no
    // namesake and needs no answer.
    platform.alertAnswers = {"No", "Yes", "OK"};
    // The drag starts on a row that is already selected, so it carries the whole selection and not
    // just b.xml.
    Drag(Row("b.xml"), Row("to"));

    EXPECT_EQ(platform.alerts.back().strTitle, "Error");
    for (const char* name : {"a.xml", "to/a.xml", "full/mine.xml", "to/full/theirs.xml"})
        EXPECT_EQ(Contents(name), name);
    EXPECT_EQ(Contents("to/b.xml"), "b.xml");

    // What bears the dropped names in the target is selected: the moved file and the one that was kept.
    EXPECT_EQ(view->GetSelectedFiles(), (Names{Path("to/a.xml"), Path("to/b.xml")}));
    EXPECT_FALSE(view->HasFolderSelection());
}

TEST_F(Explorer, AMoveThatMovesNothingKeepsTheSelection)
{
    Show({"a.xml", "to/a.xml"});
    Click(Row("a.xml"));
    Click(Row("to"), Modifier::kCommand);
    platform.alertAnswers = {"No"};
    // The target folder is itself part of the selection here, and must be neither moved into
    // itself nor deselected.
    view->MoveEntries(Path("to"));
    EXPECT_EQ(view->GetSelectedFiles(), Names{Path("a.xml")});
    EXPECT_TRUE(view->IsFolderSelected(Path("to")));
}

TEST_F(Explorer, OnlyConfirmedEntriesGoToTheTrash)
{
    Show({"f/a.xml", "b.xml"});
    // This hits row 0, the special entry, which has no file behind it, so the deletion ends before
    // asking.
    Click({200, 5});
    EXPECT_FALSE(view->DeleteSelection());
    EXPECT_TRUE(platform.alerts.empty());

    for (const char* answer : {"No", "Yes"})
    {
        // In the second pass this shows that the No of the first pass left the file alone.
        EXPECT_EQ(Contents("f/a.xml"), "f/a.xml");
        platform.menuAnswers = {"Delete"};
        platform.alertAnswers = {answer};
        RightClick(Row("f"));
    }
    EXPECT_EQ(Rows(), (Names{"<Special>", "b"}));
}

TEST_F(Explorer, NewNamesCountFromTwoAndRunOut)
{
    Show({"New.xml"});
    const Util::Dir root(Path(""));
    EXPECT_EQ(FileExplorer::MakeUniqueFileName(root, "New").Value(), Path("New 2.xml"));

    // With New.xml already there, the numbers 2 to 999 fill every name the search may try, and it
    // reports failure instead of going on to 1000.
    for (int number = 2; number <= 999; ++number)
        Testing::WriteFile((Path("New ") + String::Number(number) + ".xml").GetCString(), "");
    EXPECT_FALSE(FileExplorer::MakeUniqueFileName(root, "New").IsValid());
}

TEST_F(Explorer, AFolderThatMovesWithItsParentIsNotMovedAgain)
{
    Show({"outer/inner/a.xml", "to/b.xml"});
    Click(Row("outer"));
    Click(Row("outer/inner"), Modifier::kCommand);
    Testing::SlotProbe renamed;
    // The leading 2 marks a signal and the leading 1 a slot. The slot takes no arguments and
    // merely counts the calls.
    Object::Connect(view, "2sigFolderRenamed(const String&,const String&)", &renamed, "1slotCall()");
    Drag(Row("outer"), Row("to"));

    EXPECT_EQ(Contents("to/outer/inner/a.xml"), "outer/inner/a.xml");
    EXPECT_TRUE(platform.alerts.empty());
    // Moving outer takes inner along. A second move of inner would look for a path that is gone,
    // and show up as an alert or as a second signal.
    EXPECT_EQ(renamed.nCalls, 1);
    EXPECT_EQ(view->GetSelectedFiles(), Names{});
    EXPECT_TRUE(view->IsFolderSelected(Path("to/outer")));
}

TEST_F(Explorer, DeletingTrashesTheSelectedFilesAndNotTheOneLastLoaded)
{
    Show({"a.xml", "b.xml", "c.xml"});
    // Selecting a.xml first makes it the file loaded last from code, while the clicks below move
    // the selection to the other two.
    view->SelectFile(Path("a.xml"));
    Click(Row("b.xml"));
    Click(Row("c.xml"), Modifier::kCommand);
    platform.alertAnswers = {"Yes"};
    EXPECT_TRUE(view->DeleteSelection());

    EXPECT_EQ(Rows(), (Names{"<Special>", "a"}));
    EXPECT_EQ(Contents("a.xml"), "a.xml");
    // The trash lies inside the sandbox, in the usual folder of a Linux desktop, and keeps the
    // file with its contents.
    EXPECT_EQ(Testing::ReadFile(Testing::Sandbox::PathOf(".local/share/Trash/files/b.xml")), "b.xml");
}

TEST_F(Explorer, AnInterruptedPressNeverEndsInADrop)
{
    Show({"f/a.xml", "to/b.xml", "c.xml"});
    // After an interruption the view must have given up the mouse capture. Moving to another
    // folder and releasing there must then leave the rows as they were.
    const auto expectNoDrop = [&] {
        EXPECT_EQ(frame->GetCapture(), nullptr);
        Move(Row("to"));
        Release(Row("to"));
        EXPECT_EQ(Rows(), (Names{"<Special>", "f", "a", "to", "b", "c"}));
    };

    Testing::SlotProbe probe;
    // The message box opens from inside the question about the selection, while the mouse button
    // is still down.
    probe.onCall = [&] { Native::MessageBoxOK(frame->GetNativeView(), "", "", Native::AlertStyle::Information); };
    Object::Connect(view, "2sigConfirmSelectionChange(bool&)", &probe, "1slotCall()");
    Press(Row("c.xml"));
    expectNoDrop();

    Press(Row("f"));
    RightClick(Row("f"));
    expectNoDrop();

    // A refusal shows nothing, and ends the press all the same.
    Object::Disconnect(view, nullptr, &probe);
    // The probe is disconnected first so that no message box can end the press; the refusal alone
    // has to do it.
    Refuser refuser;
    Object::Connect(view, "2sigConfirmSelectionChange(bool&)", &refuser, "1slotRefuse(bool&)");
    Press(Row("c.xml"));
    EXPECT_TRUE(view->GetSelectedFiles().empty());
    expectNoDrop();
}

TEST_F(Explorer, ADeletionThatTrashesNothingSaysSo)
{
    Show({"a.xml", "gone.xml"});
    Click(Row("gone.xml"));
    // The file vanishes behind the view's back, so its row is stale when the deletion is
    // confirmed. Nothing is trashed, yet the row has to go.
    Util::File(Path("gone.xml")).Remove(true);
    platform.alertAnswers = {"Yes"};
    EXPECT_FALSE(view->DeleteSelection());
    EXPECT_EQ(Rows(), (Names{"<Special>", "a"}));

    // A file in the trash's place makes it unusable.
    Testing::WriteFile(Testing::Sandbox::PathOf(".local/share/Trash"), "");
    Click(Row("a.xml"));
    // The second answer closes the error that follows once the confirmed deletion has failed.
    platform.alertAnswers = {"Yes", "OK"};
    EXPECT_FALSE(view->DeleteSelection());
    EXPECT_EQ(platform.alerts.back().strTitle, "Error");
    EXPECT_EQ(Contents("a.xml"), "a.xml");
}

TEST_F(Explorer, ANewFolderThatCannotBeMadeSaysWhy)
{
    Show({"a.xml"});
    // The root is removed after the view has read it, so making the folder fails with the system's
    // own message, which the alert passes on.
    std::filesystem::remove_all(Path("").GetCString());
    platform.alertAnswers = {"OK"};
    view->NewFolder();
    // Reading the last alert of an empty list would be undefined, hence the stop here.
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts.back().strTitle, "Error");
    EXPECT_EQ(platform.alerts.back().strMessage,
              String("Unable to create a new folder in " + Testing::Sandbox::PathOf("root") +
                     ".\nNo such file or directory"));
}

TEST_F(Explorer, ANameWithABackslashIsNeverTakenForAnotherFile)
{
    // On Linux a backslash is an ordinary character in a name. Were it read as a separator, the
    // second file would look like f/a.xml; instead both such entries get no row.
    Show({"f/a.xml", "f\\a.xml", "g\\/b.xml"});
    EXPECT_EQ(Rows(), (Names{"<Special>", "f", "a"}));
}

TEST_F(Explorer, AViewThatDiesDuringAQuestionChangesNothing)
{
    // Each operation opens a prompt: the confirmation, the question about the namesake in to, and
    // the inline editor. The lambdas read view when they run, so each pass uses the view that Show
    // has just made.
    const std::function<void()> operations[] = {
        [&] { view->DeleteSelection(); },
        [&] { view->MoveEntries(Path("to")); },
        [&] { Rename("a.xml", {String("b")}); },
    };
    // The view is destroyed while its own member function waits for the answer. That function must
    // notice this before it touches a member or a file, even though the answer is Yes.
    platform.whilePromptIsOpen = [&] { delete view; };
    for (const auto& operation : operations)
    {
        Show({"a.xml", "to/a.xml"});
        Click(Row("a.xml"));
        platform.alertAnswers = {"Yes"};
        operation();
        EXPECT_EQ(Contents("a.xml"), "a.xml");
        EXPECT_EQ(Contents("to/a.xml"), "to/a.xml");
    }
}

TEST_F(Explorer, OptionOpensAndClosesAWholeSubtree)
{
    Show({"f/g/a.xml"});
    // f stays in row 1 whatever is open below it, so one point serves for every click.
    const Point arrow = view->GetExpanderRect(1).TopLeft();
    Click(arrow, Modifier::kOption);
    // The option click closed g along with f, so the plain click opens f alone and g still hides
    // its file.
    Click(arrow);
    EXPECT_EQ(Rows(), (Names{"<Special>", "f", "g"}));

    Click(arrow);
    // A plain click left f closed; with option held, opening it opens g as well, and the refresh
    // must keep both open.
    Click(arrow, Modifier::kOption);
    view->Refresh();
    EXPECT_EQ(Rows(), (Names{"<Special>", "f", "g", "a"}));
}

TEST_F(Explorer, PagesAndTheWheelMoveThroughALongList)
{
    Show({"1.xml", "2.xml", "3.xml", "4.xml", "5.xml", "6.xml", "7.xml", "8.xml"});
    view->SetGeometry(0, 0, 300, 100);
    Click(Row("1.xml"));
    // A page is the five rows that fit whole: from row 1 to row 6, and from row 8 back to row 3.
    // At the end, the down key stays on the last file.
    const std::pair<uint32_t, const char*> steps[] = {
        {Key::kPageDown, "6.xml"}, {Key::kEnd, "8.xml"}, {Key::kDown, "8.xml"}, {Key::kPageUp, "3.xml"}};
    for (const auto& [uKey, name] : steps)
    {
        EXPECT_TRUE(Key(uKey));
        EXPECT_EQ(view->GetSelectedFiles(), Names{Path(name)});
        EXPECT_TRUE(view->IsLastSelectedVisible());
    }

    // Twenty steps up are more than the list has, so the position must stop at the first row.
    Wheel({100, 50}, 20);
    EXPECT_EQ(view->GetFirstVisibleRow(), 0);
}
