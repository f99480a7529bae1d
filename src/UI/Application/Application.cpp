#include "UI/Application/Application.h"

#include "UI/Application/ApplicationShell.h"
#include "UI/Core/CanvasUICodeToken.h"
#include "Util/System/Thread.h"

Application::Application(const String& strCompany, const String& strProduct,
                         const checked_value<String>& settingsDomain)
    : Object("Application"),
      m_mainThread(Util::GetCurrentThreadId()),
      m_settings(settingsDomain.ValueOr("com." + strCompany.ToLower() + "." + strProduct.ToLower())),
      m_pUICodeToken(std::make_shared<UI::ApplicationUICodeToken>()),
      m_pShell(UI::Native::InitApplication(*this))
{
    SetCurrent(this);
}

Application::~Application()
{
    SetCurrent(nullptr);
}

Application* Application::Get()
{
    return dynamic_cast<Application*>(GetCurrent());
}

void Application::slotQuit()
{
    UI::Native::StopApplication(*this);
}

bool Application::ConfirmQuit()
{
    m_bQuitVetoed = false;
    sigConfirmQuit();
    return !m_bQuitVetoed;
}

void Application::OnNativeViewDestroying(UI::NativeView view)
{
    if (view == m_mainView)
        slotQuit();
}
