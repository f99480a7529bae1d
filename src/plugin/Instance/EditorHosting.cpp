#include "DSP/Element/ElementCommand.h"
#include "UI/Core/Canvas.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Editor/PluginFrame.h"
#include "plugin/Editor/PluginUICodeToken.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"
#include "plugin/PluginFactory.h"
#include "plugin/TransformBase.h"

bool Plugin::BuildEditor(const EditorParams& params)
{
    if (m_editor.pWindow)
        return false;

    const AllocationTrace::Recording recording(m_allocationTrace, params.traceAllocations);
    auto pWindow = PluginFactoryRegistry::Find(GetPluginName())
                       ->CreateMainWindow({.pCanvas = &GetCanvas(),
                                           .parentView = params.parentView,
                                           .origin = params.origin,
                                           .pPlugin = this,
                                           .pHostWindowHolder = params.pHostWindowHolder});
    if (!pWindow || !pWindow->GetHostWindowHolder()->HasNativeView())
        return false;

    pWindow->CreateContent();
    pWindow->SetHostWindowTag(params.hostValue, true);
    m_editorView = pWindow->GetHostWindowHolder()->GetNativeView();
    m_editor = {m_pTransform->ShareEditedObjects(), std::move(pWindow)};
    m_editor.pWindow->NotifyEditorOpened();
    return true;
}

UI::Canvas& Plugin::GetCanvas()
{
    if (!m_pCanvas)
    {
        const PluginDefinition& definition = GetDefinition();
        m_pCanvas = std::make_unique<UI::Canvas>(
            definition.GetProductName(), static_cast<int>(definition.GetVersionNumber()), 0, String(), "UI/Layout");
        m_pCanvas->SetUICodeToken(m_pUICodeToken);
    }
    return *m_pCanvas;
}

void Plugin::CloseEditor(SaveSticky save)
{
    if (!m_editor.pWindow)
        return;
    if (save == SaveSticky::Yes)
        SaveStickyParameters();

    m_editorView = UI::NativeView{};
    m_bEditorIsStale = false;
    if (m_pUICodeToken->IsEntered())
    {
        // Losing its window ends the prompt that the UI code waits in, but that code still has to return.
        m_closedEditors.push_back(std::move(m_editor));
        m_closedEditors.back().pWindow->GetHostWindowHolder()->Close();
        DeferEditorWork();
    }
    m_editor.pWindow.reset();
    m_editor.pEditedObjects.reset();
    m_bRefreshPending = false;

    // The editor's meters would otherwise circulate for ever.
    GetDSPSet()->Idle();
    for (DSP::ElementCommand* pCommand : m_liveCommands)
        pCommand->m_bCancel = true;
}

Plugin::EditorParams Plugin::DescribeOpenEditor() const
{
    const UI::MainPluginWindow& window = *m_editor.pWindow;
    return {.parentView = window.GetParentView(),
            .origin = window.GetFramePosition(),
            .hostValue = window.GetHostWindowTag(),
            .pHostWindowHolder = window.GetHostWindowHolder()};
}

// Windows belong to the thread that made them, and none may go while its own code is on the stack.
bool Plugin::MayReplaceEditorNow() const
{
    return Util::RunLoop::Main().MayRunOnThisThread() && !m_pUICodeToken->IsEntered();
}

void Plugin::DeferEditorWork()
{
    constexpr Util::RunLoop::Timer::Schedule kSoonAndAgain{.delayMs = 0, .intervalMs = 10};
    m_pDeferredEditorWork = std::make_unique<Util::RunLoop::Timer>(kSoonAndAgain, [this, pToken = m_pUICodeToken] {
        const Util::ScopedLock lock(pToken->GetCriticalSection());
        if (!pToken->IsDetached() && !pToken->IsEntered())
            RunDeferredEditorWork();
    });
}

void Plugin::RunDeferredEditorWork()
{
    m_pDeferredEditorWork.reset();
    m_closedEditors.clear();
    if (m_bEditorIsStale)
    {
        const EditorParams params = DescribeOpenEditor();
        CloseEditor(SaveSticky::No);
        BuildEditor(params);
    }
}

void Plugin::EditorNotify2()
{
    const bool ranLoop = Util::RunLoop::Main().RunOnce();

    const Util::ScopedLock lock(GetThreadController().Section(FRACTAVO_THREAD_UI), Util::LockMode::Try);
    if (lock.WasBusy())
        return;
    if (!ranLoop)
        RunIdle();
    else if (m_editor.pWindow)
        m_editor.pWindow->OnEditorNotify2();
}

void Plugin::EditorNotify3()
{
    if (m_editor.pWindow)
        m_editor.pWindow->OnEditorNotify3();
}

void Plugin::RepaintEditor()
{
    if (!m_editor.pWindow)
        return;
    UI::Frame& frame = *m_editor.pWindow->GetFrame();
    frame.InvalidateRectNow(UI::Rect::FromShortRect(frame.GetClientRect().ToShortRect()));
}

bool Plugin::QueryEditor()
{
    return !m_editor.pWindow || m_editor.pWindow->QueryEditorFlag();
}

void Plugin::SetEditorOrigin(const UI::Point& origin)
{
    if (m_editor.pWindow)
        m_editor.pWindow->SetFrameOrigin(origin);
}

void Plugin::SetEditorSize(const UI::Size& size)
{
    if (m_editor.pWindow)
        m_editor.pWindow->SetSize(size);
}

void Plugin::ScheduleEditorRefresh()
{
    if (!m_editor.pWindow || m_bRefreshPending.exchange(true))
        return;
    UI::Native::PlatformSupportFactory::PostCustomEvent(m_editorView, m_editor.pWindow->GetHostWindowHolder().get(),
                                                        UI::MainPluginWindow::kCustomEventType,
                                                        UI::MainPluginWindow::kRefreshRequest);
}
