#pragma once

#include "UI/Core/Frame.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/MessageBox.h"
#include "UI/Native/PopupMenu.h"

#include <optional>
#include <vector>

namespace UI::Native
{

namespace FileDialog
{
struct Panel;
}

/// A key as WaitForKeyOrClick reports it.
struct PressedKey
{
    uint32_t uKey = 0;
    uint32_t uModifiers = 0; ///< Bits of UI::Modifier, Option among them.
};

/// All that a windowing system must provide, together with the virtual operations of the HostWindow that it makes.
/// Everything else in the toolkit is platform-neutral and reaches this through PlatformSupportFactory.
///
/// Screen coordinates are pixels from the top left of the desktop. A view may be none, or may have died: such a view
/// gets nothing done and gives empty answers. UI thread only, but for the two custom events.
class PlatformSupportFactoryImpl
{
public:
    virtual ~PlatformSupportFactoryImpl() = default;

    // Windows

    virtual scoped_ptr<HostWindow> CreateHostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame,
                                                    Util::Preferences* pConfigFile) = 0;
    /// Lets a borderless window take the keyboard and float above the others, like a menu.
    virtual void MakePopupWindow(HostWindow* pHostWindow) = 0;
    /// Between a window's content and the window with its decorations.
    virtual Rect FrameRectForContentRect(const Rect& content, const HostWindowStyle& style) = 0;
    virtual Rect ContentRectForFrameRect(const Rect& frame, const HostWindowStyle& style) = 0;
    /// The key window is the one that has the keyboard.
    virtual bool IsKeyWindow(NativeView view) = 0;
    virtual void MakeKeyWindow(NativeView view) = 0;
    virtual NativeView GetMainWindowContentView() = 0;
    /// From 0, transparent, to 1.
    virtual void SetWindowOpacity(NativeView view, float fOpacity) = 0;
    /// The frame has painted `rect` of its back buffer, possibly outside the backend's own painting pass.
    virtual void PresentRect(const PixelBuffer& buffer, NativeView view, const Point& offset, const Rect& rect) = 0;

    // The screen

    /// The main screen first; none without a display.
    virtual std::vector<Rect> GetScreens() = 0;
    virtual Rect GetViewRectInScreen(NativeView view) = 0;
    /// The title of the top-level window that holds the view, as whoever made that window named it; empty without.
    virtual String GetTopLevelTitle(NativeView view) = 0;
    /// None unless the topmost window there is one of ours.
    virtual NativeView GetViewUnderPoint(const Point& screenPos) = 0;

    // The pointer and the keyboard

    /// On the screen.
    virtual Point GetCursorPosition() = 0;
    /// The pointer's shape from now on. Called on every move, mostly with the shape that it has already.
    virtual void SetCursor(const Cursor& cursor) = 0;
    /// The pointer's shape while it is over this view.
    virtual void SetViewCursor(NativeView view, const Cursor& cursor) = 0;
    /// The bits of UI::Modifier in the event that is being handled, or was handled last. Before any event only Shift
    /// is reported, as it is now.
    virtual uint32_t GetModifiers() = 0;
    virtual bool IsCapsLockOn() = 0;
    /// The key's state at this moment.
    virtual bool IsShiftDownNow() = 0;
    virtual void Beep() = 0;

    // Modal loops. Timers and painting go on inside them, and each ends as cancelled if its view dies.

    /// The item chosen in `menu` or a submenu of it; null if none was.
    virtual const PopupMenu::ItemInfo* TrackPopupMenu(const PopupMenu& menu, NativeView view,
                                                      const Point& screenPos) = 0;
    /// The index of the button.
    virtual size_t RunAlert(const Alert& alert) = 0;
    /// The text, if it was committed.
    virtual std::optional<String> RunInlineEditor(Frame* pFrame, const String& strText,
                                                  const InlineEditorParams& params) = 0;
    /// The paths that were chosen.
    virtual std::vector<String> RunFilePanel(FileDialog::Panel& panel) = 0;
    /// Swallows input until a key that has a code goes down. A click ends the wait with none, and is then delivered.
    virtual std::optional<PressedKey> WaitForKeyOrClick(Frame* pFrame) = 0;

    // Handing work to the UI thread, from any thread. Both end in HostWindow::DeliverCustomEvent.

    /// Delivers on a later pass of the run loop, with the parameter 0.
    virtual void PostCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode) = 0;
    /// Waits for the handler's result.
    virtual uint64_t SendCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode,
                                     uint64_t uParameter) = 0;
};

} // namespace UI::Native
