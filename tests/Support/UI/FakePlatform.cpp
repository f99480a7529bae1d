/*
 * Stands in for the platform support while it exists, and restores the previous one afterwards.
 * Windows register themselves in m_windows, and calls that name a view look it up there, so a view
 * without a window is ignored or gives an empty result. Each prompt first records what it was
 * asked, then calls Ask for the next scripted answer, and falls back to cancelling if there is
 * none.
 */
#include "Support/UI/FakePlatform.h"

#include "UI/Native/PlatformSupportFactory.h"
#include "Util/System/RunLoop.h"

#include <gtest/gtest.h>

namespace Testing
{

using namespace UI;
using namespace UI::Native;

namespace
{

// Searches depth first: an item's submenu comes before the items below it, and the first match
// wins. Items that cannot be chosen are passed over, though their submenus are still searched.
const PopupMenu::ItemInfo* FindItem(const PopupMenu& menu, const String& strTitle)
{
    for (const PopupMenu::ItemInfo& item : menu.GetItems())
    {
        if (item.CanBeChosen() && item.strTitle == strTitle)
            return &item;
        if (const auto* pInner = item.pSubmenu ? FindItem(*item.pSubmenu, strTitle) : nullptr)
            return pInner;
    }
    return nullptr;
}

} // namespace

FakePlatform::FakePlatform() : m_pPrevious(PlatformSupportFactory::SetInstance(this)) {}

FakePlatform::~FakePlatform()
{
    // Windows hold a reference to the platform and use it when they are destroyed, so they must go
    // first.
    EXPECT_TRUE(m_windows.empty()) << "A host window outlives its platform";
    // Events from PostCustomEvent capture this platform and must not run after it is gone.
    Util::RunLoop::Main().CancelPosted(this);
    PlatformSupportFactory::SetInstance(m_pPrevious);
}

FakeHostWindow* FakePlatform::FindWindow(NativeView view) const
{
    const auto found = std::ranges::find(m_windows, view, &HostWindow::GetNativeView);
    return found != m_windows.end() ? *found : nullptr;
}

scoped_ptr<HostWindow> FakePlatform::CreateHostWindow(Canvas* pCanvas, const String& strName, scoped_ptr<Frame> pFrame,
                                                      Util::Preferences* pConfigFile)
{
    return std::make_unique<FakeHostWindow>(*this, pCanvas, strName, std::move(pFrame), pConfigFile);
}

void FakePlatform::MakePopupWindow(HostWindow* pHostWindow)
{
    static_cast<FakeHostWindow*>(pHostWindow)->bPopup = true;
}

Rect FakePlatform::FrameRectForContentRect(const Rect& content, const HostWindowStyle& style)
{
    // Only the bottom edge moves: with a title bar of 20, a bottom of 100 becomes 120.
    // ContentRectForFrameRect undoes exactly this.
    return {content.m_left, content.m_right, content.m_top,
            content.m_bottom + (style.m_bBorderless ? 0 : titleBarHeight)};
}

Rect FakePlatform::ContentRectForFrameRect(const Rect& frame, const HostWindowStyle& style)
{
    return {frame.m_left, frame.m_right, frame.m_top, frame.m_bottom - (style.m_bBorderless ? 0 : titleBarHeight)};
}

void FakePlatform::MakeKeyWindow(NativeView view)
{
    // Set before the signals go out, so a handler that asks for the key window gets the new one.
    const NativeView oldView = std::exchange(m_keyView, view);
    if (oldView == view)
        return;
    if (FakeHostWindow* pOld = FindWindow(oldView); pOld && pOld->IsTopLevel())
        pOld->sigLostFocus();
    // Looked up only now, as a handler of sigLostFocus may have destroyed the window.
    if (FakeHostWindow* pNew = FindWindow(view); pNew && pNew->IsTopLevel())
        pNew->sigReceivedFocus();
}

void FakePlatform::SetWindowOpacity(NativeView view, float fOpacity)
{
    if (FakeHostWindow* pWindow = FindWindow(view))
        pWindow->fOpacity = fOpacity;
}

void FakePlatform::PresentRect(const PixelBuffer&, NativeView, const Point&, const Rect& rect)
{
    presentedRects.push_back(rect);
}

Rect FakePlatform::GetViewRectInScreen(NativeView view)
{
    const FakeHostWindow* pWindow = FindWindow(view);
    return pWindow ? ContentRectForFrameRect(pWindow->GetWindowRect(), pWindow->GetStyle()) : kEmptyRect;
}

NativeView FakePlatform::GetViewUnderPoint(const Point& screenPos)
{
    // Runs backwards to meet the topmost window first. Embedded windows count even if they were
    // never shown.
    const auto found = std::find_if(m_windows.rbegin(), m_windows.rend(), [&](const FakeHostWindow* pWindow) {
        return (pWindow->IsShown() || !pWindow->IsTopLevel()) && pWindow->GetWindowRect().Contains(screenPos);
    });
    return found != m_windows.rend() ? (*found)->GetNativeView() : NativeView{};
}

template <class Answer>
std::optional<Answer> FakePlatform::Ask(std::deque<Answer>& answers)
{
    // The answer is taken before the action runs, so one that the action queues serves the next
    // prompt, not this one.
    std::optional<Answer> answer;
    if (!answers.empty())
    {
        answer.emplace(std::move(answers.front()));
        answers.pop_front();
    }
    // Calls a copy, so the action may replace or clear whilePromptIsOpen while it runs.
    if (const auto action = whilePromptIsOpen)
        action();
    return answer;
}

const PopupMenu::ItemInfo* FakePlatform::TrackPopupMenu(const PopupMenu& menu, NativeView, const Point&)
{
    // Recorded before Ask, so that whilePromptIsOpen can already inspect it.
    menus.push_back(menu.GetItems());
    const std::optional<String> answer = Ask(menuAnswers);
    if (!answer)
        return nullptr;
    const PopupMenu::ItemInfo* pItem = FindItem(menu, *answer);
    EXPECT_TRUE(pItem) << "The menu offers no " << *answer;
    return pItem;
}

size_t FakePlatform::RunAlert(const Alert& alert)
{
    alerts.push_back(alert);
    const std::optional<String> answer = Ask(alertAnswers);
    if (!answer)
        return alert.uEscapeButton;
    const auto found = std::ranges::find(alert.buttons, *answer);
    EXPECT_TRUE(found != alert.buttons.end()) << "No button " << *answer << " for: " << alert.strMessage;
    // The result is the button's index: with the buttons Yes and No, the answer "No" gives 1. An
    // answer that matches no button fails the test and then counts as Escape.
    return found != alert.buttons.end() ? static_cast<size_t>(found - alert.buttons.begin()) : alert.uEscapeButton;
}

std::optional<String> FakePlatform::RunInlineEditor(Frame*, const String& strText, const InlineEditorParams& params)
{
    inlineEdits.push_back({strText, params});
    // Ask wraps an answer that is itself optional. An empty queue and a queued nullopt both end up
    // as nullopt.
    return Ask(inlineAnswers).value_or(std::nullopt);
}

std::vector<String> FakePlatform::RunFilePanel(FileDialog::Panel& panel)
{
    filePanels.push_back(panel);
    return Ask(fileAnswers).value_or(std::vector<String>());
}

std::optional<PressedKey> FakePlatform::WaitForKeyOrClick(Frame*)
{
    return Ask(keyAnswers);
}

void FakePlatform::PostCustomEvent(NativeView view, HostWindow*, uint32_t uType, uint32_t uCode)
{
    // Captures the view's number, not its window. If the window is gone when this runs,
    // SendCustomEvent finds none and does nothing.
    Util::RunLoop::Main().Post([=, this] { SendCustomEvent(view, nullptr, uType, uCode, 0); }, this);
}

uint64_t FakePlatform::SendCustomEvent(NativeView view, HostWindow*, uint32_t, uint32_t uCode, uint64_t uParameter)
{
    FakeHostWindow* pWindow = FindWindow(view);
    return pWindow ? pWindow->DeliverCustomEvent(uCode, uParameter) : 0;
}

} // namespace Testing
