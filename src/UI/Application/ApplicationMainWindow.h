#pragma once

#include "UI/Core/Window.h"
#include "UI/Native/HostWindowStyle.h"

namespace UI
{

namespace Native
{
class HostWindow;
}

/// How an application's main window first appears. Later it opens where it last closed.
struct MainWindowPlacement
{
    Rect contentRect; ///< On the screen, without the decorations.
    bool bMaximized = false;
    String strName;
    HostWindowStyle style;
    bool bKeepSize = false; ///< Only the position is restored.
    bool bStartHidden = false;
};

/// The top-level window of a standalone application's main frame. It hears of the files that the application opens.
class ApplicationMainWindow : public Window
{
    OBJECT(UI::ApplicationMainWindow, Window);

public:
    ApplicationMainWindow(const String& strName, Native::HostWindow* pHostWindow);
    ~ApplicationMainWindow() override;

    SIGNAL(sigFilenamesDropped, const std::vector<String>& strFilenames);

    /// Opens the host window as the main window of the application and the canvas.
    static void Create(Native::HostWindow* pHostWindow, Canvas* pCanvas, const MainWindowPlacement& placement);
    /// Starts the ticks and the painting, once the contents are built.
    void ShowWindow(uint32_t uUpdateIntervalMs);

    Native::HostWindow* GetHostWindow() const { return m_pHostWindow; }

private:
    Native::HostWindow* m_pHostWindow;
};

} // namespace UI
