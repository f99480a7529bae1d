#pragma once

#include "UI/Native/Menu.h"

#include <span>

class Application;

namespace UI
{
class ApplicationMainWindow;
}

namespace UI::Native
{

/// What a desktop does for a standalone application: turns its run loop, holds its main menu and hands it the files to
/// open. The menu is only a model, as there is no global menu bar to show it. Main thread only.
class ApplicationShell : public Object
{
    OBJECT(UI::Native::ApplicationShell, Object);

public:
    /// The main menu starts with the application's own, whose one item quits.
    explicit ApplicationShell(Application& application);
    ~ApplicationShell() override;

    /// What the main menu's items call. Quitting can be vetoed; a command is run by the main window's own menu.
    SLOT(slotConfirmAndQuit);
    SLOT(slotInvokeMenuHandler, uint uCommandId);

    Menu& GetMainMenu() { return m_mainMenu; }
    /// "APPNAME" in the titles becomes the program's name.
    void AddMenu(const String& strTitle, const shared_ptr<PopupMenu>& pMenu);
    /// For an item that stands for this command of the main window's menu.
    MenuCommand MakeWindowCommand(uint32_t uCommandId);
    /// The items do nothing while a message box or a file dialog is open.
    static bool ValidateMenuItem();

    ApplicationMainWindow* GetApplicationMainWindow() const { return m_pMainWindow; }
    void SetApplicationMainWindow(ApplicationMainWindow* pMainWindow);
    /// Without a main window the paths wait for one, and arrive together in the next pass of the run loop.
    void OpenFiles(const std::vector<String>& paths);

    void Run();
    /// Run returns after the current pass, or at once if it has yet to begin.
    void Stop() { m_bStopping = true; }

private:
    void DealWithPendingOpenedFiles();

    Application& m_application;
    Menu m_mainMenu;
    ApplicationMainWindow* m_pMainWindow = nullptr;
    std::vector<String> m_pendingOpenedPaths;
    bool m_bStopping = false;
};

scoped_ptr<ApplicationShell> InitApplication(Application& application);

/// Opens the files that the program's arguments name, and runs until the application is stopped. Returns 0.
int RunApplication(Application& application, std::span<const char* const> arguments = {});
void StopApplication(Application& application);

/// Replaces "APPNAME" in the titles of the items, to any depth.
void ReplaceMenuTitles(PopupMenu& menu, const String& strName);

} // namespace UI::Native
