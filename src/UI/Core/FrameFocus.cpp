#include "UI/Core/Frame.h"

#include "UI/Core/FrameObservers.h"
#include "UI/Core/TickTime.h"
#include "UI/Core/ZOrder.h"
#include "UI/Native/PlatformSupportFactory.h"

// A frame's keyboard focus, tab order and focus indicator.

namespace UI
{

namespace
{

Window* ProxyOrSelf(Window* pWindow)
{
    Window* pProxy = pWindow ? pWindow->GetFocusProxy() : nullptr;
    return pProxy ? pProxy : pWindow;
}

bool CanTakeFocus(const Window* pWindow)
{
    return pWindow->IsShownUpTo() && pWindow->IsEnabledUpTo();
}

} // namespace

void Frame::SetFocus(Window* pWindow)
{
    Window* pTarget = ProxyOrSelf(pWindow);
    if (pTarget == m_pFocus)
        return;

    if (HasNativeView() && Native::PlatformSupportFactory::IsKeyWindow(m_nativeView))
        MoveFocus(pTarget);
    else
        DeferFocus(pTarget);
}

void Frame::MoveFocus(Window* pTarget)
{
    const WeakGuard alive(this);
    const WeakGuard target(pTarget);
    Window* pOld = std::exchange(m_pFocus, pTarget);
    m_pPreviousFocus = nullptr;

    if (pTarget && m_pAccessibilityRoot)
        m_pAccessibilityRoot->OnFocusChanged(pTarget);
    if (pOld)
        pOld->SetFocused(false);

    // The loser may have passed the focus elsewhere.
    if (!alive || m_pFocus != target.Get())
        return;
    if (target)
        target->SetFocused(true);
    if (alive)
        UpdateFocusIndicator();
}

void Frame::DeferFocus(Window* pTarget)
{
    const WeakGuard alive(this);
    const WeakGuard target(pTarget);
    const WeakGuard old(m_pFocus);

    if (old)
        old->SetFocused(false);
    if (!alive || m_pFocus != old.Get())
        return;
    m_pPreviousFocus = target.Get();
    m_pFocus = nullptr;
    UpdateFocusIndicator();
}

void Frame::SuspendFocus()
{
    if (!HasNativeView())
        return;

    const WeakGuard alive(this);
    const WeakGuard old(m_pFocus);
    SetFocus(nullptr);
    if (alive)
        m_pPreviousFocus = old.Get();
}

void Frame::RestoreFocus()
{
    if (HasNativeView())
        SetFocus(m_pPreviousFocus);
}

void Frame::ActivateHostWindow()
{
    if (HasNativeView() && !Native::PlatformSupportFactory::IsKeyWindow(m_nativeView))
        Native::PlatformSupportFactory::MakeKeyWindow(m_nativeView);
}

// The tab order

void Frame::SetTabOrder(const std::vector<Window*>& windows)
{
    m_tabOrder = windows;
    std::erase(m_tabOrder, nullptr);
    std::ranges::transform(m_tabOrder, m_tabOrder.begin(), ProxyOrSelf);
    if (m_pFocus && !m_pFocus->IsShownUpTo())
        SetFocus(nullptr);
}

void Frame::FocusFirstTabWindow()
{
    if (m_tabOrder.empty())
        return;

    const WeakGuard alive(this);
    SetFocus(CanTakeFocus(m_tabOrder.front()) ? m_tabOrder.front() : nullptr);
    if (alive && IsFocusIndicatorShowing())
        ShowFocusIndicator();
}

void Frame::TabFocus(bool bForward)
{
    if (m_tabOrder.empty())
        return;

    // The first Tab after a pause only reveals where the focus is.
    const WeakGuard alive(this);
    if (IsFocusIndicatorShowing() || !m_pFocus)
    {
        if (Window* pNext = FindNextTabWindow(bForward))
            SetFocus(pNext);
    }
    if (alive)
        ShowFocusIndicator();
}

Window* Frame::FindNextTabWindow(bool bForward) const
{
    const auto uCount = static_cast<uint>(m_tabOrder.size());
    const uint uStep = bForward ? 1 : uCount - 1;
    uint uPlace = ZOrder::IndexOf(m_tabOrder, m_pFocus).ValueOr(bForward ? uCount - 1 : 0);
    for (uint uTried = 0; uTried < uCount; ++uTried)
    {
        uPlace = (uPlace + uStep) % uCount;
        if (CanTakeFocus(m_tabOrder[uPlace]))
            return m_tabOrder[uPlace];
    }
    return nullptr;
}

// The indicator

void Frame::ShowFocusIndicator()
{
    SetIndicatorShownSince(TickTime::Now());
}

void Frame::SetFocusIndicatorAutoHide(const checked_uint& delayMs)
{
    if (std::exchange(m_indicatorAutoHideMs, delayMs) != delayMs && !delayMs.IsValid())
        ShowFocusIndicator();
}

void Frame::AutoHideFocusIndicator(uint32_t now)
{
    // Someone who uses an assistive tool may rely on the indicator.
    if (IsFocusIndicatorShowing() && m_indicatorAutoHideMs.IsValid() && !m_pAccessibilityRoot &&
        TickTime::HasElapsed(m_indicatorShownSince.Value(), m_indicatorAutoHideMs.Value(), now))
        SetIndicatorShownSince({});
}

void Frame::SetIndicatorShownSince(const checked_uint& time)
{
    const WeakGuard alive(this);
    const bool bChanged = time.IsValid() != IsFocusIndicatorShowing();
    m_indicatorShownSince = time;
    if (bChanged && m_pFocus)
        m_pFocus->OnFocusIndicatorChanged();
    if (alive)
        UpdateFocusIndicator();
}

void Frame::UpdateFocusIndicator(FocusIndicatorWindow::Motion motion)
{
    if (!m_pFocusIndicator)
        return;
    if (!IsFocusIndicatorShowing() || !m_pFocus)
    {
        m_pFocusIndicator->Hide();
        return;
    }

    Rect rect = m_pFocus->GetRect();
    m_pFocusIndicator->AdjustRect(rect);
    const uint32_t uStyle = m_pFocus->GetFocusIndicatorStyle();
    if (m_pFocusIndicator->IsVisible())
    {
        m_pFocusIndicator->MoveTo(rect, uStyle, motion);
        return;
    }
    m_pFocusIndicator->SetStyle(uStyle);
    m_pFocusIndicator->StopAnimation();
    m_pFocusIndicator->SetGeometry(rect);
    m_pFocusIndicator->Show();
}

} // namespace UI
