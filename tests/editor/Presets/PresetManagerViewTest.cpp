/*
 * Runs the whole preset manager window against real files in a sandbox and scripted answers to its
 * prompts. The fixture makes the view the frame's root and loads the explorer; the tests then
 * click rows and buttons and check the files on disk, the preset manager's state and the gesture
 * names. Answers must be queued before the action that opens the prompt, in the order the prompts
 * appear. Gesture 60 is renamed wherever a test needs an unsaved edit, which makes lost or kept
 * edits easy to tell.
 */
#include "editor/Presets/PresetManagerView.h"
#include "Support/Common/Sandbox.h"
#include "Support/Editor/EditorRig.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Native/Keys.h"
#include "Util/System/RunLoop.h"
#include "editor/Presets/GestureListBox.h"
#include "editor/Presets/PresetExplorerView.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

using namespace UI;
namespace fs = std::filesystem;

namespace
{

// The view is made by its member initialiser, and explorer and list are found by name inside it,
// so they must stay declared below it. The constructor body runs after that and fills the
// explorer.
struct PresetManagerWindow : testing::Test, Testing::EditorRig
{
    PresetManagerWindow() : EditorRig({800, 700})
    {
        frame->SetRootWindow(view);
        view->LoadExplorerOnce();
    }

    static bool Exists(const char* name) { return fs::exists(PresetPath(name).GetCString()); }
    static void Write(const char* name, const char* text) { Testing::WriteFile(PresetPath(name).GetCString(), text); }

    Point PresetRow(const String& strPath) const
    {
        // Looked up afresh on each call, since rows shift as files come and go. The path must have
        // a row, because Value is taken without a check.
        return At(explorer, 150, explorer->GetRowRect(explorer->FindRow(strPath).Value()).m_top + 5);
    }
    Point GestureRow(int note) const { return At(Find(String("Gesture Entry %1").Arg(note)), 100, 9); }
    void Push(const char* button) { Click(Centre(Find(button))); }
    void Edit() { gestures.SetGestureName(60, "Edited"); }

    PresetManagerView* view = new PresetManagerView(frame, nullptr, "Preset Manager View", &model);
    PresetExplorerView* explorer = Find<PresetExplorerView>("Preset FileExplorer");
    GestureListBox* list = Find<GestureListBox>("Gesture List Box");
};

using Notes = std::vector<uint32_t>;

} // namespace

TEST_F(PresetManagerWindow, SaveAsNamesTheNewPresetAndSaveFollowsTheEdits)
{
    platform.inlineAnswers = {String("Groove")};
    Push("Save As Button");
    EXPECT_TRUE(Exists("Groove.xml"));
    // Only the typed name may leave a file behind, not the default one.
    EXPECT_FALSE(Exists("New Preset.xml"));
    EXPECT_EQ(presets.DisplayName(), "Groove");
    EXPECT_FALSE(Find("Save Button")->IsEnabled());

    Edit();
    // The explorer marks the loaded file as modified without a reload, and the save below clears
    // the mark.
    EXPECT_EQ(explorer->GetModifiedPath().Value(), PresetPath("Groove.xml"));
    Push("Save Button");
    EXPECT_FALSE(presets.IsDirty());
    EXPECT_FALSE(explorer->GetModifiedPath().IsValid());

    Push("Clone Bank Button");
    EXPECT_EQ(presets.DisplayName(), "Groove 2");
    EXPECT_TRUE(explorer->HasRow(PresetPath("Groove 2.xml")));
}

TEST_F(PresetManagerWindow, DeleteBankTakesTheHighlightedFileAndNotTheLoadedOne)
{
    Write("Bad.xml", "not a preset");
    ASSERT_TRUE(presets.WritePreset(PresetPath("Good.xml")));

    // OK closes the report that Bad.xml cannot be loaded; Yes confirms the deletion. After the
    // failed load Bad.xml stays highlighted while Good.xml stays loaded, which is the case this
    // test is about.
    platform.alertAnswers = {"OK", "Yes"};
    Click(PresetRow(PresetPath("Bad.xml")));
    Push("Delete Bank Button");

    EXPECT_FALSE(Exists("Bad.xml"));
    EXPECT_TRUE(fs::exists(Testing::Sandbox::PathOf(".local/share/Trash/files/Bad.xml")));
    EXPECT_TRUE(Exists("Good.xml"));
    EXPECT_EQ(presets.DisplayName(), "Good");

    platform.alertAnswers = {"Yes"};
    // No row is clicked in between: with the highlighted file gone, the button acts on the loaded
    // preset.
    Push("Delete Bank Button");
    EXPECT_FALSE(Exists("Good.xml"));
    // The gestures outlive their file, so they now count as unsaved and have no path.
    EXPECT_TRUE(presets.IsDirty());
    EXPECT_FALSE(presets.GetLoadedPresetInfo().m_path.IsValid());
}

TEST_F(PresetManagerWindow, UnsavedEditsAreOnlyLostWhenTheUserSaysSo)
{
    ASSERT_TRUE(presets.WritePreset(PresetPath("Drums.xml")));
    Edit();

    platform.alertAnswers = {"Cancel"};
    Click(PresetRow("<Empty>"));
    EXPECT_EQ(platform.alerts.back().strMessage, "Would you like to save the preset 'Drums'?");
    // The star marks unsaved edits; cancelling keeps both the preset and the edit.
    EXPECT_EQ(presets.DisplayName(), "*Drums");

    // A folder in the file's place makes the save fail.
    fs::remove(PresetPath("Drums.xml").GetCString());
    Write("Drums.xml/x", "");
    // Yes asks for the save and OK closes the report that it failed. The click must then not load
    // the empty bank, or the edit would be lost.
    platform.alertAnswers = {"Yes", "OK"};
    Click(PresetRow("<Empty>"));
    EXPECT_EQ(gestures.GetGestureName(60), "Edited");

    fs::remove_all(PresetPath("Drums.xml").GetCString());
    platform.alertAnswers = {"Yes"};
    Click(PresetRow("<Empty>"));
    EXPECT_EQ(gestures.GetGestureName(60), "Empty");
    // Loading the file again proves that the last save wrote the edit before the empty bank
    // replaced it.
    Click(PresetRow(PresetPath("Drums.xml")));
    EXPECT_EQ(gestures.GetGestureName(60), "Edited");
}

TEST_F(PresetManagerWindow, APresetThatCannotBeLoadedOrSavedIsReportedAsInformation)
{
    Write("Bad.xml", "not a preset");
    ASSERT_TRUE(presets.WritePreset(PresetPath("Drums.xml")));
    const auto failing = [&](const std::function<void()>& user) {
        const size_t before = platform.alerts.size();
        platform.alertAnswers = {"OK"};
        user();
        // Anything but exactly one new alert returns a default Alert, so the checks below cover
        // the number of alerts as well as the text.
        return platform.alerts.size() == before + 1 ? platform.alerts.back() : Native::Alert{};
    };
    const auto onAFullDisk = [&](const char* button) {
        // The button name is captured by value because the parameter is gone by the time the
        // returned function runs.
        return [&, button] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Files may not grow past 1000 bytes, which stands in for a full disk. The hard limit
            // is kept, as an ordinary process could not raise it again afterwards.
            const rlimit tiny{1000, limit.rlim_max};
            // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored,
            // it lets the write fail with an error instead, so this has to come before the limit
            // is lowered.
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &tiny);
            Push(button);
            // The limit covers the whole process, so it is lifted first and the signal handler put
            // back last.
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        };
    };

    // The cases run in order on one window, so the later ones start from the edited Drums preset.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Unable to load", [&] { Click(PresetRow(PresetPath("Bad.xml"))); }},
        {"Unable to save",
         [&] {
             Click(PresetRow(PresetPath("Drums.xml")));
             Edit();
             // The file is replaced by a folder of the same name after the preset was loaded, so
             // the save has a path it cannot write to.
             fs::remove(PresetPath("Drums.xml").GetCString());
             Write("Drums.xml/x", "");
             Push("Save Button");
         }},
        {"Unable to save", onAFullDisk("Save As Button")},
        {"Unable to save", onAFullDisk("Clone Bank Button")},
    };
    for (const auto& [text, user] : cases)
    {
        const Native::Alert alert = failing(user);
        EXPECT_TRUE(alert.strMessage.StartsWith(text)) << text << ": " << alert.strMessage;
        EXPECT_EQ(alert.style, Native::AlertStyle::Information) << alert.strMessage;
    }
}

TEST_F(PresetManagerWindow, AFolderThatCannotBeListedSaysWhyOnceAndAgainWhenSaving)
{
    const fs::path folder = Testing::Sandbox::PathOf("Presets");
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { fs::create_symlink(folder, folder); }, "Too many levels of symbolic links"},
        {[&] { Testing::WriteFile(folder, ""); }, " is not a folder."},
    };
    for (const auto& [make, cause] : cases)
    {
        // Clears what the previous case left. A symbolic link is removed itself and not followed.
        fs::remove_all(folder);
        make();
        // One answer for the failed listing and one for the failed save.
        platform.alertAnswers = {"OK", "OK"};
        const size_t before = platform.alerts.size();
        // Two reloads, each with a turn of the main run loop for anything that waits on it, must
        // together add a single alert.
        for (int refresh = 0; refresh < 2; ++refresh)
        {
            explorer->Reload();
            Util::RunLoop::Main().RunOnce();
        }
        ASSERT_EQ(platform.alerts.size(), before + 1) << cause;
        EXPECT_TRUE(platform.alerts.back().strMessage.StartsWith("Unable to list the presets.\nThe preset folder "))
            << platform.alerts.back().strMessage;
        EXPECT_TRUE(platform.alerts.back().strMessage.Find(cause).IsValid()) << platform.alerts.back().strMessage;
        EXPECT_EQ(platform.alerts.back().style, Native::AlertStyle::Information);

        // The user asked for this one, so the cause is reported again although the listing has
        // already named it.
        Push("Save As Button");
        ASSERT_EQ(platform.alerts.size(), before + 2) << cause;
        EXPECT_TRUE(platform.alerts.back().strMessage.StartsWith("Unable to save the preset "));
        EXPECT_TRUE(platform.alerts.back().strMessage.Find(cause).IsValid()) << platform.alerts.back().strMessage;
    }
}

TEST_F(PresetManagerWindow, TheLoadedPresetFollowsAMoveAndTheRenamingOfItsFolder)
{
    platform.inlineAnswers = {String("Live")};
    Push("New Folder Button");
    ASSERT_TRUE(presets.WritePreset(PresetPath("Set.xml")));

    Drag(PresetRow(PresetPath("Set.xml")), PresetRow(PresetPath("Live")));
    // The loaded preset's path must follow the file, or the next save would go to the old place.
    EXPECT_EQ(presets.GetLoadedPresetInfo().m_path.Value(), PresetPath("Live/Set.xml"));

    platform.inlineAnswers = {String("Tour")};
    // A double click renames the folder in place, taking the queued name. The loaded file lies
    // inside it, so its path changes from Live/Set.xml to Tour/Set.xml.
    DoubleClick(PresetRow(PresetPath("Live")));
    EXPECT_EQ(presets.GetLoadedPresetInfo().m_path.Value(), PresetPath("Tour/Set.xml"));
    EXPECT_TRUE(Exists("Tour/Set.xml"));
}

TEST_F(PresetManagerWindow, GesturesAreSelectedByClickShiftAndCommand)
{
    Click(GestureRow(60));
    Click(GestureRow(62), Modifier::kShift);
    Click(GestureRow(65), Modifier::kCommand);
    // Shift extends from 60 to 62 and so takes in 61, and Command adds 65 alone.
    EXPECT_EQ(list->GetSelectedNotes(), (Notes{60, 61, 62, 65}));

    Click(GestureRow(61));
    // The braces make a list with the single note 61, not 61 entries.
    EXPECT_EQ(list->GetSelectedNotes(), Notes{61});
}

TEST_F(PresetManagerWindow, ADraggedGestureLandsOnTheRowAndTakesTheSelectionAlong)
{
    // Taken before the drag, which leaves row 61 empty.
    const String strDragged = gestures.GetGestureName(61);
    Click(GestureRow(60));
    Click(GestureRow(62), Modifier::kShift);

    platform.alertAnswers = {"Yes"};
    Drag(GestureRow(61), GestureRow(66));
    EXPECT_EQ(gestures.GetGestureName(66), strDragged);
    EXPECT_EQ(gestures.GetGestureName(61), "Empty");
    // The drag from 61 to 66 is a shift by 5, and it applies to the whole selection: 60 to 62
    // become 65 to 67.
    EXPECT_EQ(list->GetSelectedNotes(), (Notes{65, 66, 67}));

    platform.alertAnswers = {"Yes"};
    Key(Key::kDelete);
    EXPECT_EQ(gestures.GetGestureName(66), "Empty");
}

TEST_F(PresetManagerWindow, AReleaseWithoutItsOwnPressMovesNothing)
{
    Click(GestureRow(60));
    // The press on row 60 has already ended with its click, so this release has no drag to finish.
    Release(GestureRow(64));
    // This drag ends away from the rows and must be forgotten there, so that the next release does
    // not drop it on 64.
    Drag(GestureRow(60), {5, 5});
    Release(GestureRow(64));

    // A drop would ask for confirmation first, so even a question without a move fails here.
    EXPECT_TRUE(platform.alerts.empty());
    EXPECT_FALSE(presets.IsDirty());
}

TEST_F(PresetManagerWindow, APlayedGestureIsScrolledIntoView)
{
    const Window* pRow = Find("Gesture Entry 5");
    ASSERT_TRUE(pRow->GetVisibleRect().IsEmpty());
    // The slot is called directly, as though note 5 had just become the current gesture.
    gestures.slotCurrentGestureChanged(5);
    EXPECT_TRUE(pRow->GetVisibleRect().HasArea());
}

TEST_F(PresetManagerWindow, EveryEntryOfTheLayoutFindsItsWindow)
{
    std::vector<String> unmatched;
    // The observer writes to a local vector, so the previous one must be put back before the test
    // returns. The layout is loaded a second time because the fixture was built before this
    // observer was in place.
    auto previous = LayoutFile::SetMismatchObserver([&](const String& strName) { unmatched.push_back(strName); });
    view->LoadLayout();
    LayoutFile::SetMismatchObserver(std::move(previous));
    EXPECT_EQ(unmatched, std::vector<String>());
}

TEST_F(PresetManagerWindow, AClickIsNoDragEvenWhereTwoRowsOverlap)
{
    // Goes down one pixel at a time, which relies on row 65 lying above row 59. Where rows
    // overlap, a press and a release at the same point must not be taken for different rows.
    for (int y = GestureRow(65).m_y; y <= GestureRow(59).m_y; ++y)
    {
        Click({GestureRow(60).m_x, y});
        ASSERT_TRUE(platform.alerts.empty()) << y;
        ASSERT_FALSE(presets.IsDirty()) << y;
    }
}

TEST_F(PresetManagerWindow, GesturesAreRenamedCopiedAndPasted)
{
    platform.inlineAnswers = {String("Mine")};
    DoubleClick(GestureRow(60));

    // One Yes for each step that writes over a row: the drop on 62, the paste by key on 64 and the
    // paste by menu on 65.
    platform.alertAnswers = {"Yes", "Yes", "Yes"};
    // With Command held the drag copies, so row 60 keeps its name too.
    Drag(GestureRow(60), GestureRow(62), Modifier::kCommand);
    Key('C', Modifier::kCommand);
    Click(GestureRow(64));
    Key('V', Modifier::kCommand);
    platform.menuAnswers = {"Paste"};
    RightClick(GestureRow(65));

    for (const uint32_t uNote : {60u, 62u, 64u, 65u})
        EXPECT_EQ(gestures.GetGestureName(uNote), "Mine") << uNote;
}

TEST_F(PresetManagerWindow, AChangedBuiltInBankIsSavedUnderAFreeNameBeforeTheClickedPresetLoads)
{
    ASSERT_TRUE(presets.WritePreset(PresetPath("Other.xml")));
    Click(PresetRow("<Default>"));
    Edit();

    // The first name that the user types is taken, and is not given up.
    platform.alertAnswers = {"Yes", "Cancel"};
    platform.inlineAnswers = {String("Other"), String("Aaa")};
    // Only pressed, never released: the prompts open during the press, and the frame must not be
    // left holding the mouse capture.
    Press(PresetRow(PresetPath("Other.xml")));
    EXPECT_EQ(platform.alerts.back().strMessage, "Are you sure you want to overwrite the preset 'Other'?");
    EXPECT_EQ(presets.DisplayName(), "Other");
    // The clicked preset must load unchanged; the edit belongs in Aaa.xml, as the last two lines
    // check.
    EXPECT_NE(gestures.GetGestureName(60), "Edited");
    EXPECT_EQ(frame->GetCapture(), nullptr);

    Click(PresetRow(PresetPath("Aaa.xml")));
    EXPECT_EQ(gestures.GetGestureName(60), "Edited");
}

TEST_F(PresetManagerWindow, WithNoFileLeftToActOnCloneAndDeleteAreDisabled)
{
    Write("Bad.xml", "not a preset");
    // The file was written behind the explorer's back, so it is loaded again to give Bad.xml a
    // row.
    view->LoadExplorer();
    platform.alertAnswers = {"OK", "Yes"};
    Click(PresetRow(PresetPath("Bad.xml")));
    Push("Delete Bank Button");

    // Deleting the only file leaves the built-in bank, which has no file to clone or delete.
    EXPECT_EQ(presets.DisplayName(), "<Default>");
    EXPECT_FALSE(Find("Clone Bank Button")->IsEnabled());
    EXPECT_FALSE(Find("Delete Bank Button")->IsEnabled());
}
