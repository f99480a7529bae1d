/*
 * Runs a whole application on a real X server, from its first window to its exit. The fixture
 * installs the X11 platform and can open a main window filled with one colour. Inside the run loop
 * a repeating timer plays the user: it waits for that colour on the screen and then chooses Quit
 * until the application ends. A slot object collects the files that the application was started
 * with.
 */
#include "Support/UI/ProbeWindow.h"
#include "Support/X11/X11Rig.h"
#include "UI/Application/Application.h"
#include "UI/Application/ApplicationMainWindow.h"
#include "UI/Application/ApplicationShell.h"
#include "UI/Core/Canvas.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Native/X11/InstallX11Platform.h"
#include "Util/Files/Path.h"
#include "Util/System/RunLoop.h"

#include <gtest/gtest.h>

namespace
{

using namespace Testing;
using UI::Rect;

class Documents : public Object
{
    OBJECT(Documents, Object);

public:
    SLOT(slotOpen, const std::vector<String>& paths) { deliveries.push_back(paths); }

    std::vector<std::vector<String>> deliveries;
};

/// A program of its own on the real platform: the application comes before the canvas, which takes its token.
class StandaloneOnX11 : public testing::Test
{
protected:
    static constexpr uint32_t kTeal = 0x108080;
    static constexpr X11Rig::Area kContent{50, 60, 300, 200};

    // The body runs after the members are made, so the X server rig is already up when the
    // platform is installed.
    StandaloneOnX11() { UI::Native::InstallX11Platform(); }
    ~StandaloneOnX11() override { UI::Native::PlatformSupportFactory::SetInstance(nullptr); }

    void OpenMainWindow()
    {
        host = UI::Native::PlatformSupportFactory::CreateHostWindow(&canvas, "Mixer", nullptr, nullptr);
        auto* pMain = new UI::ApplicationMainWindow("Mixer", host.get());
        Object::Connect(pMain, "2sigFilenamesDropped(const vector<String>&)", &documents,
                        "1slotOpen(const vector<String>&)");
        UI::ApplicationMainWindow::Create(
            host.get(), &canvas,
            {.contentRect = Rect::FromXYWH(kContent.x, kContent.y, kContent.width, kContent.height),
             .strName = "Mixer"});
        // Read after the window is created, when the frame has its size; the main window and the
        // probe both fill it.
        const Rect bounds = host->GetFrame()->GetBounds();
        pMain->SetGeometry(bounds);
        (new ProbeWindow(log, host->GetFrame(), pMain, "content", bounds))->SetColor(kTeal);
        pMain->ShowWindow(kUpdateIntervalMs);
    }

    /// Chooses the first item of the application's own menu, which is Quit.
    void ChooseQuit()
    {
        UI::Native::Menu& menu = application.GetShell().GetMainMenu();
        menu.InvokeCommand(menu.GetMenu(0)->GetItemCommandId(0));
    }

    static constexpr unsigned kUpdateIntervalMs = 20;

    X11Rig x11;
    Application application{"Acme", "Mixer"};
    UI::Canvas canvas{"Mixer", 1, 0, String(), "UI/Layout"};
    scoped_ptr<UI::Native::HostWindow> host;
    Documents documents;
    EventLog log;
    SlotProbe vetoes;
};

TEST_F(StandaloneOnX11, ShowsItsWindowOpensItsArgumentAndQuitsOnceNobodyObjects)
{
    OpenMainWindow();
    // Objects to the first request alone. The count already includes the current call.
    vetoes.onCall = [&] {
        if (vetoes.nCalls == 1)
            application.VetoQuit();
    };
    Object::Connect(&application, "2sigConfirmQuit()", &vetoes, "1slotCall()");

    // The user looks until the window is on the screen, then quits twice; the first time somebody objects.
    bool bShown = false;
    int nPassesAfterVeto = 0;
    const Util::RunLoop::Timer user({.intervalMs = kUpdateIntervalMs}, [&] {
        // The pixel is read until it is first teal; from then on bShown stays true and each pass
        // goes on to quit.
        if (!bShown && !(bShown = x11.Pixel(kContent.x + 10, kContent.y + 10) == kTeal))
            return;
        // The first quit is vetoed and leaves the count at 1. The next pass adds one here and
        // quits again, which brings the count to 2. With the veto ignored, no pass would follow
        // and this would stay 0.
        if (vetoes.nCalls == 1)
            ++nPassesAfterVeto;
        ChooseQuit();
    });
    // Without this, a quit that fails would leave the test in the run loop; after 20 seconds it
    // records a failure and stops the application.
    const Util::RunLoop::Timer giveUp({.delayMs = 20000}, [&] {
        ADD_FAILURE() << "the application is still running";
        UI::Native::StopApplication(application);
    });

    const Watchdog::Stage stage(x11.GetWatchdog(), "in the application's run loop");
    // Blocks until the application stops, so the timers above must exist before it.
    EXPECT_EQ(UI::Native::RunApplication(application, std::array{"song.wav"}), 0);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(vetoes.nCalls, 2);
    EXPECT_EQ(nPassesAfterVeto, 1);
    // Quitting leaves the window open; it goes with the fixture.
    EXPECT_TRUE(host->IsShown());
    // The argument arrives once, as an absolute path, through the same signal as dropped files.
    EXPECT_EQ(documents.deliveries, std::vector<std::vector<String>>{{Util::Path::MakeAbsolute("song.wav")}});
}

} // namespace
