#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/KeyboardMessageHandler.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Object.h"
#include "Util/System/Shell.h"
#include "plugin/Editor/HostWindowHolder.h"
#include "plugin/Parameters/ElementParam.h"

#include <fractavo/fractavo.h>

class Plugin;
class PluginDefinition;

namespace UI
{

class Canvas;
class PluginFrame;
class PulseOverlayTimer;

struct MainWindowParams
{
    Canvas* pCanvas = nullptr;
    NativeView parentView{};
    Point origin; ///< Inside the parent view.
    Plugin* pPlugin = nullptr;
    HostWindowHolder pHostWindowHolder; ///< Null to have a native window made.
};

/// The top object of an open editor. It puts a frame into the host's view and serves it with ticks, keys and the
/// host's requests; a subclass fills the frame. UI thread, under the UI section.
class MainPluginWindow : public Object, public KeyboardMessageHandler
{
    OBJECT(UI::MainPluginWindow, Object);

public:
    using HelpTopic = Util::HelpPage;

    /// The custom event by which the instance asks for UpdateAll, and that event's parameter.
    static constexpr uint32_t kCustomEventType = 0x12E6C1;
    static constexpr uint32_t kRefreshRequest = 0;

    explicit MainPluginWindow(const MainWindowParams& params);
    ~MainPluginWindow() override;

    SIGNAL(sigHostAppSettingsChanged);
    SIGNAL(sigAcquireNativeFocus);
    SLOT(slotUpdateAll) { UpdateAll(); }
    SLOT(slotLaunchHelp, uint uTopic);
    /// In per cent.
    SLOT(slotUpdateNativeOpacity, float fOpacity);

    /// The second step of construction: builds the content, then starts painting and ticking.
    void CreateContent();

    Plugin* GetPlugin() const { return m_pPlugin; }
    PluginFrame* GetFrame() const;
    PulseOverlayTimer* GetPulseOverlayTimer() const { return m_pPulseOverlayTimer; }
    NativeView GetParentView() const { return m_pParentView; }
    const HostWindowHolder& GetHostWindowHolder() const { return m_pHostWindowHolder; }

    Size GetEditorSize() const;
    Point GetFramePosition() const;
    void SetFrameOrigin(const Point& origin);
    void SetSize(const Size& size);
    void RestoreFrameFocus();
    void SuspendFrameFocus();

    /// A value that the native window keeps for the wrapper.
    uint32_t GetHostWindowTag() const;
    void SetHostWindowTag(uint32_t uValue, bool bSet);

    String Translate(const String& strText, const String& strContext = String()) const;

    bool HandleKeyMessage(Phase phase, KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers, bool bRepeat,
                          bool& bStop) final;

    // What the instance tells and asks its window

    void NotifyEditorOpened() { OnEditorOpened(); }
    void NotifyRunStateChanged(bool bStarting, bool bSuppress) { OnRunStateChanged(bStarting, bSuppress); }
    void OnEditorNotify2() {}
    void OnEditorNotify3() {}
    virtual bool QueryEditorFlag() { return true; }
    /// True if the message was taken.
    virtual bool HandleCustomMessage(uint32_t /*uSelector*/, uint32_t /*uSize*/, void* /*pData*/) { return false; }
    virtual void OnParameterNotified(const ElementParam& /*param*/, FractavoEditState /*state*/, float /*fValue*/) {}
    virtual void OnStateLoaded() {}

protected:
    /// The table must outlive the window.
    void SetHelpTopics(std::span<const HelpTopic> topics) { m_helpTopics = topics; }

    virtual void CreateContentView() = 0;
    virtual void UpdateAll() {}
    virtual void OnEditorOpened() {}
    virtual void OnIdle() {}
    virtual void OnRunStateChanged(bool /*bStarting*/, bool /*bSuppress*/) {}
    virtual void OnSizeChanged(const Size& /*size*/) {}
    virtual bool OnCustomEvent(uint64_t /*uCode*/, uint64_t /*uParameter*/) { return false; }
    virtual bool OnKeyMessage(Phase, KeyEvent, uint32_t /*uKey*/, int /*character*/, uint32_t /*uModifiers*/,
                              bool /*bRepeat*/, bool& /*bStop*/)
    {
        return false;
    }
    /// In milliseconds.
    virtual uint32_t GetUpdateInterval(bool /*bActive*/) const { return kTickMs; }

private:
    static constexpr uint32_t kTickMs = 33;
    static constexpr uint8_t kOpaque = 255;

    scoped_ptr<PluginFrame> MakeFrame(const MainWindowParams& params);
    void OpenHostWindow(const MainWindowParams& params, scoped_ptr<PluginFrame> pFrame);
    void InstallHooks();
    void OnIdleHook();
    bool HandleCustomEvent(uint64_t uCode, uint64_t uParameter);

    const PluginDefinition* m_pDefinition;
    NativeView m_pParentView;
    Plugin* m_pPlugin;
    PulseOverlayTimer* m_pPulseOverlayTimer = nullptr; ///< The frame owns it.
    HostWindowHolder m_pHostWindowHolder;
    uint8_t m_uOpacity = kOpaque;
    uint32_t m_uLastIdleHookTime = 0;
    std::span<const HelpTopic> m_helpTopics;
};

} // namespace UI
