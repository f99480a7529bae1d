/*
 * Opens, closes and rebuilds an instance's editor. Build puts the window and a share of the
 * objects it points into in m_open, and Close empties that again. While UI code is running, Close
 * moves the window to m_closed instead, and CloseForNewElements sets m_bStale; the timer from
 * DeferWork finishes either once that code has returned.
 */
#include "plugin/Editor/HostedEditor.h"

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

HostedEditor::HostedEditor(Plugin& plugin, const scoped_ptr<DSP::TransformBase>& transform,
                           const std::vector<DSP::ElementCommand*>& liveCommands)
    : m_plugin(plugin),
      m_transform(transform),
      m_liveCommands(liveCommands),
      m_pUICodeToken(std::make_shared<PluginUICodeToken>(plugin.GetThreadController().ShareUISection(), plugin))
{}

HostedEditor::~HostedEditor() = default;

bool HostedEditor::Build(const Params& params)
{
    if (m_open.pWindow)
        return false;

    // Lives to the end of the function, so it covers CreateContent as well.
    const AllocationTrace::Recording recording(m_plugin.GetAllocationTrace(), params.traceAllocations);
    auto pWindow = PluginFactoryRegistry::Find(m_plugin.GetPluginName())
                       ->CreateMainWindow({.pCanvas = &GetCanvas(),
                                           .parentView = params.parentView,
                                           .origin = params.origin,
                                           .pPlugin = &m_plugin,
                                           .pHostWindowHolder = params.pHostWindowHolder});
    // pWindow is still local, so a failure destroys it and the editor stays closed.
    if (!pWindow || !pWindow->GetHostWindowHolder()->HasNativeView())
        return false;

    pWindow->CreateContent();
    pWindow->SetHostWindowTag(params.hostValue, true);
    m_view = pWindow->GetHostWindowHolder()->GetNativeView();
    m_open = {m_transform->ShareEditedObjects(), std::move(pWindow)};
    // Told only once m_open and m_view are set, so that whatever this sets off finds the editor
    // open.
    m_open.pWindow->NotifyEditorOpened();
    return true;
}

UI::Canvas& HostedEditor::GetCanvas()
{
    // Made on first use and kept through Close, so the next window gets the same canvas.
    if (!m_pCanvas)
    {
        const PluginDefinition& definition = m_plugin.GetDefinition();
        m_pCanvas = std::make_unique<UI::Canvas>(
            definition.GetProductName(), static_cast<int>(definition.GetVersionNumber()), 0, String(), "UI/Layout");
        m_pCanvas->SetUICodeToken(m_pUICodeToken);
    }
    return *m_pCanvas;
}

void HostedEditor::Close(PluginCore::SaveSticky save)
{
    if (!m_open.pWindow)
        return;
    if (save == PluginCore::SaveSticky::Yes)
        m_plugin.SaveStickyParameters();

    m_view = UI::NativeView{};
    m_bStale = false;
    // The move carries the edited objects along with the window, so they live until m_closed is
    // cleared. It leaves m_open empty, and the resets below then do nothing.
    if (m_pUICodeToken->IsEntered())
    {
        // Losing its window ends the prompt that the UI code waits in, but that code still has to return.
        m_closed.push_back(std::move(m_open));
        m_closed.back().pWindow->GetHostWindowHolder()->Close();
        DeferWork();
    }
    // The window goes before the objects it points into.
    m_open.pWindow.reset();
    m_open.pEditedObjects.reset();
    // A request posted to the old window may never be served, and a mark left set would make
    // ScheduleRefresh drop the next editor's requests.
    m_bRefreshPending = false;

    // The editor's meters would otherwise circulate for ever.
    m_transform->GetDSPSet()->Idle();
    for (DSP::ElementCommand* pCommand : m_liveCommands)
        pCommand->m_bCancel = true;
}

std::optional<HostedEditor::Params> HostedEditor::CloseForNewElements()
{
    if (!m_open.pWindow)
        return std::nullopt;
    if (!MayReplaceNow())
    {
        m_bStale = true;
        DeferWork();
        return std::nullopt;
    }
    // Described before Close takes the window away. The description also shares the host window
    // holder, so the rebuilt editor can take up the same native window.
    Params params = DescribeOpenEditor();
    Close(PluginCore::SaveSticky::No);
    return params;
}

HostedEditor::Params HostedEditor::DescribeOpenEditor() const
{
    const UI::MainPluginWindow& window = *m_open.pWindow;
    return {.parentView = window.GetParentView(),
            .origin = window.GetFramePosition(),
            .hostValue = window.GetHostWindowTag(),
            .pHostWindowHolder = window.GetHostWindowHolder()};
}

// Windows belong to the thread that made them, and none may go while its own code is on the stack.
bool HostedEditor::MayReplaceNow() const
{
    return Util::RunLoop::Main().MayRunOnThisThread() && !m_pUICodeToken->IsEntered();
}

void HostedEditor::DeferWork()
{
    constexpr Util::RunLoop::Timer::Schedule kSoonAndAgain{.delayMs = 0, .intervalMs = 10};
    // Fires at once and then every 10 ms until no UI code is running. The lambda shares the token,
    // so it can lock and test IsDetached before it touches this object.
    m_pDeferredWork = std::make_unique<Util::RunLoop::Timer>(kSoonAndAgain, [this, pToken = m_pUICodeToken] {
        const Util::ScopedLock lock(pToken->GetCriticalSection());
        if (!pToken->IsDetached() && !pToken->IsEntered())
            RunDeferredWork();
    });
}

void HostedEditor::RunDeferredWork()
{
    m_pDeferredWork.reset();
    m_closed.clear();
    // Close clears m_bStale, so a mark found here means that there is still an open window to
    // describe.
    if (m_bStale)
    {
        const Params params = DescribeOpenEditor();
        Close(PluginCore::SaveSticky::No);
        Build(params);
    }
}

void HostedEditor::Notify2()
{
    if (m_open.pWindow)
        m_open.pWindow->OnEditorNotify2();
}

void HostedEditor::Notify3()
{
    if (m_open.pWindow)
        m_open.pWindow->OnEditorNotify3();
}

void HostedEditor::Repaint()
{
    if (!m_open.pWindow)
        return;
    UI::Frame& frame = *m_open.pWindow->GetFrame();
    frame.InvalidateRectNow(UI::Rect::FromShortRect(frame.GetClientRect().ToShortRect()));
}

bool HostedEditor::Query() const
{
    return !m_open.pWindow || m_open.pWindow->QueryEditorFlag();
}

void HostedEditor::SetOrigin(const UI::Point& origin)
{
    if (m_open.pWindow)
        m_open.pWindow->SetFrameOrigin(origin);
}

void HostedEditor::SetSize(const UI::Size& size)
{
    if (m_open.pWindow)
        m_open.pWindow->SetSize(size);
}

void HostedEditor::ScheduleRefresh()
{
    // exchange returns the old mark: the first request posts an event, and later ones find true
    // and stop until ClearRefreshPending.
    if (!m_open.pWindow || m_bRefreshPending.exchange(true))
        return;
    UI::Native::PlatformSupportFactory::PostCustomEvent(m_view, m_open.pWindow->GetHostWindowHolder().get(),
                                                        UI::MainPluginWindow::kCustomEventType,
                                                        UI::MainPluginWindow::kRefreshRequest);
}

void HostedEditor::Detach()
{
    // Detached first, so a timer callback still to run finds the token detached and does nothing.
    m_pUICodeToken->Detach();
    m_pDeferredWork.reset();
}

void HostedEditor::DeleteWindows()
{
    // The windows were given the canvas, so it goes last.
    m_open.pWindow.reset();
    m_closed.clear();
    m_pCanvas.reset();
}
