#pragma once

#include "UI/Core/ApplicationContext.h"
#include "Util/Object/Object.h"

#include <cstdint>

namespace UI::Native
{
class ApplicationShell;
}

/// Runs the toolkit as a program of its own, outside any host. There is at most one, and the plug-in has none.
///
///     Application application("Acme", "Mixer");    // before the canvas, which takes its token
///     UI::Canvas canvas(...);
///     auto pHost = UI::Native::PlatformSupportFactory::CreateHostWindow(&canvas, "Mixer");
///     auto* pMain = new UI::ApplicationMainWindow("Mixer", pHost.get());
///     UI::ApplicationMainWindow::Create(pHost.get(), &canvas, {.contentRect = ..., .strName = "Mixer"});
///     pMain->ShowWindow(33);
///     return UI::Native::RunApplication(application, {argv + 1, argv + argc});
///
/// The program installs a platform first. Main thread only.
class Application : public Object, public UI::ApplicationContext
{
    OBJECT(Application, Object);

public:
    /// Without a domain, the settings are those of "com.<company>.<product>" in lower case.
    Application(const String& strCompany, const String& strProduct, const checked_value<String>& settingsDomain = {});
    ~Application() override;

    /// Null if there is none.
    static Application* Get();

    /// The user wants to quit; see VetoQuit.
    SIGNAL(sigConfirmQuit);
    /// Asks nobody.
    SLOT(slotQuit);

    /// True unless a receiver of sigConfirmQuit objects.
    bool ConfirmQuit();
    void VetoQuit() { m_bQuitVetoed = true; }

    /// The application ends with this view.
    void SetMainWindow(UI::NativeView view) { m_mainView = view; }
    std::uint64_t GetMainThread() const { return m_mainThread; }
    void SetMainThread(std::uint64_t thread) { m_mainThread = thread; }
    UI::Native::ApplicationShell& GetShell() const { return *m_pShell; }

    shared_ptr<UI::CanvasUICodeToken> GetUICodeToken() const override { return m_pUICodeToken; }
    Util::Preferences* GetSettings() override { return &m_settings; }
    void OnNativeViewDestroying(UI::NativeView view) override;

private:
    std::uint64_t m_mainThread;
    Util::Preferences m_settings;
    bool m_bQuitVetoed = false;
    UI::NativeView m_mainView{};
    shared_ptr<UI::CanvasUICodeToken> m_pUICodeToken;
    scoped_ptr<UI::Native::ApplicationShell> m_pShell;
};
