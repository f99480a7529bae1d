#include "UI/Core/Frame.h"

#include "UI/Core/AnimationHandler.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/FrameObservers.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Core/ProductHooks.h"
#include "UI/Core/StringTable.h"
#include "UI/Core/TickTime.h"
#include "UI/Core/ZOrder.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Native/PlatformSupportFactory.h"

// The surface, painting, the window list and the tick. FrameInput.cpp and FrameFocus.cpp have the rest.

namespace UI
{

Frame::Frame(Canvas* pCanvas, NativeView view, DrawContext* pDrawContext, const Point& origin, const String& strName,
             const Rect& clientRect)
    : Object(strName),
      m_pCanvas(pCanvas),
      m_nativeView(view),
      m_pDrawContext(pDrawContext),
      m_origin(origin),
      m_clientRect(clientRect),
      m_pAnimationHandler(std::make_unique<AnimationHandler>(*this))
{
    m_pCanvas->AddFrame(this);
    m_dirtyRects.Append(m_clientRect);

    m_pDesigner = FrameDesigner::Create(this);
    m_pFocusIndicator = CreateProductFrameOverlay(this, nullptr);
    if (m_pFocusIndicator)
        m_pFocusIndicator->Hide();
}

Frame::~Frame()
{
    if (m_pAccessibilityRoot)
        m_pAccessibilityRoot->OnFrameClosing();
    m_pCapture = nullptr;
    ZOrder::DeleteAll(m_topLevelWindows);
    m_pCanvas->RemoveFrame(this);
    m_pDesigner.reset();
}

// The surface

void Frame::SetNativeView(NativeView view, DrawContext* pDrawContext)
{
    if (view == m_nativeView && pDrawContext == m_pDrawContext)
        return;

    m_nativeView = view;
    m_pDrawContext = pDrawContext;
    SetOrigin(m_origin);
    m_bDirtyListPainted = false;
    m_dirtyRects.Clear();
    m_dirtyRects.Append(GetBounds());
    RequestHostUpdate();
}

void Frame::SetClientRect(const Rect& rect)
{
    const Rect clientRect = rect.IsEmpty() ? Rect::FromSize({1, 1}) : rect;
    if (clientRect == m_clientRect)
        return;

    m_clientRect = clientRect;
    if (m_pRootWindow)
        m_pRootWindow->SetGeometry(m_pRootWindow->GetX(), m_pRootWindow->GetY(), GetWidth(), GetHeight());
    AddDirtyRect(GetBounds());
}

void Frame::SetOrigin(const Point& origin)
{
    m_origin = origin;
    if (m_pDrawContext)
        m_pDrawContext->SetPresentOffset(m_origin);
}

Point Frame::GetScreenOrigin() const
{
    return HasNativeView() ? Native::PlatformSupportFactory::GetScreenPosition(this) : Point{};
}

String Frame::Translate(const String& strText, const String& strContext) const
{
    return m_pCanvas->GetStringTable()->Translate(strText, strContext);
}

// Painting

void Frame::SetPaintingEnabled(bool bEnabled)
{
    m_bPaintingEnabled = bEnabled;

    // The view may have drawn since these were reported, and got only the background.
    if (bEnabled && HasNativeView() && m_pHostWindow)
    {
        for (const Rect& rect : GetDirtyRects())
            m_pHostWindow->InvalidateNativeRect(rect);
    }
}

void Frame::AddDirtyRect(const Rect& rect, Notify notify)
{
    m_bDirtyListPainted = false;
    const Rect area = Rect::Intersect(rect, m_clientRect);
    if (area.IsEmpty())
        return;

    m_dirtyRects.Merge(area);
    if (HasNativeView() && m_pHostWindow)
        m_pHostWindow->InvalidateNativeRect(area);
    if (notify == Notify::Yes)
        RequestHostUpdate();
}

void Frame::Update(bool bClear)
{
    if (m_dirtyRects.IsEmpty() || !m_pDrawContext || !m_bPaintingEnabled)
        return;

    // What becomes dirty while painting waits for the next pass.
    const std::vector<Rect> rects = GetDirtyRects();
    if (bClear)
        m_dirtyRects.Clear();

    // A kept list that nothing has touched since would paint the same pixels again, so the next pass only
    // presents it. Whatever becomes dirty from here on, even while painting, makes that pass paint.
    DrawContext& dc = *m_pDrawContext;
    const bool bAlreadyPainted = std::exchange(m_bDirtyListPainted, !bClear);
    if (!bAlreadyPainted)
        Paint(dc, rects);
    dc.Present(rects, {.m_nativeView = m_nativeView});
    if (!m_dirtyRects.IsEmpty())
        RequestHostUpdate();
}

void Frame::Paint(DrawContext& dc, std::span<const Rect> rects)
{
    dc.SetSize(GetSize());
    dc.SetOrigin({});
    for (size_t i = 0; i < rects.size(); ++i)
    {
        // Over an opaque background, painting an area again gives the same pixels.
        const auto covers = [&](const Rect& earlier) { return Rect::Intersect(earlier, rects[i]) == rects[i]; };
        if (!IsBackgroundOpaque() || std::none_of(rects.begin(), rects.begin() + i, covers))
            PaintArea(dc, Rect::Intersect(rects[i], GetBounds()));
    }

    if (m_pDesigner && m_pDesigner->IsActive())
    {
        dc.SetClipRect(GetBounds());
        m_pDesigner->Paint(dc);
    }
}

void Frame::PaintArea(DrawContext& dc, const Rect& area)
{
    dc.SetClipRect(area);
    PaintBackground(dc, area);
    for (size_t i = 0; i < m_topLevelWindows.size(); ++i)
    {
        if (Window::IsChildPaintable(m_topLevelWindows[i], area))
            Window::PaintWindow(dc, m_topLevelWindows[i]);
    }
}

bool Frame::IsBackgroundOpaque() const
{
    const bool bImageCoversAll = m_pBackgroundImage && m_pBackgroundImage->GetSize() == GetSize();
    return bImageCoversAll ? !m_pBackgroundImage->HasAlpha() : m_backgroundColor.IsValid();
}

void Frame::PaintBackground(DrawContext& dc, const Rect& area) const
{
    const bool bImageCoversAll = m_pBackgroundImage && m_pBackgroundImage->GetSize() == GetSize();
    if (m_backgroundColor.IsValid() && !bImageCoversAll)
        dc.FillRect(area, FillMode::Filled, m_backgroundColor.Value(), kOpaque);
    if (m_pBackgroundImage)
        dc.DrawBitmap(*m_pBackgroundImage, area, area.TopLeft(), kOpaque);
}

void Frame::InvalidateRectNow(const Rect& rect)
{
    const Rect area = Rect::Intersect(rect, m_clientRect);
    if (area.IsEmpty())
        return;
    m_bDirtyListPainted = false;
    m_dirtyRects.Append(area);
    Update(false);
}

void Frame::RequestHostUpdate()
{
    if (HasNativeView() && m_pHostWindow)
        m_pHostWindow->UpdateNow();
}

bool Frame::SetBackgroundColor(const checked_uint& color)
{
    m_bDirtyListPainted = false;
    m_backgroundColor = color;
    return color.IsValid();
}

void Frame::SetBackgroundImage(shared_ptr<DIBits> pImage)
{
    m_bDirtyListPainted = false;
    m_pBackgroundImage = std::move(pImage);
}

// The windows

void Frame::SetRootWindow(Window* pWindow)
{
    if (m_pRootWindow && pWindow)
        return;
    m_pRootWindow = pWindow;
    if (pWindow)
        pWindow->SetGeometry(GetBounds());
}

Window* Frame::GetTopLevelWindow(size_t uIndex) const
{
    return ZOrder::At(m_topLevelWindows, uIndex);
}

Window* Frame::FindTopLevelWindow(const String& strName) const
{
    return ZOrder::FindByName(m_topLevelWindows, strName);
}

checked_uint Frame::IndexOfTopLevelWindow(const Window* pWindow) const
{
    return ZOrder::IndexOf(m_topLevelWindows, pWindow);
}

void Frame::AddTopLevelWindow(Window* pWindow)
{
    m_topLevelWindows.push_back(pWindow);
    KeepFocusIndicatorOnTop();
}

void Frame::RaiseTopLevelWindow(Window* pWindow, Window* pSibling)
{
    ZOrder::Raise(m_topLevelWindows, pWindow, pSibling);
    KeepFocusIndicatorOnTop();
}

void Frame::LowerTopLevelWindow(Window* pWindow, Window* pSibling)
{
    ZOrder::Lower(m_topLevelWindows, pWindow, pSibling);
}

void Frame::KeepFocusIndicatorOnTop()
{
    ZOrder::Raise(m_topLevelWindows, m_pFocusIndicator, nullptr);
}

void Frame::NotifyWindowCreated(Window* pWindow)
{
    if (m_pAccessibilityRoot)
        m_pAccessibilityRoot->OnWindowCreated(pWindow);
}

void Frame::WindowRemoved(Window* pWindow, bool bLeavingFrame)
{
    if (m_pAccessibilityRoot)
        m_pAccessibilityRoot->OnWindowRemoved(pWindow);
    m_pCanvas->ForgetWindow(pWindow);
    m_pAnimationHandler->CancelWindow(pWindow);

    pWindow->m_bFocused = false;
    for (Window** ppRole : {&m_pFocus, &m_pPreviousFocus, &m_pCapture})
    {
        if (*ppRole == pWindow)
            *ppRole = nullptr;
    }

    if (bLeavingFrame)
        ForgetLeavingWindow(pWindow);
    std::erase(m_topLevelWindows, pWindow);
}

void Frame::ForgetLeavingWindow(Window* pWindow)
{
    if (m_pDesigner)
        m_pDesigner->OnWindowRemoved(pWindow);
    m_timers.KillAllOf(pWindow);
    std::erase(m_tabOrder, pWindow);

    if (pWindow == m_pRootWindow)
        m_pRootWindow = nullptr;
    if (pWindow == m_pWheelTarget)
        m_pWheelTarget = nullptr;
    if (pWindow == m_pActiveDialog)
        m_pActiveDialog = nullptr;
    if (pWindow == m_pFocusIndicator)
        m_pFocusIndicator = nullptr;
}

bool Frame::LoadLayout()
{
    return LayoutFile::Load(m_strLayoutName, this, nullptr);
}

bool Frame::SaveLayout() const
{
    return LayoutFile::Save(m_strLayoutName, this, nullptr, false);
}

// Dialogs

void Frame::SetActiveDialog(DialogWindow* pDialog)
{
    if (pDialog == m_pActiveDialog)
        return;

    const WeakGuard alive(this);
    const WeakGuard dialog(pDialog);
    if (m_pActiveDialog)
        m_pActiveDialog->HideDialog(false);
    if (alive)
        m_pActiveDialog = dialog.Get();
}

void Frame::DialogClosed(DialogWindow* pDialog)
{
    if (!pDialog || pDialog != m_pActiveDialog)
        return;
    m_pActiveDialog = nullptr;
    sigActiveDialogClosed();
}

DialogWindow* Frame::GetActiveDialog() const
{
    return m_pActiveDialog && m_pActiveDialog->IsShownUpTo() ? m_pActiveDialog : nullptr;
}

// Time

uint32_t Frame::SetTimer(Window* pTarget, uint32_t uIntervalMs, TimerMode mode)
{
    return m_timers.Set(pTarget, uIntervalMs, mode);
}

void Frame::OnTick()
{
    const WeakGuard alive(this);
    m_pAnimationHandler->Tick();
    if (!alive)
        return;
    if (m_pDesigner)
        m_pDesigner->UpdateReadout();

    const uint32_t now = TickTime::Now();
    AutoHideFocusIndicator(now);
    if (alive)
        m_timers.Dispatch(now);
}

// Observers

void Frame::SetDesignOverlayHidden(bool bHidden)
{
    m_bDesignOverlayHidden = bHidden;
    if (m_pDesigner)
        m_pDesigner->UpdateReadout();
}

Native::AccessibilityServerRoot* Frame::GetAccessibilityRoot()
{
    if (!m_pAccessibilityRoot)
        m_pAccessibilityRoot = Native::AccessibilityServerRoot::Create(this);
    return m_pAccessibilityRoot.get();
}

void Frame::NotifyAccessibilityInvalid()
{
    if (m_pAccessibilityRoot)
        m_pAccessibilityRoot->Invalidate();
}

} // namespace UI
