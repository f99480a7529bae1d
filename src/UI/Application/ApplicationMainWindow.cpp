#include "UI/Application/ApplicationMainWindow.h"

#include "UI/Application/Application.h"
#include "UI/Application/ApplicationShell.h"
#include "UI/Core/Canvas.h"
#include "UI/Native/PlatformSupportFactory.h"

namespace UI
{

ApplicationMainWindow::ApplicationMainWindow(const String& strName, Native::HostWindow* pHostWindow)
    : Window(pHostWindow->GetFrame(), nullptr, String("%1 Main Window").Arg(strName)), m_pHostWindow(pHostWindow)
{
    if (const Application* pApplication = Application::Get())
        pApplication->GetShell().SetApplicationMainWindow(this);
}

ApplicationMainWindow::~ApplicationMainWindow()
{
    const Application* pApplication = Application::Get();
    if (pApplication && pApplication->GetShell().GetApplicationMainWindow() == this)
        pApplication->GetShell().SetApplicationMainWindow(nullptr);
}

void ApplicationMainWindow::Create(Native::HostWindow* pHostWindow, Canvas* pCanvas,
                                   const MainWindowPlacement& placement)
{
    pHostWindow->CreateWithSavedGeometry(
        {.strTitle = placement.strName,
         .rect = Native::PlatformSupportFactory::FrameRectForContentRect(placement.contentRect, placement.style),
         .bMaximized = placement.bMaximized,
         .style = placement.style,
         .bKeepSize = placement.bKeepSize,
         .bFitToScreens = true});

    if (Application* pApplication = Application::Get())
        pApplication->SetMainWindow(pHostWindow->GetNativeView());
    if (!placement.bStartHidden)
        pHostWindow->Show(Native::HostWindow::Activate::Yes);
    pCanvas->SetMainFrame(pHostWindow->GetFrame());
    pCanvas->SetKeyFrame(pHostWindow->GetFrame());
}

void ApplicationMainWindow::ShowWindow(uint32_t uUpdateIntervalMs)
{
    m_pHostWindow->StartUpdateTimer(uUpdateIntervalMs);
    GetFrame()->SetPaintingEnabled(true);
}

} // namespace UI
