#include "UI/Application/ApplicationShell.h"

#include "UI/Application/Application.h"
#include "UI/Application/ApplicationMainWindow.h"
#include "UI/Native/ModalPanel.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "Util/Files/Path.h"
#include "Util/System/RunLoop.h"
#include "Util/System/SystemInfo.h"
#include "Util/System/Thread.h"

namespace UI::Native
{

namespace
{
constexpr const char* kNamePlaceholder = "APPNAME";
}

ApplicationShell::ApplicationShell(Application& application) : Object("Application Shell"), m_application(application)
{
    const auto pMenu = std::make_shared<PopupMenu>();
    pMenu->AddItem({.strTitle = "Quit APPNAME",
                    .command = {.pReceiver = this, .strSlot = "1slotConfirmAndQuit()"},
                    .uModifiers = Modifier::kCommand,
                    .uKey = 'Q'});
    AddMenu(kNamePlaceholder, pMenu);
}

ApplicationShell::~ApplicationShell()
{
    Util::RunLoop::Main().CancelPosted(this);
}

// The main menu

void ApplicationShell::slotConfirmAndQuit()
{
    if (ValidateMenuItem() && m_application.ConfirmQuit())
        Stop();
}

void ApplicationShell::slotInvokeMenuHandler(uint uCommandId)
{
    if (!ValidateMenuItem())
        return;
    if (m_pMainWindow)
        m_pMainWindow->GetHostWindow()->GetMenu()->InvokeCommand(uCommandId);
    else
        PlatformSupportFactory::GetInstance().Beep();
}

void ApplicationShell::AddMenu(const String& strTitle, const shared_ptr<PopupMenu>& pMenu)
{
    const String strProgram = Util::GetBundleDisplayName();
    const String strName = strProgram.IsEmpty() ? kNamePlaceholder : strProgram;
    ReplaceMenuTitles(*pMenu, strName);
    m_mainMenu.AddMenu(strTitle.Replace(kNamePlaceholder, strName), pMenu, true);
}

MenuCommand ApplicationShell::MakeWindowCommand(uint32_t uCommandId)
{
    return {.pReceiver = this, .argument = uCommandId, .strSlot = "1slotInvokeMenuHandler(uint)"};
}

bool ApplicationShell::ValidateMenuItem()
{
    return !ModalPanel::IsAnyOpen();
}

void ReplaceMenuTitles(PopupMenu& menu, const String& strName)
{
    for (size_t i = 0; i < menu.GetItems().size(); ++i)
    {
        const PopupMenu::ItemInfo& item = menu.GetItems()[i];
        // Setting a title strips its ampersands, so the others are left alone.
        if (item.strTitle.Find(kNamePlaceholder).IsValid())
            menu.SetItemText(i, item.strTitle.Replace(kNamePlaceholder, strName));
        if (item.pSubmenu)
            ReplaceMenuTitles(*item.pSubmenu, strName);
    }
}

// Opened files

void ApplicationShell::SetApplicationMainWindow(ApplicationMainWindow* pMainWindow)
{
    m_pMainWindow = pMainWindow;
    // Not at once: the window is under construction, and nothing is connected to it yet.
    if (pMainWindow && !m_pendingOpenedPaths.empty())
        Util::RunLoop::Main().Post([this] { DealWithPendingOpenedFiles(); }, this);
}

void ApplicationShell::OpenFiles(const std::vector<String>& paths)
{
    m_pendingOpenedPaths.insert(m_pendingOpenedPaths.end(), paths.begin(), paths.end());
    DealWithPendingOpenedFiles();
}

void ApplicationShell::DealWithPendingOpenedFiles()
{
    if (m_pMainWindow && !m_pendingOpenedPaths.empty())
        m_pMainWindow->sigFilenamesDropped(std::exchange(m_pendingOpenedPaths, {}));
}

// Running

void ApplicationShell::Run()
{
    Util::RunLoop::Main().RunUntil([this] { return m_bStopping; });
    m_bStopping = false;
}

scoped_ptr<ApplicationShell> InitApplication(Application& application)
{
    return std::make_unique<ApplicationShell>(application);
}

int RunApplication(Application& application, std::span<const char* const> arguments)
{
    std::vector<String> paths;
    for (const char* pszArgument : arguments)
        paths.push_back(Util::Path::MakeAbsolute(pszArgument));

    application.SetMainThread(Util::GetCurrentThreadId());
    application.GetShell().OpenFiles(paths);
    application.GetShell().Run();
    return 0;
}

void StopApplication(Application& application)
{
    application.GetShell().Stop();
}

} // namespace UI::Native
