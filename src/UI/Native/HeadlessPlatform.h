#pragma once

#include "UI/Native/PlatformSupportFactoryImpl.h"

namespace UI::Native
{

/// A host window for which no view can be made. With none, nothing else has anything to do.
class HeadlessHostWindow : public HostWindow
{
public:
    HeadlessHostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame, Util::Preferences* pConfigFile)
        : HostWindow(pCanvas, strName, std::move(pFrame), pConfigFile)
    {}

    void Close() override {}
    void PostClose() override {}
    void UpdateNow() override {}
    String GetTitle() const override { return ""; }
    void SetTitle(const String&, bool) override {}
    void SetResizable(bool bResizable, bool) override { m_style.m_bResizable = bResizable; }
    void SetWindowRect(int, int, int, int) override {}
    Rect GetNativeWindowRect() const override { return kEmptyRect; }
    void Minimize() override {}
    void Show(Activate) override {}
    void Hide() override {}
    void BringToFront(bool, Activate) override {}
    void SendToBack(bool, Activate) override {}
    bool IsMainWindow() const override { return false; }
    void AcceptDroppedFiles() override {}
    void DragFilesOut(const String&, const Point&, const PixelBuffer*, const Point&) override {}

protected:
    void CreateNative(NativeView, NativeView, const String&) override {}
    void DestroyNative(bool) override {}
};

/// The platform until a backend is installed: no screen, no pointer, and a user who cancels everything.
class HeadlessPlatform : public PlatformSupportFactoryImpl
{
public:
    scoped_ptr<HostWindow> CreateHostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame,
                                            Util::Preferences* pConfigFile) override
    {
        return std::make_unique<HeadlessHostWindow>(pCanvas, strName, std::move(pFrame), pConfigFile);
    }

    void MakePopupWindow(HostWindow*) override {}
    Rect FrameRectForContentRect(const Rect& content, const HostWindowStyle&) override { return content; }
    Rect ContentRectForFrameRect(const Rect& frame, const HostWindowStyle&) override { return frame; }
    bool IsKeyWindow(NativeView) override { return false; }
    void MakeKeyWindow(NativeView) override {}
    NativeView GetMainWindowContentView() override { return {}; }
    void SetWindowOpacity(NativeView, float) override {}
    void PresentRect(const PixelBuffer&, NativeView, const Point&, const Rect&) override {}

    std::vector<Rect> GetScreens() override { return {}; }
    Rect GetViewRectInScreen(NativeView) override { return kEmptyRect; }
    String GetTopLevelTitle(NativeView) override { return {}; }
    NativeView GetViewUnderPoint(const Point&) override { return {}; }

    Point GetCursorPosition() override { return {0, 0}; }
    void SetCursor(const Cursor&) override {}
    void SetViewCursor(NativeView, const Cursor&) override {}
    uint32_t GetModifiers() override { return 0; }
    bool IsCapsLockOn() override { return false; }
    bool IsShiftDownNow() override { return false; }
    void Beep() override {}

    const PopupMenu::ItemInfo* TrackPopupMenu(const PopupMenu&, NativeView, const Point&) override { return nullptr; }
    size_t RunAlert(const Alert& alert) override { return alert.uEscapeButton; }
    std::optional<String> RunInlineEditor(Frame*, const String&, const InlineEditorParams&) override { return {}; }
    std::vector<String> RunFilePanel(FileDialog::Panel&) override { return {}; }
    std::optional<PressedKey> WaitForKeyOrClick(Frame*) override { return {}; }

    void PostCustomEvent(NativeView, HostWindow*, uint32_t, uint32_t) override {}
    uint64_t SendCustomEvent(NativeView, HostWindow*, uint32_t, uint32_t, uint64_t) override { return 0; }
};

} // namespace UI::Native
