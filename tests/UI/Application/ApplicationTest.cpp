/*
 * Runs a whole application against a fake desktop and checks how it starts, serves its menus and
 * ends. The fixture connects the main window's dropped-files signal to a recorder, and the tests
 * then quit, close or choose menu items. What should happen during the run is queued beforehand,
 * because RunApplication returns only when the application ends.
 */
#include "UI/Application/Application.h"

#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"
#include "UI/Application/ApplicationMainWindow.h"
#include "UI/Application/ApplicationShell.h"
#include "Util/Files/Path.h"
#include "Util/System/RunLoop.h"
#include "Util/System/SystemInfo.h"

#include <gtest/gtest.h>

namespace
{

using namespace UI;
using Paths = std::vector<String>;

// Keeps each delivery as its own list, which tells one batch of two paths from two batches of one.
class Documents : public Object
{
    OBJECT(Documents, Object);

public:
    SLOT(slotOpen, const std::vector<String>& paths) { deliveries.push_back(paths); }

    std::vector<Paths> deliveries;
};

class Standalone : public testing::Test
{
protected:
    void OpenMainWindow()
    {
        auto* pMain = new ApplicationMainWindow("Mixer", host.get());
        // Signal and slot are matched by text, so a rename of either must be repeated here.
        // Connecting before Create means that no delivery from then on is missed.
        Object::Connect(pMain, "2sigFilenamesDropped(const vector<String>&)", &documents,
                        "1slotOpen(const vector<String>&)");
        ApplicationMainWindow::Create(host.get(), &desktop.canvas,
                                      {.contentRect = Rect::FromXYWH(50, 60, 300, 200), .strName = "Mixer"});
        pMain->ShowWindow(33);
    }

    Application application{"Acme", "Mixer"};
    Native::ApplicationShell& shell = application.GetShell();
    Testing::Desktop desktop;
    scoped_ptr<Native::HostWindow> host = desktop.platform.CreateHostWindow(&desktop.canvas, "Mixer", nullptr, nullptr);
    Documents documents;
    Testing::SlotProbe probe;
};

TEST_F(Standalone, OpensItsArgumentsAndQuitsOnceNobodyObjects)
{
    OpenMainWindow();
    EXPECT_TRUE(host->IsShown());
    EXPECT_EQ(desktop.canvas.GetUICodeToken(), application.GetUICodeToken());

    const std::function<void()> quit = [this] {
        shell.GetMainMenu().InvokeCommand(shell.GetMainMenu().GetMenu(0)->GetItemCommandId(0));
    };
    // The first request is refused and another one queued, posted so that it starts after this
    // signal has returned. The second call raises no objection, which lets the run end.
    probe.onCall = [&] {
        if (probe.nCalls > 1)
            return;
        application.VetoQuit();
        Util::RunLoop::Main().Post(quit);
    };
    Object::Connect(&application, "2sigConfirmQuit()", &probe, "1slotCall()");
    Util::RunLoop::Main().Post(quit);

    EXPECT_EQ(Native::RunApplication(application, std::array{"song.wav"}), 0);
    EXPECT_EQ(probe.nCalls, 2);
    EXPECT_EQ(documents.deliveries, std::vector<Paths>{{Util::Path::MakeAbsolute("song.wav")}});
}

TEST_F(Standalone, FilesWaitForTheWindowAndClosingItEndsTheRun)
{
    // There is no window to take the files yet, so both calls are held and arrive later as one
    // delivery, in order.
    shell.OpenFiles({"/a"});
    shell.OpenFiles({"/b"});
    OpenMainWindow();
    host->PostClose();
    Native::RunApplication(application);

    ASSERT_EQ(documents.deliveries.size(), 1u);
    EXPECT_EQ(documents.deliveries[0], (Paths{"/a", "/b"}));
    EXPECT_EQ(Util::Preferences("com.acme.mixer").GetString("HostWindowGeometry/Mixer.Geometry"),
              Rect::FromXYWH(50, 60, 300, 200).ToString());
}

TEST_F(Standalone, MenuItemsRunTheWindowsCommandsUnlessADialogIsOpen)
{
    OpenMainWindow();
    host->GetMenu()->AddCommandHandler(7, {.pReceiver = &probe, .strSlot = "1slotCall()"});
    const auto pInner = std::make_shared<Native::PopupMenu>();
    pInner->AddItem({.strTitle = "About APPNAME", .command = shell.MakeWindowCommand(7)});
    const auto pHelp = std::make_shared<Native::PopupMenu>();
    pHelp->AddItem({.strTitle = "More", .pSubmenu = pInner});
    shell.AddMenu("Help", pHelp);
    EXPECT_EQ(pInner->GetItems()[0].strTitle, "About " + Util::GetBundleDisplayName());

    const auto choose = [&] { shell.GetMainMenu().InvokeCommand(pInner->GetItemCommandId(0)); };
    // Runs while the message box is open, when the command must do nothing. The same choice counts
    // once the box has closed.
    desktop.platform.whilePromptIsOpen = choose;
    Native::MessageBoxOK({}, "Busy", "Wait", Native::AlertStyle::Notice);
    EXPECT_EQ(probe.nCalls, 0);
    choose();
    EXPECT_EQ(probe.nCalls, 1);
}

} // namespace
