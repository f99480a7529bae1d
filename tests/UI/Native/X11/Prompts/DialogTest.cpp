/*
 * Drives alerts and file dialogs as a user would and checks what each call returns. The helpers
 * hand `Answer` the call that shows the dialog and the user's actions, which run while it is up.
 * `AnswerDialog` first waits for the dialog by its title and keeps its area in `dialog`, because
 * the click helpers work out screen positions from that.
 */
#include "Support/Common/Sandbox.h"
#include "UI/Native/FileDialog.h"
#include "UI/Native/X11/X11Fixture.h"

using namespace Testing;
using namespace UI::Native;

namespace
{

class Dialogs : public AnyDesktopFixture
{
protected:
    static constexpr size_t kYes = 0;
    static constexpr size_t kCancel = 1;
    static constexpr size_t kNo = 2;

    Dialogs()
    {
        // The set has a file for each listing rule: matching in either case, another extension, a
        // hidden name and a match in a subfolder.
        for (const char* pszFile : {"a.png", "B.PNG", "c.txt", ".hidden.png", "sub/inner.png"})
            WriteFile(Path(pszFile), "x");
    }

    static std::string Path(const std::string& name) { return Sandbox::PathOf("files/" + name); }
    static Util::Dir Folder() { return Util::Dir(Path("").c_str()); }

    template <class Prompt>
    auto AnswerDialog(const char* pszTitle, Prompt prompt, const std::function<void()>& user)
    {
        return Answer(prompt, [&] {
            dialog = AwaitDialog(pszTitle);
            user();
        });
    }

    size_t Ask(const std::function<void()>& user, UI::NativeView view = {})
    {
        // The answer is an index into the labels in this order, not in screen order, where Yes
        // stands rightmost and No leftmost.
        const Alert alert{view ? view : editor.View(), "Question", "Save?", AlertStyle::Question,
                          {"Yes", "Cancel", "No"},     kCancel};
        return AnswerDialog("Question", [&] { return RunAlert(alert); }, user);
    }

    std::string Save(const std::function<void()>& user, FileDialog::SaveParams params = {.strFilterPattern = "*.png"})
    {
        params.folder = Folder();
        params.strTitle = "Save";
        params.parentView = editor.View();
        return AnswerDialog("Save", [&] { return ShowSaveFileDialog(params); }, user).GetCString();
    }

    void Keys(const Lines& keys)
    {
        for (const std::string& key : keys)
            x11.Key(key);
    }

    /// Counted from the right.
    void ClickButton(int index) { x11.Click(dialog.x + dialog.width - 56 - 88 * index, dialog.y + dialog.height - 29); }
    void ClickRow(int row) { x11.Click(dialog.x + 200, dialog.y + 65 + 22 * row); }

    Area dialog;
};

INSTANTIATE_TEST_SUITE_P(X11, Dialogs, testing::Bool(), AnyDesktopFixture::NameOf);

} // namespace

TEST_P(Dialogs, AnAlertAnswersToKeysButtonsAndItsCloseBox)
{
    EXPECT_EQ(Ask([&] { x11.Key("Return"); }), kYes);
    EXPECT_EQ(Ask([&] { x11.Key("Escape"); }), kCancel);
    EXPECT_EQ(Ask([&] { Keys({"Tab", "space"}); }), kNo);
    EXPECT_EQ(Ask([&] { ClickButton(2); }), kNo);
    EXPECT_EQ(Ask([&] { x11.RequestClose(x11.FindWindow("Question")); }), kCancel);
}

// Tab goes through the buttons from the left, and Return presses the one that it reached.
TEST_P(Dialogs, ReturnPressesTheFocusedButtonAndElseTheDefault)
{
    // From left to right the buttons are No, Cancel, Yes, so one Tab reaches No and two reach
    // Cancel, while Shift+Tab comes in from the right to Yes.
    const std::pair<Lines, size_t> alertCases[] = {{{"Return"}, kYes},
                                                   {{"Tab", "Return"}, kNo},
                                                   {{"Tab", "Tab", "KP_Enter"}, kCancel},
                                                   {{"Shift_L+Tab", "Return"}, kYes}};
    for (const auto& [keys, answer] : alertCases)
        EXPECT_EQ(Ask([&] { Keys(keys); }), answer) << keys.back() << " after " << keys.size() - 1;

    // Focus starts in the name field; one Tab reaches Cancel, hence the empty path, and a second
    // reaches the button that saves.
    const std::pair<Lines, std::string> saveCases[] = {
        {{"b", "Return"}, Path("b.png")}, {{"b", "Tab", "Return"}, ""}, {{"b", "Tab", "Tab", "Return"}, Path("b.png")}};
    for (const auto& [keys, path] : saveCases)
        EXPECT_EQ(Save([&] { Keys(keys); }), path) << keys.size();
}

TEST_P(Dialogs, UnderAnAlertTheEditorPaintsButGetsNoInput)
{
    EXPECT_EQ(Ask([&] {
                  editor.pProbe->SetColor(kPlum);
                  EXPECT_TRUE(Shows(105, 55, kPlum));
                  x11.Click(105, 55);
                  x11.Key("a");
                  ClickButton(0);
              }),
              kYes);
    EXPECT_EQ(Heard(0), Lines{});
}

TEST_P(Dialogs, AnAlertTakesOverFromThePopupThatOpenedIt)
{
    const Surface popup = OpenPopup();
    EXPECT_EQ(Ask(
                  [&] {
                      // The popup's grab and window must be gone while the alert runs, although
                      // the popup's own view was passed as the parent.
                      EXPECT_FALSE(x11.IsGrabbed());
                      EXPECT_FALSE(popup.pHost->HasNativeView());
                      x11.Key("Return");
                  },
                  popup.View()),
              kYes);
}

TEST_P(Dialogs, NestedDialogsEndWithTheHostsWindow)
{
    EXPECT_EQ(Ask([&] { x11.Destroy(parent); }), kCancel);
    OpenEditor();

    // The overwrite question is nested in the save dialog, so a timer looks for it every 10 ms and
    // then destroys the window under both. It is declared out here to live on after the callback
    // returns.
    std::optional<Util::RunLoop::Timer> later;
    EXPECT_EQ(Save([&] {
                  Keys({"a", "Return"});
                  later.emplace(Util::RunLoop::Timer::Schedule{.intervalMs = 10}, [&] {
                      if (x11.FindWindow("Confirm Overwrite"))
                          x11.Destroy(parent);
                  });
              }),
              "");
    // Stops the polling before a new window opens, since the callback destroys whatever `parent`
    // names by then.
    later.reset();
    OpenEditor();
    EXPECT_TRUE(Shows(300, 200, kTeal));
}

TEST_P(Dialogs, SavingAppendsTheExtensionAndAsksBeforeReplacing)
{
    const auto type = [&](const char* pszName) {
        x11.Type(pszName);
        x11.Key("Return");
    };
    EXPECT_EQ(Save([&] { type("shot.v2"); }), Path("shot.v2.png"));
    // A folder's name enters that folder; `.PNG` matches the pattern despite its case and stays as
    // typed.
    EXPECT_EQ(Save([&] {
                  type("sub");
                  type("new.PNG");
              }),
              Path("sub/new.PNG"));
    EXPECT_EQ(Save([&] {
                  type("a");
                  x11.Key("Return");
              }),
              Path("a.png"));
    // Escape closes the overwrite question alone; the name field still holds `a`, so typing `2`
    // makes `a2`.
    EXPECT_EQ(Save([&] {
                  type("a");
                  x11.Key("Escape");
                  type("2");
              }),
              Path("a2.png"));
    EXPECT_EQ(Save([&] {
                  type("missing/a");
                  x11.Key("Escape");
              }),
              "");
}

TEST_P(Dialogs, TheSaveAccessoriesReportToTheCaller)
{
    uint32_t uType = 9;
    Lines calls;
    const FileDialog::SaveParams params{
        .strFileName = "take.aif",
        .outputOptions = {.onOptions = [&](UI::NativeView) { calls.push_back("options"); },
                          .pSelectedType = &uType,
                          .uInitialType = 1},
        .checkboxes = {{"Dither", [&](bool bOn) { calls.push_back(bOn ? "on" : "off"); }, true},
                       {"Locked", {}, false, false}}};
    // The first four keys open the type menu and pick its first entry, which turns `.aif` into
    // `.wav`. The next pair presses the options button, the one after clears Dither, and Return
    // saves.
    EXPECT_EQ(Save([&] { Keys({"Tab", "space", "Down", "Return", "Tab", "space", "Tab", "space", "Return"}); }, params),
              Path("take.wav"));
    EXPECT_EQ(uType, 0u);
    EXPECT_EQ(calls, (Lines{"options", "off"}));
}

TEST_P(Dialogs, OpeningListsFoldersAndMatchingFiles)
{
    std::vector<String> paths;
    const auto open = [&] { return ShowOpenFileDialog(Folder(), "", ".png", "Open", &paths); };
    // Shift+Up from the last row selects the last two. That these are a.png and B.PNG shows that
    // c.txt and the hidden file are not listed. The call returns the first path, while `paths`
    // gets both.
    EXPECT_EQ(AnswerDialog("Open", open, [&] { Keys({"End", "Shift_L+Up", "Return"}); }), Path("a.png").c_str());
    EXPECT_EQ(paths, (std::vector<String>{Path("a.png").c_str(), Path("B.PNG").c_str()}));

    // Folders come first, so row 0 is `sub`: the first two clicks open it and the other two choose
    // inner.png, now in row 0.
    EXPECT_EQ(AnswerDialog("Open", open,
                           [&] {
                               for (int i = 0; i < 4; ++i)
                                   ClickRow(0);
                           }),
              Path("sub/inner.png").c_str());
}

TEST_P(Dialogs, AFolderCanBeMadeAndChosen)
{
    FileDialog::Panel panel{.kind = FileDialog::Panel::Kind::ChooseFolder, .folder = Folder(), .strTitle = "Folder"};
    // Shift+Tab and space start a new folder, the first Return creates it under the typed name,
    // and the second chooses it.
    const auto paths = AnswerDialog(
        "Folder", [&] { return PlatformSupportFactory::GetInstance().RunFilePanel(panel); },
        [&] { Keys({"Shift_L+Tab", "space", "n", "e", "w", "Return", "Return"}); });
    EXPECT_EQ(paths, std::vector<String>{Path("new/").c_str()});
    EXPECT_TRUE(Util::Dir(Path("new").c_str()).Exists());
}
