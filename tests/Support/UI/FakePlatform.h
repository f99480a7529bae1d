#pragma once

#include "Support/UI/FakeHostWindow.h"
#include "UI/Native/FileDialog.h"

#include <deque>
#include <functional>

namespace Testing
{

/// The windowing system for as long as it lives: a desktop that exists only as numbers, and a user who follows a
/// script.
///
/// Queue an answer before the code asks; a prompt without one is cancelled. Answers are given by what the user would
/// read, and one that is not on offer fails the test. What was asked is kept for inspection.
///
///     platform.alertAnswers = {"Yes"};
///     explorer->DeleteSelection();
///     EXPECT_EQ(platform.alerts.at(0).strTitle, "Confirm Delete");
class FakePlatform : public UI::Native::HeadlessPlatform
{
public:
    /// Any view of the host's, to embed a host window in.
    static constexpr UI::NativeView kHostView = 1;

    struct InlineEdit
    {
        String strInitialText;
        UI::Native::InlineEditorParams params;
    };

    FakePlatform();
    ~FakePlatform() override;

    /// Those that have a view, lowest first.
    const std::vector<FakeHostWindow*>& GetWindows() const { return m_windows; }
    FakeHostWindow* FindWindow(UI::NativeView view) const;

    // The desktop
    bool bHasDisplay = true;
    std::vector<UI::Rect> screens{UI::Rect::FromSize({1920, 1080})};
    int titleBarHeight = 0;
    UI::Point mousePos;
    uint32_t uModifiers = 0;
    bool bCapsLock = false;

    // The script
    std::deque<String> alertAnswers;                 ///< The button's title.
    std::deque<String> menuAnswers;                  ///< The item's title, in any submenu.
    std::deque<std::optional<String>> inlineAnswers; ///< None is Escape.
    std::deque<std::vector<String>> fileAnswers;
    std::deque<UI::Native::PressedKey> keyAnswers;
    /// Runs inside every prompt, before it is answered: the place to tick or to delete things.
    std::function<void()> whilePromptIsOpen;

    // The record
    std::vector<UI::Native::Alert> alerts;
    std::vector<std::vector<UI::Native::PopupMenu::ItemInfo>> menus;
    std::vector<InlineEdit> inlineEdits;
    std::vector<UI::Native::FileDialog::Panel> filePanels;
    std::vector<UI::Rect> presentedRects;
    UI::Cursor cursor;

    scoped_ptr<UI::Native::HostWindow> CreateHostWindow(UI::Canvas* pCanvas, const String& strName,
                                                        scoped_ptr<UI::Frame> pFrame,
                                                        Util::Preferences* pConfigFile) override;
    void MakePopupWindow(UI::Native::HostWindow* pHostWindow) override;
    UI::Rect FrameRectForContentRect(const UI::Rect& content, const UI::HostWindowStyle& style) override;
    UI::Rect ContentRectForFrameRect(const UI::Rect& frame, const UI::HostWindowStyle& style) override;
    bool IsKeyWindow(UI::NativeView view) override { return view != UI::NativeView{} && view == m_keyView; }
    /// Emits the focus signals of own windows. kHostView takes the keyboard from all.
    void MakeKeyWindow(UI::NativeView view) override;
    UI::NativeView GetMainWindowContentView() override { return m_keyView; }
    void SetWindowOpacity(UI::NativeView view, float fOpacity) override;
    void PresentRect(const UI::PixelBuffer&, UI::NativeView, const UI::Point&, const UI::Rect& rect) override;

    std::vector<UI::Rect> GetScreens() override { return screens; }
    UI::Rect GetViewRectInScreen(UI::NativeView view) override;
    UI::NativeView GetViewUnderPoint(const UI::Point& screenPos) override;

    UI::Point GetCursorPosition() override { return mousePos; }
    void SetCursor(const UI::Cursor& newCursor) override { cursor = newCursor; }
    void SetViewCursor(UI::NativeView, const UI::Cursor& newCursor) override { cursor = newCursor; }
    uint32_t GetModifiers() override { return uModifiers; }
    bool IsCapsLockOn() override { return bCapsLock; }
    bool IsShiftDownNow() override { return (uModifiers & UI::Modifier::kShift) != 0; }

    const UI::Native::PopupMenu::ItemInfo* TrackPopupMenu(const UI::Native::PopupMenu& menu, UI::NativeView,
                                                          const UI::Point&) override;
    size_t RunAlert(const UI::Native::Alert& alert) override;
    std::optional<String> RunInlineEditor(UI::Frame*, const String& strText,
                                          const UI::Native::InlineEditorParams& params) override;
    std::vector<String> RunFilePanel(UI::Native::FileDialog::Panel& panel) override;
    std::optional<UI::Native::PressedKey> WaitForKeyOrClick(UI::Frame*) override;

    void PostCustomEvent(UI::NativeView view, UI::Native::HostWindow*, uint32_t uType, uint32_t uCode) override;
    /// Calls the handler on the caller's thread.
    uint64_t SendCustomEvent(UI::NativeView view, UI::Native::HostWindow*, uint32_t uType, uint32_t uCode,
                             uint64_t uParameter) override;

private:
    friend class FakeHostWindow;

    template <class Answer>
    std::optional<Answer> Ask(std::deque<Answer>& answers);

    PlatformSupportFactoryImpl* m_pPrevious;
    std::vector<FakeHostWindow*> m_windows;
    UI::NativeView m_lastView = kHostView;
    UI::NativeView m_keyView{};
};

} // namespace Testing
