/*
 * Joins a plug-in's editor to a native host window and hands the window's ticks, keys and custom
 * events on to overridable methods. Construction has two steps: the constructor puts a frame into
 * a given or newly made holder and installs the hooks, then CreateContent builds the views and
 * starts painting and the timer. The frame is reached through the holder, so methods that use it
 * need one in place. The hooks carry a raw pointer to this object, and the destructor takes them
 * back.
 */
#include "plugin/Editor/MainPluginWindow.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/ProductHooks.h"
#include "UI/Core/StringTable.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Widgets/Overlays/PulseOverlayTimer.h"
#include "Util/System/Clock.h"
#include "plugin/Editor/PluginFrame.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"
#include "plugin/TransformBase.h"

#include <cmath>

namespace UI
{

MainPluginWindow::MainPluginWindow(const MainWindowParams& params)
    : Object("Main Window"),
      m_pDefinition(&params.pPlugin->GetDefinition()),
      m_pParentView(params.parentView),
      m_pPlugin(params.pPlugin),
      m_pHostWindowHolder(params.pHostWindowHolder)
{
    // Either way the holder ends up with a frame from MakeFrame. The lines below rely on that,
    // since GetFrame asks the holder for it.
    if (m_pHostWindowHolder)
        m_pHostWindowHolder->SetFrame(MakeFrame(params));
    else
        OpenHostWindow(params, MakeFrame(params));

    InstallHooks();
    m_pPulseOverlayTimer = new PulseOverlayTimer(GetFrame(), nullptr, "MainPluginWindow Pulse Overlay Timer");
    params.pCanvas->SetMainFrame(GetFrame());
    params.pCanvas->SetKeyFrame(GetFrame());
    m_pPlugin->GetDSPSet()->SyncParamsToUI();
}

MainPluginWindow::~MainPluginWindow()
{
    // A holder given by the caller may live on, so the callbacks that point here are withdrawn
    // before the frame goes.
    m_pHostWindowHolder->SetCustomEventHandler(nullptr, nullptr, {});
    m_pHostWindowHolder->SetKeyHandlers(nullptr, nullptr);
    m_pHostWindowHolder->SetIdleHook(nullptr, nullptr);
    m_pHostWindowHolder->SetFrame(nullptr);
}

scoped_ptr<PluginFrame> MainPluginWindow::MakeFrame(const MainWindowParams& params)
{
    // GetEditorSize reads m_pDefinition, which the constructor's initializer list has set by now.
    auto pFrame =
        std::make_unique<PluginFrame>(params, "MainPluginWindow Frame", Rect::FromSize(GetEditorSize()), this);

    Frame::ColorTable colors;
    for (uint32_t i = 0; i < colors.size(); ++i)
        colors[i] = GetProductPaletteColour(i);
    pFrame->SetColorTable(colors);
    return pFrame;
}

void MainPluginWindow::OpenHostWindow(const MainWindowParams& params, scoped_ptr<PluginFrame> pFrame)
{
    m_pHostWindowHolder =
        Native::PlatformSupportFactory::CreateHostWindow(params.pCanvas, "Main Window HostWindow", std::move(pFrame));
    m_pHostWindowHolder->Create({.parentView = params.parentView,
                                 .strTitle = String("%1 HostWindow").Arg(m_pDefinition->GetProductName()),
                                 .rect = Rect::FromPointAndSize(params.origin, GetEditorSize()),
                                 .bShow = true,
                                 .bFitToScreens = true});
}

void MainPluginWindow::InstallHooks()
{
    m_pHostWindowHolder->SetKeyHandlers(this, this);
    m_pHostWindowHolder->SetIdleHook([](void* pThis) { static_cast<MainPluginWindow*>(pThis)->OnIdleHook(); }, this);
    m_pHostWindowHolder->SetCustomEventHandler(
        [](void* pThis, uint64_t uCode, uint64_t uParameter) -> uint64_t {
            return static_cast<MainPluginWindow*>(pThis)->HandleCustomEvent(uCode, uParameter);
        },
        this, {kCustomEventType});
}

void MainPluginWindow::CreateContent()
{
    // The subclass's overrides are called from here because virtual calls in the base constructor
    // would not reach them. UpdateAll runs before painting is enabled, so the first paint finds
    // the views up to date.
    CreateContentView();
    UpdateAll();
    GetFrame()->SetPaintingEnabled(true);
    m_pHostWindowHolder->StartUpdateTimer(GetUpdateInterval(true));
}

// The elements' idle work is where the meters' reports come back from the audio thread and reach the views.
void MainPluginWindow::OnIdleHook()
{
    m_pPlugin->GetDSPSet()->Idle();

    const auto uNow = static_cast<uint32_t>(Util::GetTimeMs());
    // The unsigned difference stays right when the 32-bit clock wraps: with a last time of
    // 0xFFFFFFF0 and a current time of 10 it is 26, so OnIdle still waits for 33.
    if (uNow - m_uLastIdleHookTime >= kTickMs)
    {
        m_uLastIdleHookTime = uNow;
        OnIdle();
    }
}

bool MainPluginWindow::HandleCustomEvent(uint64_t uCode, uint64_t uParameter)
{
    if (uCode != kRefreshRequest)
        return OnCustomEvent(uCode, uParameter);

    // The pending mark goes before the update, so that a change arriving while UpdateAll runs can
    // ask for another one.
    m_pPlugin->ClearEditorRefreshPending();
    UpdateAll();
    return true;
}

bool MainPluginWindow::HandleKeyMessage(Phase phase, KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers,
                                        bool bRepeat, bool& bStop)
{
    return OnKeyMessage(phase, type, uKey, character, uModifiers, bRepeat, bStop);
}

void MainPluginWindow::slotLaunchHelp(uint uTopic)
{
    if (!m_helpTopics.empty())
        m_pPlugin->LaunchHelp(uTopic, m_helpTopics);
}

void MainPluginWindow::slotUpdateNativeOpacity(float fOpacity)
{
    const uint32_t uFormat = m_pPlugin->GetHostFormat();
    if (uFormat == FRACTAVO_FORMAT_RTAS || uFormat == FRACTAVO_FORMAT_AS)
        return;

    // 50 per cent gives 127.5, which rounds to 128. The range is tested before the cast because
    // converting a float that does not fit is undefined; a value outside it, or NaN, becomes fully
    // opaque.
    const float fAlpha = std::round(fOpacity / 100.0f * kOpaque);
    const uint8_t uOpacity = fAlpha >= 0.0f && fAlpha <= kOpaque ? static_cast<uint8_t>(fAlpha) : kOpaque;
    // Small steps often round to the same byte, as 50 and 50.1 per cent both give 128, and then
    // the native call is skipped.
    if (uOpacity != m_uOpacity)
    {
        Native::SetWindowAlpha(GetFrame()->GetCanvas()->GetMainView(), uOpacity);
        m_uOpacity = uOpacity;
    }
}

PluginFrame* MainPluginWindow::GetFrame() const
{
    // The cast holds because the frames that this class puts into the holder come from MakeFrame.
    return static_cast<PluginFrame*>(m_pHostWindowHolder->GetFrame());
}

Size MainPluginWindow::GetEditorSize() const
{
    return {static_cast<int>(m_pDefinition->GetEditorWidth()), static_cast<int>(m_pDefinition->GetEditorHeight())};
}

Point MainPluginWindow::GetFramePosition() const
{
    return GetFrame()->GetOrigin();
}

void MainPluginWindow::SetFrameOrigin(const Point& origin)
{
    GetFrame()->SetOrigin(origin);
}

void MainPluginWindow::SetSize(const Size& size)
{
    // The top left corner is kept. The subclass hears of the new size after the window has been
    // given it.
    const Rect rect = m_pHostWindowHolder->GetWindowRect();
    m_pHostWindowHolder->SetWindowRect(rect.m_left, rect.m_top, size.m_xWidth, size.m_yHeight);
    OnSizeChanged(size);
}

void MainPluginWindow::RestoreFrameFocus()
{
    GetFrame()->RestoreFocus();
}

void MainPluginWindow::SuspendFrameFocus()
{
    GetFrame()->SuspendFocus();
}

uint32_t MainPluginWindow::GetHostWindowTag() const
{
    return m_pHostWindowHolder->GetHostValue();
}

void MainPluginWindow::SetHostWindowTag(uint32_t uValue, bool bSet)
{
    m_pHostWindowHolder->SetHostValue(uValue, bSet);
}

String MainPluginWindow::Translate(const String& strText, const String& strContext) const
{
    // Without a string table the text comes back untranslated.
    const auto& pTable = m_pDefinition->GetStringTable();
    return pTable ? pTable->Translate(strText, strContext) : strText;
}

} // namespace UI
