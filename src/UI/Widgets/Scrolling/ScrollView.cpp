#include "UI/Widgets/Scrolling/ScrollView.h"

#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"

namespace UI
{

namespace
{

ScrollBar* AdoptOrCreateBar(ScrollView* pView, ScrollBar* pBar, const String& strName, Orientation orientation)
{
    if (!pBar)
        return CreateProductScrollBar(pView->GetFrame(), pView, strName.Arg(pView->GetName()), orientation);
    pBar->SetParent(pView);
    return pBar;
}

bool ShowsBar(ScrollPolicy policy, bool bOverflows)
{
    return policy == ScrollPolicy::Automatic ? bOverflows : policy == ScrollPolicy::Always;
}

/// On one axis, the nearest offset at which a view of `visible` pixels shows the most of [begin, end).
int OffsetShowing(int begin, int end, int offset, int visible)
{
    const bool bInside = begin >= offset && end <= offset + visible;
    const bool bCovers = begin <= offset && end >= offset + visible;
    if (bInside || bCovers)
        return offset;
    return (begin < offset) == (end - begin < visible) ? begin : end - visible;
}

} // namespace

ScrollView::ScrollView(Frame* pFrame, Window* pParent, const String& strName, const ScrollViewOptions& options)
    : Window(pFrame, pParent, strName),
      m_layout(options.m_layout),
      m_horizontalPolicy(options.m_horizontalPolicy),
      m_verticalPolicy(options.m_verticalPolicy),
      m_frameColor(options.m_frameColor)
{
    m_pHorizontalBar =
        AdoptOrCreateBar(this, options.m_pHorizontalBar, "%1 Horizontal ScrollBar", Orientation::Horizontal);
    m_pVerticalBar = AdoptOrCreateBar(this, options.m_pVerticalBar, "%1 Vertical ScrollBar", Orientation::Vertical);
    Connect(m_pHorizontalBar, "2sigUserScrolled(int)", this, "1slotUserHScrolled(int)");
    Connect(m_pVerticalBar, "2sigUserScrolled(int)", this, "1slotUserVScrolled(int)");
    SetDesignRole(DesignRole::Compound);
    SetGeometry(Rect::FromSize(kDefaultSize));
}

// Panes

bool ScrollView::Insert(int index, const Pane& pane)
{
    if (index < 0 || index > GetPaneCount())
        return false;
    m_panes.insert(m_panes.begin() + index, pane);
    UpdateLayout();
    return true;
}

void ScrollView::InsertChild(int index, Window* pWindow, const checked_uint& minimum, const checked_uint& maximum)
{
    if (Insert(index, {.pWindow = pWindow, .minimum = minimum, .maximum = maximum}) &&
        pWindow->Inherits("UI::Splitter"))
        Connect(pWindow, "2sigDragged(Splitter*,int)", this, "1slotSplitterDragged(Splitter*,int)");
}

void ScrollView::InsertPane(int index, Window* pWindow, const Point& position, bool bPlaced)
{
    Insert(index, {.pWindow = pWindow, .position = position, .bPlaced = bPlaced});
}

void ScrollView::RemovePaneAt(uint32_t uIndex)
{
    if (uIndex >= m_panes.size())
        return;
    m_panes.erase(m_panes.begin() + uIndex);
    UpdateLayout();
}

void ScrollView::ClearPanes()
{
    m_panes.clear();
    UpdateLayout();
}

checked_uint ScrollView::FindPane(const Window* pWindow) const
{
    const auto found = std::ranges::find(m_panes, pWindow, &Pane::pWindow);
    if (found == m_panes.end())
        return {};
    return static_cast<uint>(found - m_panes.begin());
}

void ScrollView::SetPanePosition(const Window* pWindow, const Point& position)
{
    const checked_uint index = FindPane(pWindow);
    if (!index.IsValid())
        return;
    m_panes[index.Value()].position = position;
    UpdateLayout();
}

void ScrollView::SetPanePlaced(const Window* pWindow, bool bPlaced)
{
    const checked_uint index = FindPane(pWindow);
    if (index.IsValid() && std::exchange(m_panes[index.Value()].bPlaced, bPlaced) != bPlaced)
        UpdateLayout();
}

void ScrollView::slotSplitterDragged(Splitter* pInstance, int nParentCoord)
{
    const uint32_t uIndex = FindPane(reinterpret_cast<const Window*>(pInstance)).Value();
    if (m_layout == ScrollLayout::Free || uIndex == 0)
        return;

    const Pane& pane = m_panes[uIndex - 1];
    const Point splitter = m_panes[uIndex].position - m_scrollPosition;
    const bool bRow = m_layout == ScrollLayout::Row;
    Size size = pane.pWindow->GetSize();
    int& length = bRow ? size.m_xWidth : size.m_yHeight;

    length = std::max(length + nParentCoord - (bRow ? splitter.m_x : splitter.m_y),
                      static_cast<int>(pane.minimum.ValueOr(1)));
    if (pane.maximum.IsValid())
        length = std::min(length, static_cast<int>(pane.maximum.Value()));
    if (size == pane.pWindow->GetSize())
        return;
    pane.pWindow->SetGeometry(Rect::FromPointAndSize(pane.pWindow->GetGeometry().TopLeft(), size));
    UpdateLayout();
}

// Layout

void ScrollView::SetContentSize(int width, int height)
{
    const Size size{std::max(0, width), std::max(0, height)};
    if (m_layout == ScrollLayout::Free && std::exchange(m_contentSize, size) != size)
        UpdateLayout();
}

void ScrollView::SetContentExtra(int width, int height)
{
    const Size extra{width, height};
    if (std::exchange(m_contentExtra, extra) != extra)
        UpdateLayout();
}

void ScrollView::SetMinimumCrossSize(const checked_uint& size)
{
    if (std::exchange(m_minimumCrossSize, size) != size)
        UpdateLayout();
}

void ScrollView::SetMargins(const checked_uint& right, const checked_uint& bottom)
{
    m_rightMargin = static_cast<int>(right.Value());
    m_bottomMargin = static_cast<int>(bottom.Value());
    UpdateLayout();
}

void ScrollView::SetFrameColor(const checked_uint& color)
{
    m_frameColor = color;
    Invalidate();
}

void ScrollView::UpdateLayout()
{
    ComputeContentSize();
    UpdateScrollBars();
    ClampScrollPosition(m_scrollPosition);
    ArrangePanes();
    ShowVisiblePanes();
}

ScrollView::BarsShown ScrollView::GetBarsShown() const
{
    return {m_pHorizontalBar->IsVisible(), m_pVerticalBar->IsVisible()};
}

Size ScrollView::GetVisibleSize() const
{
    return GetVisibleSize(GetBarsShown());
}

Size ScrollView::GetVisibleSize(const BarsShown& bars) const
{
    return {std::max(0, GetWidth() - (bars.bVertical ? m_pVerticalBar->GetWidth() : 0)),
            std::max(0, GetHeight() - (bars.bHorizontal ? m_pHorizontalBar->GetHeight() : 0))};
}

/// The width of a column, or the height of a row.
int ScrollView::GetCrossSize(const BarsShown& bars) const
{
    const Size visible = GetVisibleSize(bars);
    const int size =
        m_layout == ScrollLayout::Column ? visible.m_xWidth - m_rightMargin : visible.m_yHeight - m_bottomMargin;
    return std::max(size, static_cast<int>(m_minimumCrossSize.Value()));
}

void ScrollView::ComputeContentSize()
{
    Size total = m_contentExtra;
    for (const Pane& pane : m_panes)
    {
        total.m_xWidth += pane.pWindow->GetWidth();
        total.m_yHeight += pane.pWindow->GetHeight();
    }

    if (m_layout == ScrollLayout::Column)
    {
        const int height = total.m_yHeight + 1;
        m_contentSize = {GetCrossSize({.bHorizontal = false, .bVertical = height > GetHeight()}), height};
    }
    else if (m_layout == ScrollLayout::Row)
    {
        const int width = total.m_xWidth;
        m_contentSize = {width, GetCrossSize({.bHorizontal = width > GetWidth(), .bVertical = false})};
    }
}

// The next two go by index, since a pane that is moved or shown may change the list.

void ScrollView::ArrangePanes()
{
    if (m_layout == ScrollLayout::Free)
        return;

    const int crossSize = GetCrossSize(GetBarsShown());
    const bool bColumn = m_layout == ScrollLayout::Column;
    Point next;
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        Window& window = *m_panes[i].pWindow;
        m_panes[i].position = next;
        window.SetGeometry(window.GetX(), window.GetY(), bColumn ? crossSize : window.GetWidth(),
                           bColumn ? window.GetHeight() : crossSize);
        next = next + (bColumn ? Point{0, window.GetHeight()} : Point{window.GetWidth(), 0});
    }
}

void ScrollView::ShowVisiblePanes()
{
    Rect visible = Rect::FromPointAndSize(m_scrollPosition, GetVisibleSize());
    visible.m_right -= m_rightMargin;
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        const Pane pane = m_panes[i];
        const bool bInSight = pane.bPlaced && Rect::Intersect(pane.GetContentRect(), visible).HasArea();
        if (bInSight)
            pane.pWindow->SetGeometry(pane.GetContentRect().Offset(-m_scrollPosition));
        pane.pWindow->SetVisible(bInSight);
    }
}

// The bars

void ScrollView::SetHScrollPolicy(ScrollPolicy policy)
{
    if (std::exchange(m_horizontalPolicy, policy) != policy)
        UpdateScrollBars();
}

void ScrollView::SetVScrollPolicy(ScrollPolicy policy)
{
    if (std::exchange(m_verticalPolicy, policy) != policy)
        UpdateScrollBars();
}

void ScrollView::SetScrollBarInsets(int horizontal, int vertical)
{
    m_horizontalBarInset = horizontal;
    m_verticalBarInset = vertical;
    UpdateScrollBars();
}

// Two passes, since one bar may take the room that made the other unnecessary.
ScrollView::BarsShown ScrollView::DecideScrollBars() const
{
    const auto decideFor = [this](const Size& room) {
        return BarsShown{ShowsBar(m_horizontalPolicy, m_contentSize.m_xWidth > room.m_xWidth),
                         ShowsBar(m_verticalPolicy, m_contentSize.m_yHeight > room.m_yHeight)};
    };
    return decideFor(GetVisibleSize(decideFor(GetSize())));
}

void ScrollView::UpdateScrollBars()
{
    const BarsShown bars = DecideScrollBars();
    const auto [width, height] = GetVisibleSize(bars);
    m_pHorizontalBar->SetVisible(bars.bHorizontal);
    m_pVerticalBar->SetVisible(bars.bVertical);

    if (bars.bHorizontal)
    {
        const int length = std::max(0, width - m_horizontalBarInset);
        m_pHorizontalBar->RaiseAbove();
        m_pHorizontalBar->SetGeometry(0, height, length, m_pHorizontalBar->GetHeight());
        m_pHorizontalBar->SetRange({0, m_contentSize.m_xWidth - width}, m_scrollPosition.m_x, length);
    }
    if (bars.bVertical)
    {
        const int length = std::max(0, height - m_verticalBarInset);
        m_pVerticalBar->RaiseAbove();
        m_pVerticalBar->SetGeometry(width, 0, m_pVerticalBar->GetWidth(), length);
        m_pVerticalBar->SetRange({0, m_contentSize.m_yHeight - height}, m_scrollPosition.m_y, length);
    }
}

// Scrolling

Size ScrollView::GetScrollRangeSize() const
{
    const auto [width, height] = GetVisibleSize();
    return {std::max(0, m_contentSize.m_xWidth - width) + 1, std::max(0, m_contentSize.m_yHeight - height) + 1};
}

void ScrollView::ClampScrollPosition(Point& position) const
{
    const auto [columns, rows] = GetScrollRangeSize();
    position = {std::clamp(position.m_x, 0, columns - 1), std::clamp(position.m_y, 0, rows - 1)};
}

void ScrollView::SetScrollPosition(const Point& position)
{
    Point clamped = position;
    ClampScrollPosition(clamped);
    if (std::exchange(m_scrollPosition, clamped) != clamped)
        UpdateLayout();
}

void ScrollView::EnsureVisible(const Rect& rect)
{
    const auto [width, height] = GetVisibleSize();
    SetScrollPosition({OffsetShowing(rect.m_left, rect.m_right + 1, m_scrollPosition.m_x, width),
                       OffsetShowing(rect.m_top, rect.m_bottom + 1, m_scrollPosition.m_y, height)});
}

void ScrollView::EnsureChildVisible(const Window* pWindow)
{
    if (const checked_uint index = FindPane(pWindow); index.IsValid())
        EnsureVisible(m_panes[index.Value()].GetContentRect());
}

bool ScrollView::OnMouseWheel(const Point& pos, int delta, uint32_t uFlags)
{
    const bool bPassedThrough = m_bWheelPassThrough && (uFlags & Modifier::kControl) && (uFlags & Modifier::kShift);
    if (bPassedThrough || m_verticalPolicy == ScrollPolicy::Never)
        return false;

    const WeakGuard alive(this);
    const Point inBar = pos - m_pVerticalBar->GetGeometry().TopLeft();
    const bool bHandled = GetFrame()->DispatchToWindow(MouseEvent::Wheel, m_pVerticalBar, inBar, uFlags, delta);
    if (alive)
        sigUserMouseWheeled(Point{m_scrollPosition});
    return bHandled;
}

// Notifications

void ScrollView::Paint(DrawContext& dc)
{
    Window::Paint(dc);
    if (m_frameColor.IsValid())
        dc.FillRect(GetBounds(), FillMode::Outline, m_frameColor.Value(), GetPaintAlpha());
}

void ScrollView::OnChildRemoved(Window* pChild)
{
    if (const checked_uint index = FindPane(pChild); index.IsValid())
        RemovePaneAt(index.Value());
}

void ScrollView::OnEnabledChanged(bool bEnabled)
{
    m_pHorizontalBar->SetEnabled(bEnabled);
    m_pVerticalBar->SetEnabled(bEnabled);
}

} // namespace UI
