#pragma once

#include "UI/Native/PlatformSupportFactoryImpl.h"

namespace UI::Native
{

/// The toolkit's platform on X11. It holds nothing: the connection exists only while there are windows, and without
/// it, or on a thread other than theirs, every question gets the empty answer.
class PlatformSupportFactoryX11 final : public PlatformSupportFactoryImpl
{
public:
    scoped_ptr<HostWindow> CreateHostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame,
                                            Util::Preferences* pConfigFile) override;
    void MakePopupWindow(HostWindow* pHostWindow) override;
    /// The window manager's frame is not counted: its size is unknown until the window is shown.
    Rect FrameRectForContentRect(const Rect& content, const HostWindowStyle&) override { return content; }
    Rect ContentRectForFrameRect(const Rect& frame, const HostWindowStyle&) override { return frame; }
    bool IsKeyWindow(NativeView view) override;
    void MakeKeyWindow(NativeView view) override;
    NativeView GetMainWindowContentView() override;
    void SetWindowOpacity(NativeView view, float fOpacity) override;
    void PresentRect(const PixelBuffer& buffer, NativeView view, const Point& offset, const Rect& rect) override;

    std::vector<Rect> GetScreens() override;
    Rect GetViewRectInScreen(NativeView view) override;
    String GetTopLevelTitle(NativeView view) override;
    NativeView GetViewUnderPoint(const Point& screenPos) override;

    Point GetCursorPosition() override;
    void SetCursor(const Cursor& cursor) override;
    void SetViewCursor(NativeView view, const Cursor& cursor) override;
    uint32_t GetModifiers() override;
    bool IsCapsLockOn() override;
    bool IsShiftDownNow() override;
    void Beep() override;

    const PopupMenu::ItemInfo* TrackPopupMenu(const PopupMenu& menu, NativeView view, const Point& screenPos) override;
    size_t RunAlert(const Alert& alert) override;
    std::optional<String> RunInlineEditor(Frame* pFrame, const String& strText,
                                          const InlineEditorParams& params) override;
    std::vector<String> RunFilePanel(FileDialog::Panel& panel) override;
    std::optional<PressedKey> WaitForKeyOrClick(Frame* pFrame) override;

    void PostCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode) override;
    uint64_t SendCustomEvent(NativeView view, HostWindow* pHostWindow, uint32_t uType, uint32_t uCode,
                             uint64_t uParameter) override;
};

} // namespace UI::Native
