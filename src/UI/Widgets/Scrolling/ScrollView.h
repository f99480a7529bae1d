#pragma once

#include "UI/Core/Window.h"

namespace UI
{

class ScrollBar;
/// A product's own divider. Its first base is Window, and it emits sigDragged(Splitter*,int).
class Splitter;

enum class ScrollLayout
{
    Free,   ///< The owner places the panes and sets the content's size.
    Column, ///< Stacked, each as wide as the view.
    Row     ///< Side by side, each as high as the view.
};

enum class ScrollPolicy
{
    Automatic,
    Never,
    Always
};

struct ScrollViewOptions
{
    ScrollLayout m_layout = ScrollLayout::Free;
    ScrollPolicy m_horizontalPolicy = ScrollPolicy::Automatic;
    ScrollPolicy m_verticalPolicy = ScrollPolicy::Automatic;
    /// The view adopts these, from whatever frame; for a missing one it asks the product.
    ScrollBar* m_pHorizontalBar = nullptr;
    ScrollBar* m_pVerticalBar = nullptr;
    checked_uint m_frameColor; ///< Of an outline over the contents.
};

/// Shows part of a larger content area. The content is a list of panes: children of the view, each with a position in
/// content coordinates. The view moves them as it scrolls, and hides those that are out of sight.
class ScrollView : public Window
{
    OBJECT(UI::ScrollView, Window);

public:
    ScrollView(Frame* pFrame, Window* pParent, const String& strName, const ScrollViewOptions& options = {});

    SIGNAL(sigUserMouseWheeled, const Point& posScrollView);
    SLOT(slotUserHScrolled, int xPos) { SetScrollPosition({xPos, m_scrollPosition.m_y}); }
    SLOT(slotUserVScrolled, int yPos) { SetScrollPosition({m_scrollPosition.m_x, yPos}); }
    /// Resizes the pane before the splitter.
    SLOT(slotSplitterDragged, Splitter* pInstance, int nParentCoord);

    // Panes. Their windows must be children of the view already; an index beyond the end is ignored.

    /// The limits hold for drags of a splitter that follows the pane.
    void InsertChild(int index, Window* pWindow, const checked_uint& minimum = {}, const checked_uint& maximum = {});
    /// A pane that is not placed stays hidden.
    void InsertPane(int index, Window* pWindow, const Point& position, bool bPlaced = true);
    /// Neither deletes a window.
    void RemovePaneAt(uint32_t uIndex);
    void ClearPanes();
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    Window* GetPane(uint32_t uIndex) const { return uIndex < m_panes.size() ? m_panes[uIndex].pWindow : nullptr; }
    checked_uint FindPane(const Window* pWindow) const;
    void SetPanePosition(const Window* pWindow, const Point& position);
    void SetPanePlaced(const Window* pWindow, bool bPlaced);

    // Layout

    /// Only in free layout.
    void SetContentSize(int width, int height);
    const Size& GetContentSize() const { return m_contentSize; }
    /// Added to the length of a row or a column.
    void SetContentExtra(int width, int height);
    void SetMinimumCrossSize(const checked_uint& size);
    /// Kept free to the right of a column and below a row.
    void SetMargins(const checked_uint& right, const checked_uint& bottom);
    void SetFrameColor(const checked_uint& color);
    void UpdateLayout();
    void Relayout() { UpdateLayout(); }

    // The bars

    ScrollBar* GetHScrollBar() const { return m_pHorizontalBar; }
    ScrollBar* GetVScrollBar() const { return m_pVerticalBar; }
    void SetHScrollPolicy(ScrollPolicy policy);
    /// ScrollPolicy::Never also turns the wheel off.
    void SetVScrollPolicy(ScrollPolicy policy);
    ScrollPolicy GetHScrollPolicy() const { return m_horizontalPolicy; }
    ScrollPolicy GetVScrollPolicy() const { return m_verticalPolicy; }
    /// How far each bar ends short of the right or the bottom edge.
    void SetScrollBarInsets(int horizontal, int vertical);
    void UpdateScrollBars();
    /// Leaves the wheel to the parent while Control and Shift are held.
    void SetWheelPassThrough(bool bPassThrough) { m_bWheelPassThrough = bPassThrough; }

    // Scrolling, in content coordinates

    void SetScrollPosition(const Point& position);
    const Point& GetScrollPosition() const { return m_scrollPosition; }
    void ScrollBy(int dx, int dy) { SetScrollPosition(m_scrollPosition + Point{dx, dy}); }
    /// Scrolls as little as will do.
    void EnsureVisible(const Rect& rect);
    void ScrollRectToVisible(const Rect& rect) { EnsureVisible(rect); }
    void EnsureChildVisible(const Window* pWindow);
    void ClampScrollPosition(Point& position) const;
    /// The number of scroll positions on each axis.
    Size GetScrollRangeSize() const;

    void Paint(DrawContext& dc) override;
    void OnChildRemoved(Window* pChild) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override { UpdateLayout(); }
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;

private:
    struct Pane
    {
        Rect GetContentRect() const { return Rect::FromPointAndSize(position, pWindow->GetSize()); }

        Window* pWindow;
        Point position;
        checked_uint minimum;
        checked_uint maximum;
        bool bPlaced = true;
    };

    struct BarsShown
    {
        bool bHorizontal;
        bool bVertical;
    };

    static constexpr Size kDefaultSize{100, 100};

    bool Insert(int index, const Pane& pane);
    Size GetVisibleSize() const;
    Size GetVisibleSize(const BarsShown& bars) const;
    int GetCrossSize(const BarsShown& bars) const;
    BarsShown GetBarsShown() const;
    BarsShown DecideScrollBars() const;
    void ComputeContentSize();
    void ArrangePanes();
    void ShowVisiblePanes();

    ScrollLayout m_layout;
    ScrollPolicy m_horizontalPolicy;
    ScrollPolicy m_verticalPolicy;
    ScrollBar* m_pHorizontalBar = nullptr;
    ScrollBar* m_pVerticalBar = nullptr;
    checked_uint m_frameColor;
    int m_horizontalBarInset = 0;
    int m_verticalBarInset = 0;
    Size m_contentExtra;
    checked_uint m_minimumCrossSize;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
    std::vector<Pane> m_panes;
    Size m_contentSize = kDefaultSize;
    Point m_scrollPosition;
    bool m_bWheelPassThrough = false;
};

} // namespace UI
