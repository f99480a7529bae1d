#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Pointers.h"
#include "Util/System/RunLoop.h"
#include "plugin/Editor/HostWindowHolder.h"
#include "plugin/PluginCore.h"

#include <atomic>
#include <optional>
#include <vector>

class Plugin;
class PluginUICodeToken;

namespace DSP
{
class ElementCommand;
class TransformBase;
} // namespace DSP

namespace UI
{
class Canvas;
class MainPluginWindow;
} // namespace UI

/// The editor of one instance, in the view that the host gives it: the main window with the objects that it points
/// into, the canvas that all of the instance's windows share, the token that brackets the instance's UI code, and the
/// request by which the host's changes reach an open editor. The instance owns one and passes its editor operations
/// on to it.
///
/// Threads and locks. Everything here belongs to the UI role and is touched under the instance's UI section: by the
/// editor opcodes and the other UI-role operations, which the entry runs under it, and by UI code, which takes it
/// through the token. Two members are atomics: the view, which elements may ask for on any thread, and the refresh
/// mark, so that a request stays one test-and-set wherever it comes from. This class never locks the processing section
/// itself, but what it calls does, always after the UI section: while no audio runs, the commands that a new editor's
/// controls post and those that a close's idle pass finds waiting run under it. A format change holds both sections
/// while it closes the editor and rebuilds it around the new elements. The pump alone comes in with no section held,
/// and reaches the window only once it has taken the UI section.
///
/// A window must go on the thread that owns the windows, and not while its own code is on the stack, as it is while a
/// prompt waits for the user. So a close from inside UI code parks the window among the closed ones, and a format
/// change from there, or from another thread, marks the open one stale; a run-loop timer, which takes the UI section
/// through the token and does nothing once the instance is going, finishes both on the windows' thread once that code
/// has returned.
class HostedEditor
{
public:
    struct Params
    {
        UI::NativeView parentView{};
        UI::Point origin;
        uint32_t hostValue = 0;
        UI::HostWindowHolder pHostWindowHolder; ///< Null to have a native window made.
        bool traceAllocations = false;
    };

    /// `transform` is made after the editor, and is read only once an editor opens. `liveCommands` are the instance's
    /// commands in flight, which a close cancels.
    HostedEditor(Plugin& plugin, const scoped_ptr<DSP::TransformBase>& transform,
                 const std::vector<DSP::ElementCommand*>& liveCommands);
    ~HostedEditor();

    const shared_ptr<PluginUICodeToken>& GetUICodeToken() const { return m_pUICodeToken; }

    /// Null while the editor is closed. Any thread.
    UI::NativeView GetView() const { return m_view; }
    UI::MainPluginWindow* GetWindow() const { return m_open.pWindow.get(); }

    /// False if one is open already, or if no window could be made.
    bool Build(const Params& params);
    /// Also runs the elements' idle work once and cancels the commands in flight, so that the editor's meters stop.
    void Close(PluginCore::SaveSticky save);

    // What the host asks of an open editor. While it is closed these do nothing.

    void Notify2();
    void Notify3();
    /// Paints the whole frame now.
    void Repaint();
    /// True while it is closed.
    bool Query() const;
    void SetOrigin(const UI::Point& origin);
    void SetSize(const UI::Size& size);

    /// Before the elements are replaced. An editor that may go now is closed, and the answer says how to build it
    /// again; one whose own code is running keeps the old elements alive and rebuilds itself once that has returned.
    std::optional<Params> CloseForNewElements();

    /// Asks an open editor to show the host's changes. Requests merge until the editor has served one.
    void ScheduleRefresh();
    void ClearRefreshPending() { m_bRefreshPending = false; }

    /// The instance is going: the wrapper hears of no UI code after what is running now, and no deferred work runs.
    void Detach();
    /// Deletes every window and the canvas at once.
    void DeleteWindows();

private:
    /// A main window with what it points into, which a format change may meanwhile have replaced.
    struct Editor
    {
        shared_ptr<void> pEditedObjects;
        scoped_ptr<UI::MainPluginWindow> pWindow;
    };

    UI::Canvas& GetCanvas();
    Params DescribeOpenEditor() const;
    bool MayReplaceNow() const;
    void DeferWork();
    void RunDeferredWork();

    Plugin& m_plugin;
    const scoped_ptr<DSP::TransformBase>& m_transform;
    const std::vector<DSP::ElementCommand*>& m_liveCommands;

    shared_ptr<PluginUICodeToken> m_pUICodeToken;
    scoped_ptr<UI::Canvas> m_pCanvas;
    Editor m_open;
    std::vector<Editor> m_closed; ///< Closed from inside their own UI code, which must return first.
    bool m_bStale = false;        ///< The open editor still shows the elements from before a format change.
    std::atomic<UI::NativeView> m_view{};
    std::atomic<bool> m_bRefreshPending = false;
    scoped_ptr<Util::RunLoop::Timer> m_pDeferredWork;
};
