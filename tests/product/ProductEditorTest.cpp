/*
 * Drives the product's whole editor through the same dispatch calls for instance, audio, MIDI and
 * editor, and checks that it stops repainting once nothing changes, that its frame builds windows
 * in the product's look and that the help topics lead to real sections of the manual. The fixture
 * creates the instance first and the editor second, since later calls pass the instance pointer. A
 * tick then runs one audio block, moves the fake clock, pumps the editor and paints. Updates are
 * counted from the rectangles that the fake windows and platform record, and help pages from the
 * log of a script that takes the place of `xdg-open`.
 */
#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/UI/UIRig.h"
#include "UI/Widgets/Scrolling/ScrollView.h"
#include "Util/Files/ResourceArchive.h"
#include "Util/Text/PercentEncoding.h"
#include "editor/Controls/ColourScheme.h"
#include "editor/Controls/Decor/FractavoScrollBar.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Editor/PluginFrame.h"
#include "plugin/Plugin.h"
#include "plugin/PluginCore.h"
#include "product/PluginFactoryImpl.h"

#include <fractavo/fractavo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

constexpr uint32_t kBlock = 480; // 10 ms at the instance's rate
constexpr double kSampleRate = 48000.0;
// Has to equal `kBlock / kSampleRate`: 480 frames at 48000 Hz are 10 ms. Otherwise the editor's
// clock and the audio would drift apart over the thousands of ticks of a test.
constexpr unsigned kTickMs = 10;

/// The product's whole editor in a host that pumps it as the wrappers do, on a desktop whose clock the test moves.
class ProductEditor : public testing::Test, public Testing::Desktop
{
protected:
    ProductEditor()
    {
        ResourceArchive::Instance().Load(Util::Dir(String(Testing::BundleFolder())));
        UI::InstallProductHooks();
        PluginFactoryRegistry::SetFactoryMaker(
            []() -> scoped_ptr<PluginFactory> { return std::make_unique<PluginFactoryImpl>(); });

        // The record carries the address of `m_pInstance`, which is still null here. The calls
        // after this one pass its value, so creation has to come first.
        FractavoCreateRecord record{.hostCallback = HostCallback,
                                    .hostFormat = FRACTAVO_FORMAT_AU,
                                    .instance = &m_pInstance,
                                    .sampleRate = static_cast<float>(kSampleRate),
                                    .channelLayout = FRACTAVO_LAYOUT_STEREO};
        std::strcpy(record.pluginName, "Fractavo");
        // GoogleTest's fatal assertions can't be used in a constructor, so a failed creation is
        // recorded and the remaining calls still run.
        EXPECT_EQ(Call(FRACTAVO_OP_CREATE, FRACTAVO_THREAD_UI, &record), FRACTAVO_OK);
        FractavoRunStateRecord running{.starting = true};
        Call(FRACTAVO_OP_RESUME, FRACTAVO_THREAD_AUDIO);
        Call(FRACTAVO_OP_RUN_STATE, FRACTAVO_THREAD_AUDIO, &running);
        EXPECT_EQ(Editor(FRACTAVO_EDITOR_CREATE), FRACTAVO_OK);
    }

    ~ProductEditor() override
    {
        // The editor is closed while the instance that the call is sent to still exists, so this
        // must stay ahead of the destroy call.
        Editor(FRACTAVO_EDITOR_CLOSE);
        Call(FRACTAVO_OP_DESTROY, FRACTAVO_THREAD_UI);
    }

    uint32_t Call(uint32_t opcode, uint32_t thread, void* record = nullptr)
    {
        return PluginCore::Dispatch(FRACTAVO_CATEGORY, opcode, thread, m_pInstance, record);
    }

    uint32_t Editor(uint32_t opcode)
    {
        FractavoEditorRecord record{.opcode = opcode, .parentView = Testing::FakePlatform::kHostView};
        return Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
    }

    /// Ten milliseconds of silence through the instance, then a pump of the editor; the host's transport as given.
    void RunTick(bool bRolling)
    {
        // Both channels are value-initialised, which makes the block silent. Anything that the
        // meters show therefore comes from the gesture and not from the input.
        std::array<float, kBlock> left{}, right{};
        std::array channels{left.data(), right.data()};
        const FractavoTimeInfo time{.tempo = 120.0,
                                    .state = bRolling ? FRACTAVO_TRANSPORT_PLAYING : FRACTAVO_TRANSPORT_STOPPED,
                                    .samplePosition = m_position,
                                    .hasSamplePosition = true};
        FractavoProcessRecord record{.frames = kBlock, .channels = channels.data(), .timeInfo = &time};
        Call(FRACTAVO_OP_PROCESS, FRACTAVO_THREAD_AUDIO, &record);
        // The position moves on after the block, so the first rolling block starts at sample 0 and
        // the next at 480. With the transport stopped it stays where it is, and rolling later
        // resumes from there.
        if (bRolling)
            m_position += kBlock;

        // The clock moves before the pump, so the pump already sees the new time. Painting comes
        // last, so that what the pump made dirty is painted within the same tick.
        clock.Advance(kTickMs);
        Editor(FRACTAVO_EDITOR_PUMP);
        for (Testing::FakeHostWindow* pWindow : platform.GetWindows())
            pWindow->GetFrame()->PaintDirty();
    }

    /// The dirty areas and the areas shown over that many ticks.
    size_t CountUpdates(unsigned uTicks, bool bRolling)
    {
        // Rectangles left from earlier ticks are dropped, so the result covers this call alone.
        for (Testing::FakeHostWindow* pWindow : platform.GetWindows())
            pWindow->invalidatedRects.clear();
        platform.presentedRects.clear();
        for (unsigned i = 0; i < uTicks; ++i)
            RunTick(bRolling);

        size_t count = platform.presentedRects.size();
        // The windows are asked for again, so one that opened during the ticks is counted as well.
        for (Testing::FakeHostWindow* pWindow : platform.GetWindows())
            count += pWindow->invalidatedRects.size();
        return count;
    }

    void SendNote(uint8_t note, uint32_t velocity)
    {
        constexpr uint32_t kNoteOn = 0x90;
        // The status goes in the top byte, then the note, then the velocity, with the lowest byte
        // left zero: note 60 at velocity 100 gives 0x903C6400. A note-on with velocity 0 is MIDI's
        // way to end a note, which is how the test releases it.
        const uint32_t word = kNoteOn << 24 | uint32_t{note} << 16 | velocity << 8;
        const uint32_t offset = 0;
        FractavoMidiRecord record{.count = 1, .events = &word, .offsets = &offset};
        Call(FRACTAVO_OP_MIDI, FRACTAVO_THREAD_AUDIO, &record);
    }

    // A cast back from `void*` is valid only if the pointer was stored as a `Plugin*`, so what the
    // create call stores and this type have to change together.
    Plugin* GetPlugin() const { return static_cast<Plugin*>(m_pInstance); }
    void OpenPresetManager()
    {
        const UI::Window* pView = GetEditorWindow()->GetFrame()->FindTopLevelWindow("Fractavo View");
        // The assertion below returns from this helper only, not from the test that called it. The
        // test therefore goes on to check for itself that a second window has opened.
        const UI::Window* pButton = pView->FindChild("Preset Manager Button");
        ASSERT_NE(pButton, nullptr);
        Testing::WindowDriver(platform, GetEditorWindow()).Click(Testing::WindowDriver::Centre(pButton));
    }

    // The editor is taken to be the first window in the list, which still holds once the preset
    // manager has added a second. With no window at all, `at` throws.
    Testing::FakeHostWindow* GetEditorWindow() const { return platform.GetWindows().at(0); }

    /// Clicks the window of that name, found from the editor's view one name after another.
    void ClickOn(std::initializer_list<const char*> names)
    {
        const UI::Window* pWindow = GetEditorWindow()->GetFrame()->FindTopLevelWindow("Fractavo View");
        for (const char* name : names)
        {
            // Each name is looked up below the window found before it, so "Introduction View"
            // followed by "Yes Button" picks the button inside that view. The message names the
            // first link that is missing.
            pWindow = pWindow->FindChild(name);
            ASSERT_NE(pWindow, nullptr) << name;
        }
        Testing::WindowDriver(platform, GetEditorWindow()).Click(Testing::WindowDriver::Centre(pWindow));
    }

private:
    static int32_t HostCallback(uint32_t, uint32_t, uint32_t, void*, void*) { return 0; }

    void* m_pInstance = nullptr;
    double m_position = 0.0;
};

TEST_F(ProductEditor, PaintsNothingWhileIdleStoppedRollingOrAfterAGesture)
{
    constexpr unsigned kSettle = 300, kIdle = 1000; // three seconds to settle, then ten idle ones
    // An editor that never painted would pass every check for zero, so it must first be seen to
    // paint.
    EXPECT_GT(CountUpdates(kSettle, false), 0u) << "the editor never showed itself";
    EXPECT_EQ(CountUpdates(kIdle, false), 0u) << "with the transport stopped";

    // The count is ignored, as starting the transport may rightly change what is shown. Only the
    // idle ticks that follow have to be quiet.
    CountUpdates(kSettle, true);
    EXPECT_EQ(CountUpdates(kIdle, true), 0u) << "with the transport rolling and no gesture";

    OpenPresetManager();
    ASSERT_EQ(platform.GetWindows().size(), 2u);
    EXPECT_GT(CountUpdates(kSettle, true), 0u) << "the preset manager never showed itself";
    EXPECT_EQ(CountUpdates(kIdle, true), 0u) << "with the preset manager open";

    // What plays is shown, so the count above could have seen the meters.
    SendNote(60, 100);
    EXPECT_GT(CountUpdates(kSettle, true), 0u) << "with a gesture playing";
    SendNote(60, 0);
    CountUpdates(kSettle, true);
    EXPECT_EQ(CountUpdates(kIdle, true), 0u) << "once the gesture has ended";
}

TEST_F(ProductEditor, ItsFrameReachesItsInstanceAndBuildsInTheProductsLook)
{
    UI::PluginFrame* pFrame = GetPlugin()->GetMainWindow()->GetFrame();
    EXPECT_EQ(pFrame->GetDSPSet(), GetPlugin()->GetDSPSet());

    const auto* pWindow = new UI::Window(pFrame, nullptr, "Newcomer");
    EXPECT_EQ(pWindow->GetColor(), 0xFF00FF00u);

    const auto* pScrollView = new UI::ScrollView(pFrame, nullptr, "List");
    // The code asks for a generic scroll view and names no scroll bar class, so the dynamic cast
    // tests the type that was really built.
    EXPECT_NE(dynamic_cast<UI::FractavoScrollBar*>(pScrollView->GetVScrollBar()), nullptr);
}

/// The only program on the path is an opener that notes each address that it is handed.
class ScopedRecordingOpener
{
public:
    ScopedRecordingOpener()
    {
        // The search path will hold only this folder, so the script keeps to an absolute `/bin/sh`
        // and the shell's built-in `echo`. It appends one line for each call to `$HOME/opened`,
        // the file that `Opened` reads from the sandbox.
        Testing::WriteFile(Testing::Sandbox::PathOf("bin/xdg-open"), "#!/bin/sh\necho \"$1\" >> \"$HOME/opened\"\n");
        // A search along the path passes over a file that can't be executed.
        chmod(Testing::Sandbox::PathOf("bin/xdg-open").c_str(), S_IRWXU);
        setenv("PATH", Testing::Sandbox::PathOf("bin").c_str(), 1);
    }
    ~ScopedRecordingOpener() { setenv("PATH", m_path.c_str(), 1); }

    /// The files opened since the last call, once every opener has finished, in no particular order.
    static std::vector<std::string> Opened()
    {
        // `wait` returns -1 once the process has no children left, so this blocks until every
        // opener has ended and the log is complete.
        while (wait(nullptr) > 0)
            continue;
        const std::string record = Testing::Sandbox::PathOf("opened");
        std::vector<std::string> files;
        std::istringstream lines(std::filesystem::exists(record) ? Testing::ReadFile(record) : "");
        for (std::string line; std::getline(lines, line);)
            files.push_back(line.starts_with("file://") ? Util::PercentDecode(line.substr(7)).value_or("") : line);
        // Removing the log is what makes the next call report only newer pages.
        std::filesystem::remove(record);
        return files;
    }

private:
    // Members are initialised before the constructor's body runs, so this holds the path as it was
    // before the change, ready for the destructor to restore.
    std::string m_path = std::getenv("PATH");
};

TEST_F(ProductEditor, EachHelpTopicOpensAPageThatLeadsToItsSectionOfTheManual)
{
    Testing::Sandbox::InstallSupportFiles();
    const ScopedRecordingOpener opener;
    constexpr uint32_t kFirstTopic = 1000, kLastTopic = 1023;

    const std::string manual = Testing::BundleFolder() + "/Contents/Support/Qvortex/Fractavo/Help/en_mac/";
    ClickOn({"Introduction View", "Yes Button"});
    EXPECT_EQ(ScopedRecordingOpener::Opened(), std::vector<std::string>{manual + "pages/quickstart_firststeps.htm"});
    ClickOn({"Help Button"});
    EXPECT_EQ(ScopedRecordingOpener::Opened(), std::vector<std::string>{manual + "pages/introduction_welcome.htm"});

    // All 24 topics are launched before the log is read, so their openers may finish in any order.
    // The checks below therefore look at each page by itself and don't tie it to a topic.
    for (uint32_t topic = kFirstTopic; topic <= kLastTopic; ++topic)
        GetPlugin()->GetMainWindow()->slotLaunchHelp(topic);
    const std::vector<std::string> opened = ScopedRecordingOpener::Opened();
    ASSERT_EQ(opened.size(), kLastTopic - kFirstTopic + 1);

    const std::string index = Testing::ReadFile(manual + "index.html");
    for (const std::string& page : opened)
    {
        ASSERT_TRUE(page.starts_with(manual + "pages/")) << page;
        const std::string text = Testing::ReadFile(page);
        // The section is what stands between `index.html#` and the next quote: `index.html#abc"`
        // gives `abc`.
        const size_t start = text.find("index.html#") + std::strlen("index.html#");
        const std::string section = text.substr(start, text.find('"', start) - start);
        // The closing quote is part of the search, so `abc` isn't satisfied by a section called
        // `abcd`.
        EXPECT_NE(index.find("<section id=\"" + section + "\""), std::string::npos) << page;
    }
}

} // namespace
