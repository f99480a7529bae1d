/*
 * Drives one plugin instance through the host's entry calls on a fake desktop and checks how its
 * editor window opens, closes and is rebuilt, then how it finds its preset folder, language and
 * help. PluginRig sends the calls; the test product's window counts itself in the journal, while
 * the platform keeps its own list of native windows. The two can differ for a while, because a
 * closed window's object may outlive its native window. Work put off to the run loop gets its turn
 * in Tick or Wait, so the place of these calls among the checks matters.
 */
#include "DSP/Element/ElementCommand.h"
#include "DSP/Element/ElementImpl.h"
#include "Support/Common/Sandbox.h"
#include "UI/Core/CanvasUICodeToken.h"
#include "plugin/Editor/PluginFrame.h"
#include "plugin/TestProduct.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

using namespace Testing;
using ProductFiles = PluginRig;

class EditorHosting : public PluginRig
{
protected:
    // Goes through the main window, so an editor must be open. A UICodeScope made with this token
    // makes the plugin believe that UI code is still on the stack.
    shared_ptr<UI::CanvasUICodeToken> Token()
    {
        return plugin->GetMainWindow()->GetFrame()->GetCanvas()->GetUICodeToken();
    }
};
using EditorHostingThreads = EditorHosting;

TEST_F(EditorHosting, OpensOnceAndFailsWithoutADisplay)
{
    // The failed attempt must leave no window object behind, and the same instance must be able to
    // open once there is a display.
    platform.bHasDisplay = false;
    EXPECT_EQ(Editor(FRACTAVO_EDITOR_CREATE), FRACTAVO_EDITOR_FAILED);
    EXPECT_EQ(journal.windowsAlive, 0);

    platform.bHasDisplay = true;
    EXPECT_EQ(Editor(FRACTAVO_EDITOR_CREATE), FRACTAVO_OK);
    // A second create is refused, and the checks below show that the first window stays in place.
    EXPECT_EQ(Editor(FRACTAVO_EDITOR_CREATE), FRACTAVO_EDITOR_FAILED);
    EXPECT_EQ(plugin->GetEditorView(), platform.GetWindows().at(0)->GetNativeView());
    EXPECT_EQ(plugin->GetMainWindow()->GetFrame()->GetSize(), (UI::Size{1000, 704}));

    Editor(FRACTAVO_EDITOR_CLOSE);
    EXPECT_FALSE(plugin->IsEditorOpen());
    EXPECT_TRUE(platform.GetWindows().empty());
}

TEST_F(EditorHosting, AFormatChangeRebuildsItInTheSameView)
{
    Editor(FRACTAVO_EDITOR_CREATE);
    // PluginRig::Editor puts x 3, y 4 and host value 99 into its record. The host does not send
    // them again after the format change, so the second window has to take them over from the
    // first.
    Editor(FRACTAVO_EDITOR_SET_ORIGIN);
    const UI::NativeView view = plugin->GetEditorView();
    // The rig creates the instance at 48000, so this is a real change and makes a second window.
    SetRate(96000);

    EXPECT_EQ(journal.windowsMade, 2);
    EXPECT_EQ(plugin->GetEditorView(), view);
    EXPECT_EQ(plugin->GetMainWindow()->GetFramePosition(), (UI::Point{3, 4}));
    EXPECT_EQ(plugin->GetMainWindow()->GetHostWindowTag(), 99u);
}

TEST_F(EditorHosting, ACloseSavesTheStickyValuesAndLeavesNoMeterRunningAndNoRefreshOwed)
{
    // Travels between the two roles for as long as nobody cancels it, as the editor's meters do.
    class Meter final : public DSP::ElementCommand
    {
    public:
        explicit Meter(bool& retired) : m_retired(retired) {}
        // The command is given away by unique_ptr, so its destructor is the sign that the queues
        // have let go of it.
        ~Meter() override { m_retired = true; }
        bool Execute() override { return true; }
        bool ExecuteUI() override { return true; }

    private:
        bool& m_retired;
    };

    // Closing what is not open changes nothing, not even the user's sticky values.
    constexpr char kStickyKey[] = "Params.Main.Float.Depth";
    Set(kStickyDepth, 0.75f);
    Editor(FRACTAVO_EDITOR_CLOSE);
    // The fallback of 0 comes back, which shows that 0.75 was not written.
    EXPECT_EQ(plugin->GetSettings().GetFloat(kStickyKey, 0), 0);

    Call(FRACTAVO_OP_RESUME, FRACTAVO_THREAD_UI);
    Editor(FRACTAVO_EDITOR_CREATE);
    bool retired = false;
    Process();
    journal.amplifier.lock()->PostCommand(std::make_unique<Meter>(retired));
    // Process gives the audio role its turn and Wait the UI role. Several trips show that the
    // command is sent on again and not dropped after the first.
    for (int trip = 0; trip < 3; ++trip)
    {
        Process();
        Wait(100);
    }
    EXPECT_FALSE(retired);

    // No Tick follows before the close, so the refresh for this change is still owed when the
    // editor goes.
    Set(kGain, 2);
    Editor(FRACTAVO_EDITOR_CLOSE);
    // Both roles run once more, so that the cancelled command can be destroyed on whichever side
    // it was.
    Process();
    Wait(100);
    EXPECT_TRUE(retired);
    EXPECT_EQ(plugin->GetSettings().GetFloat(kStickyKey, 0), 0.75f);

    // The refresh that the first editor never took must not hold back the next one's.
    Editor(FRACTAVO_EDITOR_CREATE);
    // Whatever the opening itself refreshed is left out, so the count below belongs to the one
    // change.
    journal.refreshes = 0;
    Set(kGain, 3);
    Tick();
    EXPECT_EQ(journal.refreshes, 1);
}

TEST_F(EditorHosting, ACloseFromInsideUICodeFreesNothingUntilThatHasReturned)
{
    Editor(FRACTAVO_EDITOR_CREATE);
    {
        // Stands for UI code that is still running, such as a prompt with a loop of its own, when
        // the host closes the editor.
        const UI::UICodeScope prompt(Token());
        Editor(FRACTAVO_EDITOR_CLOSE);
        // The loop runs while the scope is held. A deletion merely postponed to the next turn of
        // the loop would happen here and show in windowsAlive, while the native window has to be
        // gone already.
        Wait(50);
        EXPECT_TRUE(platform.GetWindows().empty());
        EXPECT_EQ(journal.windowsAlive, 1);
    }
    Wait(50);
    EXPECT_EQ(journal.windowsAlive, 0);
}

TEST_F(EditorHosting, AFormatChangeFromInsideUICodeKeepsTheEditedElementsAlive)
{
    Editor(FRACTAVO_EDITOR_CREATE);
    // A copy of the weak pointer, because the rebuild points journal.amplifier at the new
    // amplifier.
    const auto edited = journal.amplifier;
    {
        const UI::UICodeScope prompt(Token());
        SetRate(96000);
        Wait(50);
        // Old and new exist side by side here: the transform already works at 96000, while the old
        // amplifier is still held for the editor code that may be using it.
        // TestTransform::ShareEditedObjects is what lets it outlive its replacement.
        EXPECT_EQ(journal.amplifier.lock()->GetSampleRate(), 96000);
        EXPECT_FALSE(edited.expired());
    }
    Wait(50);
    EXPECT_TRUE(edited.expired());
    EXPECT_EQ(journal.windowsMade, 2);
    EXPECT_EQ(journal.windowsAlive, 1);
}

TEST_F(EditorHostingThreads, TheWindowsOwnThreadRebuildsItAfterAnotherChangedTheFormat)
{
    const Util::RunLoop::ThreadClaim claim;
    Editor(FRACTAVO_EDITOR_CREATE);
    // The join means that the format change has returned before the next check. This thread's loop
    // has not run since, so the window count must still be 1 until Tick.
    std::jthread([&] { SetRate(96000, FRACTAVO_THREAD_AUDIO); }).join();
    EXPECT_EQ(journal.windowsMade, 1);
    Tick();
    EXPECT_EQ(journal.windowsMade, 2);
}

TEST_F(EditorHosting, TheWrapperHearsOfUICodeOnlyWhileTheInstanceLives)
{
    Editor(FRACTAVO_EDITOR_CREATE);
    // A shared pointer of the test's own, so that the token can still be used after Destroy has
    // taken the editor away.
    const auto pToken = Token();
    // Forgets the calls made while the editor was opening.
    TakeHostCalls(FRACTAVO_HOST_LEAVE_UI_CODE);
    {
        const UI::UICodeScope outer(pToken);
        const UI::UICodeScope inner(pToken);
        // The instance goes while two nested scopes are open, and another scope follows later.
        // Together they may give the wrapper exactly one leave call.
        Destroy();
    }
    {
        const UI::UICodeScope later(pToken);
    }
    EXPECT_EQ(TakeHostCalls(FRACTAVO_HOST_LEAVE_UI_CODE).size(), 1u);
}

TEST_F(ProductFiles, TheVersionNamesPlatformAndFormat)
{
    // The rig creates its instance with the AU host format, which is why that name ends a Linux
    // version.
    EXPECT_EQ(plugin->VersionString(), "v1.05.593.Linux64.Intel.AU");
}

TEST_F(ProductFiles, ThePresetFolderIsTheChosenOneWhileThatExists)
{
    // The percent sign and the space would expose code that takes the path for a format string or
    // an escaped address.
    const std::string home = Sandbox::PathOf("100%2 mine");
    setenv("HOME", home.c_str(), 1);
    const String standard(home + "/Documents/Qvortex Fractavo Presets");
    EXPECT_EQ(ResolvePresetFolder(*plugin), standard);

    // The folder does not exist yet, so the standard one is still the answer. Writing a file into
    // it brings it into being, and the result then ends in a slash.
    plugin->SetPresetFolder(String(home + "/Banks"));
    EXPECT_EQ(ResolvePresetFolder(*plugin), standard);
    WriteFile(home + "/Banks/a.xml", "");
    EXPECT_EQ(ResolvePresetFolder(*plugin), String(home + "/Banks/"));

    // A support folder that cannot be made is no obstacle.
    setenv("XDG_DATA_HOME", (home + "/Banks/a.xml/data").c_str(), 1);
    // The support folder would have to lie below a.xml, which is a file, so it cannot be created.
    EXPECT_EQ(ResolvePresetFolder(*plugin), String(home + "/Banks/"));
}

TEST_F(ProductFiles, MissingHelpIsToldToTheUserWithItsPath)
{
    WriteFile(Sandbox::PathOf(".local/share/Qvortex/Fractavo/Noise/any.wav"), "");
    Editor(FRACTAVO_EDITOR_CREATE);
    EXPECT_FALSE(plugin->LaunchHelp({}, {}));
    EXPECT_EQ(platform.alerts.at(0).strMessage,
              String("The help file (" + Sandbox::PathOf(".local/share/Qvortex/Fractavo/Help/en_mac/index.html") +
                     ") was not found. Please reinstall Fractavo in order to access its help file."));
}

TEST_F(ProductFiles, TheLanguageIsAKnownCodeAsStoredOrEnglish)
{
    // A known code keeps the case that it was stored in, so DE does not become de, while the
    // unknown xx gives en.
    const std::pair<const char*, const char*> cases[] = {{"DE", "DE"}, {"ja", "ja"}, {"xx", "en"}, {"", "en"}};
    for (const auto& [stored, expected] : cases)
    {
        plugin->GetSettings().SetString("Lang", stored);
        EXPECT_EQ(plugin->GetLanguage(), String(expected)) << stored;
    }
}

TEST_F(ProductFiles, InstalledHelpOpensAtThePageAskedOrSaysWhereItIs)
{
    const std::string opener = Sandbox::PathOf("bin/xdg-open");
    // Takes the place of the desktop's opener and writes the address it was given to a file that
    // the test can read.
    WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"$HOME/opened\"\n");
    chmod(opener.c_str(), S_IRWXU);
    // PATH is replaced twice below and belongs to the whole process, so it is put back at the end.
    const String path = std::getenv("PATH");
    // With this folder alone in PATH, the script is the one xdg-open that can be found. It needs
    // nothing else from PATH, since it names its shell in full and printf is built into it.
    setenv("PATH", Sandbox::PathOf("bin").c_str(), 1);
    const std::string help = Sandbox::PathOf(".local/share/Qvortex/Fractavo/Help/en_mac/index.html");
    const std::string firstSteps =
        Sandbox::PathOf(".local/share/Qvortex/Fractavo/Help/en_mac/pages/quickstart_firststeps.htm");
    WriteFile(Sandbox::PathOf(".local/share/Qvortex/Fractavo/Noise/any.wav"), "");
    WriteFile(help, "");
    WriteFile(firstSteps, "");

    // Each topic that the help has a page for opens that page; the others ask the manual for it.
    const Util::HelpPage pages[] = {{1005, "Quickstart_FirstSteps.htm"}, {1006, "Introduction_Welcome.htm"}};
    EXPECT_EQ(plugin->FindHelpFile(), String(help));
    // The table's Quickstart_FirstSteps.htm has to match the file quickstart_firststeps.htm, so
    // the name is put in lower case.
    EXPECT_TRUE(plugin->LaunchHelp(1005, pages));
    // The opener is a child process; its output is complete once it has ended.
    wait(nullptr);
    EXPECT_EQ(ReadFile(Sandbox::PathOf("opened")), "file://" + firstSteps);
    // No file exists for this page, so the index is opened with the page in its query.
    EXPECT_TRUE(plugin->LaunchHelp(1006, pages));
    wait(nullptr);
    EXPECT_EQ(ReadFile(Sandbox::PathOf("opened")), "file://" + help + "?page=pages/introduction_welcome.htm");
    EXPECT_TRUE(platform.alerts.empty());

    // Without an opener the editor names the file, to be opened by hand.
    Editor(FRACTAVO_EDITOR_CREATE);
    setenv("PATH", Sandbox::PathOf("nowhere").c_str(), 1);
    // The answer is still true, since the user has been told by an alert which file to open and
    // which opener was missed.
    EXPECT_TRUE(plugin->LaunchHelp(1005, pages));
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].strTitle, "Help Not Opened");
    EXPECT_NE(platform.alerts[0].strMessage.View().find(help), std::string_view::npos);
    EXPECT_NE(platform.alerts[0].strMessage.View().find("xdg-open"), std::string_view::npos);
    setenv("PATH", path.GetCString(), 1);
}

TEST_F(EditorHosting, OpacityIsTakenInPerCentAndOnlyChangesAreSent)
{
    Editor(FRACTAVO_EDITOR_CREATE);
    UI::MainPluginWindow& window = *plugin->GetMainWindow();
    float& shown = platform.GetWindows().at(0)->fOpacity;
    // Per cent becomes a whole alpha step: 50 gives 127.5, rounded to 128, and 30 gives 76.5,
    // rounded to 77. Values outside the range, below as well as above, give the opaque 255.
    // Neighbouring cases differ in alpha, so each has to be sent.
    const std::pair<float, float> cases[] = {{50.0f, 128.0f},  {100.0f, 255.0f}, {20.0f, 51.0f},
                                             {-10.0f, 255.0f}, {30.0f, 77.0f},   {150.0f, 255.0f}};
    for (const auto& [percent, alpha] : cases)
    {
        window.slotUpdateNativeOpacity(percent);
        EXPECT_FLOAT_EQ(shown * 255.0f, alpha) << percent;
    }

    window.slotUpdateNativeOpacity(50.0f);
    // A mark that any new value would overwrite. 50.1 per cent is 127.8 and rounds to the same 128
    // as 50, so nothing is sent and the mark stays.
    shown = 0.0f;
    window.slotUpdateNativeOpacity(50.1f);
    EXPECT_EQ(shown, 0.0f);
}
