#include "UI/Core/Window.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Core/ZOrder.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Native/PlatformSupportFactory.h"

namespace UI
{

namespace
{

uint8_t CombineAlphas(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(std::max(0, a + b - kOpaque));
}

bool MeansWholeWindow(const checked_value<Rect>& rect)
{
    return rect.ValueOr(kEmptyRect) == kEmptyRect;
}

template <class T>
void StoreGrowing(std::vector<T>& values, size_t uIndex, const T& value)
{
    if (uIndex >= values.size())
        values.resize(uIndex + 1);
    values[uIndex] = value;
}

} // namespace

Window::Window(Frame* pFrame, Window* pParent, const String& strName)
    : Object(strName), m_pFrame(pFrame), m_pParent(pParent), m_uColor(pFrame->GetColorTable()[Frame::kWindowColor])
{
    JoinTree();
    m_pFrame->NotifyWindowCreated(this);
}

Window::~Window()
{
    Invalidate();
    m_bDestroying = true;
    ZOrder::DeleteAll(m_children);
    if (m_pParent)
        m_pParent->RemoveChild(this);
    m_pFrame->WindowRemoved(this, true);
}

// The tree

Canvas* Window::GetCanvas() const
{
    return m_pFrame->GetCanvas();
}

Window* Window::GetChild(size_t uIndex) const
{
    return ZOrder::At(m_children, uIndex);
}

Window* Window::FindChild(const String& strName) const
{
    return ZOrder::FindByName(m_children, strName);
}

bool Window::HasChild(const Window* pWindow) const
{
    return IndexOfChild(pWindow).IsValid();
}

checked_uint Window::IndexOfChild(const Window* pWindow) const
{
    return ZOrder::IndexOf(m_children, pWindow);
}

checked_uint Window::GetIndex() const
{
    return m_pParent ? m_pParent->IndexOfChild(this) : m_pFrame->IndexOfTopLevelWindow(this);
}

bool Window::IsAncestorOf(const Window* pWindow) const
{
    return pWindow && (pWindow->m_pParent == this || IsAncestorOf(pWindow->m_pParent));
}

void Window::SetParent(Window* pParent, Frame* pFrame)
{
    if (!pFrame)
        pFrame = pParent ? pParent->m_pFrame : m_pFrame;

    if (m_pParent)
        m_pParent->RemoveChild(this);
    if (pFrame == m_pFrame)
        m_pFrame->WindowRemoved(this, false);
    else
        SetFrameRecursive(pFrame);

    m_pParent = pParent;
    JoinTree();
}

void Window::RaiseAbove(Window* pSibling)
{
    if (!m_pParent)
    {
        m_pFrame->RaiseTopLevelWindow(this, pSibling);
        return;
    }
    ZOrder::Raise(m_pParent->m_children, this, pSibling);
    Invalidate();
    if (pSibling)
        pSibling->Invalidate();
}

void Window::LowerBelow(Window* pSibling)
{
    if (!m_pParent)
    {
        m_pFrame->LowerTopLevelWindow(this, pSibling);
        return;
    }
    ZOrder::Lower(m_pParent->m_children, this, pSibling);
    Invalidate();
    if (pSibling)
        pSibling->Invalidate();
}

void Window::JoinTree()
{
    UpdateAbsolutePosition();
    if (m_pParent)
    {
        PropagateAlpha();
        m_pParent->AddChild(this);
    }
    else
    {
        m_pFrame->AddTopLevelWindow(this);
    }
}

void Window::AddChild(Window* pChild)
{
    m_children.push_back(pChild);
    OnChildAdded(pChild);
}

void Window::RemoveChild(Window* pChild)
{
    if (std::erase(m_children, pChild) != 0 && !m_bDestroying)
        OnChildRemoved(pChild);
}

void Window::SetFrameRecursive(Frame* pFrame)
{
    m_pFrame->WindowRemoved(this, true);
    m_pFrame = pFrame;
    m_pFrame->NotifyAccessibilityInvalid();
    for (Window* pChild : m_children)
        pChild->SetFrameRecursive(pFrame);
}

// Geometry

Rect Window::GetVisibleRect() const
{
    return m_pParent ? Rect::Intersect(GetAbsoluteRect(), m_pParent->GetVisibleRect()) : GetAbsoluteRect();
}

void Window::SetGeometry(int x, int y, int width, int height)
{
    const Rect rect = Rect::FromXYWH(x, y, m_bFixedWidth ? GetWidth() : width, m_bFixedHeight ? GetHeight() : height);
    if (rect == m_rect)
        return;

    const Rect oldAbsoluteRect = GetAbsoluteRect();
    m_rect = rect;
    UpdateAbsolutePosition();

    // Now, since the old place would stay on the screen if the notification hid or deleted the window.
    InvalidateMove(oldAbsoluteRect);
    if (m_bFocused || ContainsFocus())
        m_pFrame->UpdateFocusIndicator();
    OnGeometryChanged();
}

void Window::SetGeometry(Rect rect)
{
    SetGeometry(rect.m_left, rect.m_top, rect.Width(), rect.Height());
}

void Window::SetGeometryInFrame(int x, int y, int width, int height)
{
    const Point origin = m_pParent ? m_pParent->m_absolutePosition : Point{};
    SetGeometry(x - origin.m_x, y - origin.m_y, width, height);
}

void Window::SetWidth(int width)
{
    FixSize(width, {});
}

void Window::SetHeight(int height)
{
    FixSize({}, height);
}

void Window::SetSize(int width, int height)
{
    FixSize(width, height);
}

void Window::FixSize(const checked_value<int>& width, const checked_value<int>& height)
{
    const auto setFixed = [&](bool bFixed) {
        if (width.IsValid())
            m_bFixedWidth = bFixed;
        if (height.IsValid())
            m_bFixedHeight = bFixed;
    };

    const WeakGuard alive(this);
    setFixed(false);
    SetGeometry(GetX(), GetY(), width.ValueOr(GetWidth()), height.ValueOr(GetHeight()));
    if (alive)
        setFixed(true);
}

void Window::UpdateAbsolutePosition()
{
    m_absolutePosition = m_rect.TopLeft() + (m_pParent ? m_pParent->m_absolutePosition : Point{});
    for (Window* pChild : m_children)
        pChild->UpdateAbsolutePosition();
}

void Window::InvalidateMove(const Rect& oldAbsoluteRect)
{
    if (!IsShownUpTo())
        return;

    const Rect newAbsoluteRect = GetAbsoluteRect();
    if (Rect::Intersect(oldAbsoluteRect, newAbsoluteRect).HasArea())
    {
        m_pFrame->AddDirtyRect(Rect::Union(oldAbsoluteRect, newAbsoluteRect));
    }
    else
    {
        m_pFrame->AddDirtyRect(oldAbsoluteRect);
        m_pFrame->AddDirtyRect(newAbsoluteRect);
    }
}

// Visibility, enabling and focus. What a notification sets off may end with the window deleted.

void Window::Show()
{
    if (m_bVisible)
        return;

    const WeakGuard alive(this);
    m_bVisible = true;
    OnShow();
    if (!alive)
        return;
    if (m_bFocused || ContainsFocus())
        m_pFrame->UpdateFocusIndicator();
    Invalidate();
}

void Window::Hide()
{
    if (!m_bVisible)
        return;

    const WeakGuard alive(this);
    m_bVisible = false;
    // Now, since a hidden window would not ask again if it moved or died in a notification.
    Invalidate({}, false, true);
    OnHide();
    if (alive && (m_bFocused || ContainsFocus()))
        m_pFrame->SetFocus(nullptr);
}

void Window::SetVisible(bool bVisible)
{
    if (bVisible)
        Show();
    else
        Hide();
}

bool Window::IsShownUpTo(const Window* pAncestor) const
{
    return m_bVisible && (!m_pParent || m_pParent == pAncestor || m_pParent->IsShownUpTo(pAncestor));
}

void Window::SetEnabled(bool bEnabled)
{
    if (bEnabled == m_bEnabled)
        return;

    const WeakGuard alive(this);
    m_bEnabled = bEnabled;
    OnEnabledChanged(bEnabled);
    if (alive && !bEnabled && m_pFrame->GetFocus() == this)
        m_pFrame->SetFocus(nullptr);
    if (alive)
        Invalidate();
}

bool Window::IsEnabledUpTo(const Window* pAncestor) const
{
    return m_bEnabled && (!m_pParent || m_pParent == pAncestor || m_pParent->IsEnabledUpTo(pAncestor));
}

void Window::SetFocus()
{
    if (m_bVisible && m_bEnabled)
        m_pFrame->SetFocus(this);
}

bool Window::ContainsFocus() const
{
    return IsAncestorOf(m_pFrame->GetFocus());
}

void Window::SetFocused(bool bFocused)
{
    if (bFocused == m_bFocused)
        return;

    const WeakGuard alive(this);
    m_bFocused = bFocused;
    if (bFocused)
        OnFocusGained();
    else
        OnFocusLost();
    if (alive)
        Invalidate();
}

// Colour and opacity

void Window::SetColor(uint32_t uColor)
{
    if (RGBOf(uColor) == m_uColor)
        return;
    m_uColor = RGBOf(uColor);
    Invalidate();
    OnColorChanged(m_uColor);
}

void Window::SetAlpha(uint8_t alpha)
{
    if (alpha == m_ownAlpha)
        return;
    m_ownAlpha = alpha;
    Invalidate();
    OnAlphaChanged(alpha);
}

void Window::SetTreeAlpha(uint8_t alpha)
{
    if (alpha == m_treeAlpha)
        return;
    m_treeAlpha = alpha;
    PropagateAlpha();
    Invalidate();
}

uint8_t Window::GetPaintAlpha() const
{
    return CombineAlphas(m_ownAlpha, m_inheritedAlpha);
}

void Window::PropagateAlpha()
{
    m_inheritedAlpha = CombineAlphas(m_treeAlpha, m_pParent ? m_pParent->m_inheritedAlpha : kOpaque);
    for (Window* pChild : m_children)
        pChild->PropagateAlpha();
}

void Window::NotifyPaletteChanged(bool bRecursive)
{
    // By index, since a window may add siblings when it is told.
    for (size_t i = 0; bRecursive && i < m_children.size(); ++i)
        m_children[i]->NotifyPaletteChanged(true);
    OnPaletteChanged();
    Invalidate();
}

checked_uint Window::GetPaletteColor(const String& strName) const
{
    return GetCanvas()->GetPaletteColor(strName);
}

checked_value<uint8_t> Window::GetPaletteAlpha(const String& strName) const
{
    return GetCanvas()->GetPaletteAlpha(strName);
}

checked_value<bool> Window::GetPaletteBool(const String& strName) const
{
    return GetCanvas()->GetPaletteBool(strName);
}

checked_value<int> Window::GetPaletteInt(const String& strName) const
{
    return GetCanvas()->GetPaletteInt(strName);
}

String Window::Translate(const String& strText, const String& strContext) const
{
    return m_pFrame->Translate(strText, strContext);
}

// Layout

bool Window::LoadLayout()
{
    return LayoutFile::Load(m_strLayoutName, m_pFrame, this);
}

bool Window::SaveLayout(bool bOwnGeometry) const
{
    return LayoutFile::Save(m_strLayoutName, m_pFrame, this, bOwnGeometry);
}

void Window::SetMetric(uint32_t uIndex, int value, Notify notify)
{
    StoreGrowing(m_metrics, uIndex, value);
    if (notify == Notify::Yes)
        OnMetricChanged(uIndex, value);
}

int Window::GetMetric(uint32_t uIndex) const
{
    return uIndex < m_metrics.size() ? m_metrics[uIndex] : 0;
}

void Window::SetStringProperty(uint32_t uIndex, const String& strText, const checked_uint& metric)
{
    StoreGrowing(m_stringProperties, uIndex, String(strText));
    if (metric.IsValid())
        SetMetric(uIndex, static_cast<int>(metric.Value()), Notify::No);
}

String Window::GetStringProperty(uint32_t uIndex) const
{
    return uIndex < m_stringProperties.size() ? m_stringProperties[uIndex] : String();
}

// Cursor and animation

void Window::SetCursor(const Cursor& cursor, bool bForce)
{
    m_bExplicitCursor = true;
    ApplyCursor(cursor, bForce);
}

void Window::ResetCursor()
{
    m_bExplicitCursor = false;
    ApplyCursor(Cursor(), false);
}

void Window::ApplyCursor(const Cursor& cursor, bool bForce)
{
    if (cursor == m_cursor && !bForce)
        return;

    m_cursor = cursor;
    if (m_pFrame->HasNativeView() && GetAbsoluteRect().Contains(Cursor::GetPosition() - m_pFrame->GetScreenOrigin()))
        Native::PlatformSupportFactory::GetInstance().SetViewCursor(m_pFrame->GetNativeView(), m_cursor);
}

void Window::SetAnimatedValue(float fValue)
{
    m_fAnimatedValue = fValue;
    OnAnimationValueChanged();
}

// Painting

void Window::Invalidate(const checked_value<Rect>& rect, bool bInFrameCoordinates, bool bForce)
{
    if (!bForce && !IsShownUpTo())
        return;

    if (MeansWholeWindow(rect))
        m_pFrame->AddDirtyRect(GetAbsoluteRect());
    else if (bInFrameCoordinates)
        m_pFrame->AddDirtyRect(rect.Value());
    else
        m_pFrame->AddDirtyRect(Rect::Intersect(rect.Value(), GetBounds()).Offset(m_absolutePosition));
}

void Window::UpdateNow(const checked_value<Rect>& rect)
{
    const Rect area = MeansWholeWindow(rect) ? GetBounds() : rect.Value();
    m_pFrame->AddDirtyRect(area.Offset(m_absolutePosition), Frame::Notify::No);
    m_pFrame->PaintDirty();
}

void Window::Paint(DrawContext& dc)
{
    const Rect area = GetDrawableRect(dc);
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        if (IsChildPaintable(m_children[i], area))
            PaintWindow(dc, m_children[i]);
    }
}

void Window::PaintWindow(DrawContext& dc, Window* pWindow)
{
    const Rect savedClip = dc.GetClipRect();
    const Point savedOrigin = dc.GetOrigin();

    Rect clip = pWindow->GetDrawableRect(dc);
    if (pWindow->m_pParent)
        clip = Rect::Intersect(clip, pWindow->m_pParent->GetAbsoluteRect());
    dc.SetOrigin(pWindow->m_absolutePosition);
    dc.SetClipRect(clip);
    pWindow->Paint(dc);

    dc.SetClipRect(savedClip);
    dc.SetOrigin(savedOrigin);
}

bool Window::IsChildPaintable(const Window* pChild, const Rect& area)
{
    return pChild->m_bVisible && pChild->GetPaintAlpha() != kTransparent &&
           Rect::Intersect(pChild->GetAbsoluteRect(), area).HasArea();
}

Rect Window::GetDrawableRect(DrawContext& dc) const
{
    return Rect::Intersect(dc.GetClipRect(), GetAbsoluteRect());
}

} // namespace UI
