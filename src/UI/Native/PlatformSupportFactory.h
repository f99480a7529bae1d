#pragma once

#include "UI/Native/PlatformSupportFactoryImpl.h"

namespace UI::Native
{

/// The toolkit's one door to the windowing system. PlatformSupportFactoryImpl says what each operation does.
class PlatformSupportFactory
{
public:
    /// Installs the backend for the whole process and returns the one that it replaces. The caller keeps it alive.
    /// With none, as at first, no window can be opened and every question is answered with "cancel".
    static PlatformSupportFactoryImpl* SetInstance(PlatformSupportFactoryImpl* pInstance);
    static PlatformSupportFactoryImpl& GetInstance();

    /// Without a frame the host window makes its own.
    static scoped_ptr<HostWindow> CreateHostWindow(Canvas* pCanvas, const String& strName,
                                                   scoped_ptr<Frame> pFrame = nullptr,
                                                   Util::Preferences* pConfigFile = nullptr);
    static void MakePopupWindow(HostWindow* pHostWindow) { GetInstance().MakePopupWindow(pHostWindow); }
    static Rect FrameRectForContentRect(const Rect& content, const HostWindowStyle& style);
    static Rect ContentRectForFrameRect(const Rect& frame, const HostWindowStyle& style);
    static bool IsKeyWindow(NativeView view) { return GetInstance().IsKeyWindow(view); }
    static void MakeKeyWindow(NativeView view) { GetInstance().MakeKeyWindow(view); }
    static NativeView GetMainWindowContentView() { return GetInstance().GetMainWindowContentView(); }

    static Rect GetViewRectInScreen(NativeView view) { return GetInstance().GetViewRectInScreen(view); }
    static String GetTopLevelTitle(NativeView view) { return GetInstance().GetTopLevelTitle(view); }
    static NativeView GetViewUnderPoint(const Point& screenPos) { return GetInstance().GetViewUnderPoint(screenPos); }
    /// The top left of the frame's view.
    static Point GetScreenPosition(const Frame* pFrame);
    /// In the coordinates of the frame's view.
    static Point GetMousePosition(const Frame* pFrame);
    static bool IsShiftDownNow() { return GetInstance().IsShiftDownNow(); }

    static scoped_ptr<Menu> CreateMenu();
    static scoped_ptr<PopupMenu> CreatePopupMenu() { return std::make_unique<PopupMenu>(); }

    static void PostCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode);
    /// Never call it from another thread while holding a lock that the UI thread needs.
    static uint64_t SendCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode,
                                    uint64_t uParameter);
};

/// The number by which hosts know a windowing system with one view for each frame and a cursor for each view.
inline constexpr int kWindowingSystem = 2;

constexpr int GetWindowingSystem()
{
    return kWindowingSystem;
}

/// The screen that shows most of `rect`, or the main screen if none shows any of it.
Rect GetScreenBoundsForRect(const Rect& rect);

/// `rect` shrunk to that screen's size and moved inside it.
Rect FitRectToScreens(const Rect& rect);

/// Makes the view's window translucent, but never so much that it could be lost.
void SetWindowAlpha(NativeView view, uint8_t alpha);

std::optional<PressedKey> WaitForKeyOrClick(Frame* pFrame);

} // namespace UI::Native
