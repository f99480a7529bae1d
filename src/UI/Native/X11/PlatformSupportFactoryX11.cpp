/*
 * Answers the toolkit's platform calls by passing them to the current Desktop, its input router or
 * a View. Queries look the desktop or view up afresh and fall back to an empty value, while
 * GetScreens and the dialogs may open a desktop themselves. Modal calls return only when their
 * loop has ended. Custom events are the way in from other threads: they go through the main run
 * loop and find their window by id on arrival.
 */
#include "UI/Native/X11/PlatformSupportFactoryX11.h"

#include "UI/Core/Canvas.h"
#include "UI/Native/X11/Desktop.h"
#include "UI/Native/X11/HostWindowX11.h"
#include "UI/Native/X11/Prompts/AlertBox.h"
#include "UI/Native/X11/Prompts/FileChooser.h"
#include "UI/Native/X11/Prompts/KeyWait.h"
#include "UI/Native/X11/Prompts/MenuTracker.h"
#include "UI/Native/X11/Prompts/TextPrompt.h"
#include "Util/Text/PlatformString.h"

#include <future>

namespace UI::Native
{

using X11::Desktop;
using X11::View;

namespace
{

// How often SendCustomEvent looks whether its view still exists, and so roughly how long a caller
// can stay blocked after the view has gone.
constexpr std::chrono::milliseconds kHandOffCheckInterval{10};

View* FindOnThisThread(NativeView view)
{
    // View::Find can also be asked from other threads, as SendCustomEvent does, so the current
    // desktop is checked first.
    return Desktop::GetCurrent() ? View::Find(view) : nullptr;
}

/// A dialog needs no parent, but one that it names must be alive.
shared_ptr<Desktop> OpenDesktopFor(NativeView parentView)
{
    // Uses Open rather than GetCurrent so that a dialog can appear before there is a window. The
    // caller must hold the result for as long as the dialog runs.
    return parentView == X11::kNone || FindOnThisThread(parentView) ? Desktop::Open() : nullptr;
}

std::optional<unsigned> GetLastEventState()
{
    // Empty both without a desktop and before the first input event. GetModifiers then asks the
    // server, while IsCapsLockOn takes the key to be off.
    const auto pDesktop = Desktop::GetCurrent();
    return pDesktop ? pDesktop->GetInput().GetLastState() : std::nullopt;
}

uint64_t DeliverCustomEvent(NativeView view, uint32_t uCode, uint64_t uParameter)
{
    // The window may have died since the event was posted; the event is then dropped and the
    // answer is 0.
    HostWindowX11* pHostWindow = HostWindowX11::Find(view);
    return pHostWindow ? pHostWindow->DeliverCustomEvent(uCode, uParameter) : 0;
}

} // namespace

// Windows

scoped_ptr<HostWindow> PlatformSupportFactoryX11::CreateHostWindow(Canvas* pCanvas, const String& strName,
                                                                   scoped_ptr<Frame> pFrame,
                                                                   Util::Preferences* pConfigFile)
{
    return std::make_unique<HostWindowX11>(pCanvas, strName, std::move(pFrame), pConfigFile);
}

void PlatformSupportFactoryX11::MakePopupWindow(HostWindow* pHostWindow)
{
    if (View* pView = FindOnThisThread(pHostWindow->GetNativeView()))
    {
        pView->MakePopup();
        pView->MakeKey();
    }
}

bool PlatformSupportFactoryX11::IsKeyWindow(NativeView view)
{
    const View* pView = FindOnThisThread(view);
    return pView && pView->IsKey();
}

void PlatformSupportFactoryX11::MakeKeyWindow(NativeView view)
{
    if (View* pView = FindOnThisThread(view))
        pView->MakeKey();
}

NativeView PlatformSupportFactoryX11::GetMainWindowContentView()
{
    const auto pDesktop = Desktop::GetCurrent();
    // Starts from the key view, so the answer is none while a window that is not a main window has
    // the keyboard, even if a main window is open.
    const HostWindow* pKeyWindow = pDesktop ? HostWindowX11::Find(pDesktop->GetInput().GetKeyView()) : nullptr;
    return pKeyWindow && pKeyWindow->IsMainWindow() ? pKeyWindow->GetNativeView() : X11::kNone;
}

void PlatformSupportFactoryX11::SetWindowOpacity(NativeView view, float fOpacity)
{
    // The hint goes on the top-level window that contains the view, not on the view itself.
    if (const View* pView = FindOnThisThread(view))
        X11::WindowHints(pView->GetConnection(), pView->GetConnection().GetTopLevel(view)).SetOpacity(fOpacity);
}

void PlatformSupportFactoryX11::PresentRect(const PixelBuffer&, NativeView view, const Point& offset, const Rect& rect)
{
    // Draws nothing and ignores the buffer: it only marks the area as damaged, after moving it by
    // the offset into the view's coordinates.
    if (View* pView = View::Find(view))
        pView->AddDamage(rect.Offset(offset));
}

// The screen

std::vector<Rect> PlatformSupportFactoryX11::GetScreens()
{
    // A first window is fitted to the screens before it is made.
    const auto pDesktop = Desktop::Open();
    return pDesktop ? pDesktop->GetConnection().GetScreens() : std::vector<Rect>();
}

Rect PlatformSupportFactoryX11::GetViewRectInScreen(NativeView view)
{
    const View* pView = FindOnThisThread(view);
    return pView ? pView->GetDesktop()->GetPointerSnapshot().GetViewRect(view) : kEmptyRect;
}

String PlatformSupportFactoryX11::GetTopLevelTitle(NativeView view)
{
    const View* pView = FindOnThisThread(view);
    if (!pView)
        return {};
    const X11::Connection& connection = pView->GetConnection();
    const NativeView topLevel = connection.GetTopLevel(view);
    // The UTF-8 title of newer window managers' conventions comes first, then the classic property
    // for programs that set only that.
    for (const Atom name : {connection.GetAtom("_NET_WM_NAME"), Atom{XA_WM_NAME}})
    {
        if (const X11::Property title = connection.GetProperty(topLevel, name); !title.bytes.empty())
            return Util::StringFromPlatformText(title.bytes);
    }
    return {};
}

NativeView PlatformSupportFactoryX11::GetViewUnderPoint(const Point& screenPos)
{
    const auto pDesktop = Desktop::GetCurrent();
    if (!pDesktop)
        return X11::kNone;
    // Only the first window in the list counts. If that is not a host window the answer is none,
    // even if one of ours comes later in the list.
    const std::vector<NativeView> windows = pDesktop->GetConnection().GetWindowsAt(screenPos);
    return !windows.empty() && HostWindowX11::Find(windows.front()) ? windows.front() : X11::kNone;
}

// The pointer and the keyboard

Point PlatformSupportFactoryX11::GetCursorPosition()
{
    const auto pDesktop = Desktop::GetCurrent();
    return pDesktop ? pDesktop->GetPointerSnapshot().GetPointer() : Point{};
}

void PlatformSupportFactoryX11::SetCursor(const Cursor& cursor)
{
    // The cursor goes to the view that had the last mouse event, which during a drag may not be
    // the one under the pointer.
    if (const auto pDesktop = Desktop::GetCurrent())
        SetViewCursor(pDesktop->GetInput().GetPointerView(), cursor);
}

void PlatformSupportFactoryX11::SetViewCursor(NativeView view, const Cursor& cursor)
{
    if (View* pView = FindOnThisThread(view))
        pView->SetCursor(cursor);
}

uint32_t PlatformSupportFactoryX11::GetModifiers()
{
    // Tests whether there is a state, not whether it is zero: an event with no modifiers held
    // gives 0 without asking the server. Before any event only Shift is looked up, so Ctrl+Shift
    // then reads as kShift alone.
    if (const std::optional<unsigned> uState = GetLastEventState())
        return X11::ModifiersOf(*uState);
    return IsShiftDownNow() ? Modifier::kShift : 0;
}

bool PlatformSupportFactoryX11::IsCapsLockOn()
{
    return (GetLastEventState().value_or(0) & LockMask) != 0;
}

void PlatformSupportFactoryX11::Beep()
{
    // The display must not be used once the connection is lost. A volume of 0 rings at the user's
    // base volume.
    if (const auto pDesktop = Desktop::GetCurrent(); pDesktop && !pDesktop->GetConnection().IsLost())
        X11::Xlib().XBell(pDesktop->GetConnection().GetDisplay(), 0);
}

bool PlatformSupportFactoryX11::IsShiftDownNow()
{
    const auto pDesktop = Desktop::GetCurrent();
    return pDesktop && (pDesktop->GetConnection().QueryPointer().uState & ShiftMask) != 0;
}

// Modal loops

const PopupMenu::ItemInfo* PlatformSupportFactoryX11::TrackPopupMenu(const PopupMenu& menu, NativeView view,
                                                                     const Point& screenPos)
{
    const View* pView = FindOnThisThread(view);
    return pView ? X11::MenuTracker(pView->GetDesktop(), view).Run(menu, screenPos) : nullptr;
}

size_t PlatformSupportFactoryX11::RunAlert(const Alert& alert)
{
    const auto pDesktop = OpenDesktopFor(alert.parentView);
    // If no desktop can be had, or the parent is dead, the alert counts as answered with its
    // escape button.
    return pDesktop ? X11::AlertBox(pDesktop, alert).Run() : alert.uEscapeButton;
}

std::optional<String> PlatformSupportFactoryX11::RunInlineEditor(Frame* pFrame, const String& strText,
                                                                 const InlineEditorParams& params)
{
    const View* pView = FindOnThisThread(pFrame->GetNativeView());
    if (!pView)
        return {};
    // The editor takes over the canvas's font, or the theme's if there is none, and is antialiased
    // in either case.
    const Font* pFont = pFrame->GetCanvas()->GetFont();
    FontDescription font = pFont ? pFont->GetDescription() : X11::Theme::TextFont();
    font.m_mode = TextMode::AntiAliased;
    return X11::TextPrompt(*pView, font, params).Run(strText);
}

std::vector<String> PlatformSupportFactoryX11::RunFilePanel(FileDialog::Panel& panel)
{
    const auto pDesktop = OpenDesktopFor(panel.parentView);
    return pDesktop ? X11::FileChooser(pDesktop, panel).Run() : std::vector<String>();
}

std::optional<PressedKey> PlatformSupportFactoryX11::WaitForKeyOrClick(Frame* pFrame)
{
    const View* pView = FindOnThisThread(pFrame->GetNativeView());
    return pView ? X11::KeyWait(pView->GetDesktop(), pView->GetId()).Run() : std::nullopt;
}

// Handing work to the UI thread

void PlatformSupportFactoryX11::PostCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t, uint32_t uCode)
{
    // Captures the view's id, which is looked up again when the task runs, so a view destroyed in
    // the meantime does no harm.
    Util::RunLoop::Main().Post([view, uCode] { DeliverCustomEvent(view, uCode, 0); }, pHostWindow);
}

uint64_t PlatformSupportFactoryX11::SendCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t, uint32_t uCode,
                                                    uint64_t uParameter)
{
    Util::RunLoop& loop = Util::RunLoop::Main();
    // On the loop's own thread, waiting for a posted task would block the very thread that has to
    // run it, so the event is delivered directly.
    if (loop.MayRunOnThisThread())
        return DeliverCustomEvent(view, uCode, uParameter);

    // Shared with the task, because this function may give up and return while the task is still
    // queued; a promise on the stack would then be gone when the task sets it.
    const auto pResult = std::make_shared<std::promise<uint64_t>>();
    std::future<uint64_t> result = pResult->get_future();
    loop.Post([=] { pResult->set_value(DeliverCustomEvent(view, uCode, uParameter)); }, pHostWindow);

    // Once the view has gone, nobody need turn the loop again.
    while (result.wait_for(kHandOffCheckInterval) != std::future_status::ready)
    {
        if (!View::Find(view))
            return 0;
    }
    return result.get();
}

} // namespace UI::Native
