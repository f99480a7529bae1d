/*
 * Checks how a scroll view lays out its panes, decides which bars to show and limits its scroll
 * position. MakeColumn supplies a view of 100 by 50 with panes 20 high, and the free-form cases
 * use a view at its default size of 100 by 100. A visible bar takes 10 pixels from the other
 * direction, and many of the expected numbers follow from that.
 */
#include "UI/Widgets/Scrolling/ScrollView.h"

#include "Support/UI/WidgetFixture.h"
#include "UI/Widgets/Scrolling/ScrollBar.h"

namespace UI
{

// A window that adds just the drag signal. It handles no mouse input here, so a test emits the
// signal itself to stand for a drag.
class Splitter : public Window
{
    OBJECT(UI::Splitter, Window);

public:
    using Window::Window;

    SIGNAL(sigDragged, Splitter* pInstance, int nParentCoord);
};

} // namespace UI

using namespace UI;
using namespace Testing;

namespace
{

class ScrollViews : public WidgetFixture
{
protected:
    ScrollView* MakeColumn(int panes)
    {
        // With no horizontal bar the panes take on the width that is left, 90 beside a vertical
        // bar and 100 without one.
        auto* pView = new ScrollView(frame, nullptr, "View",
                                     {.m_layout = ScrollLayout::Column, .m_horizontalPolicy = ScrollPolicy::Never});
        pView->SetGeometry(0, 0, 100, 50);
        for (int i = 0; i < panes; ++i)
        {
            auto* pPane = new Window(frame, pView, "Pane");
            pPane->SetHeight(20);
            pView->InsertChild(i, pPane);
        }
        return pView;
    }
};

} // namespace

TEST_F(ScrollViews, ColumnStacksScrollsAndForgetsDeadPanes)
{
    ScrollView* pView = MakeColumn(4);
    // Four panes fill 80 rows and the content counts one more. The scroll position therefore ends
    // at 81 - 50 = 31, which puts the last pane at 60 - 31 = 29.
    EXPECT_EQ(pView->GetContentSize(), (Size{90, 81}));
    EXPECT_FALSE(pView->GetPane(3)->IsVisible());

    Wheel({5, 5}, -9);
    EXPECT_EQ(pView->GetScrollPosition(), (Point{0, 31}));
    EXPECT_FALSE(pView->GetPane(0)->IsVisible());
    EXPECT_EQ(pView->GetPane(3)->GetGeometry(), Rect::FromXYWH(0, 29, 90, 20));

    delete pView->GetPane(0);
    // Deleting a pane moves the others up, so index 0 now names what was the second pane. The two
    // that remain fit into 50 rows.
    delete pView->GetPane(0);
    EXPECT_FALSE(pView->GetVScrollBar()->IsVisible());
    EXPECT_EQ(pView->GetPane(0)->GetGeometry(), Rect::FromXYWH(0, 0, 100, 20));
}

TEST_F(ScrollViews, ViewNarrowerThanItsBarHasEmptyPanes)
{
    ScrollView* pView = MakeColumn(4);
    pView->SetGeometry(0, 0, 4, 4);
    // Taking the 10 pixel bar from a width of 4 must end at zero and not below it.
    EXPECT_EQ(pView->GetContentSize().m_xWidth, 0);
    EXPECT_EQ(pView->GetPane(0)->GetWidth(), 0);
}

TEST_F(ScrollViews, OneBarMayCallForTheOther)
{
    auto* pView = new ScrollView(frame, nullptr, "View");
    EXPECT_FALSE(pView->GetHScrollBar()->IsVisible());
    pView->SetContentSize(100, 101);
    // The content is one row too high, which brings the vertical bar. That leaves 90 columns for
    // 100, so the horizontal bar has to follow.
    EXPECT_EQ(pView->GetHScrollBar()->GetGeometry(), Rect::FromXYWH(0, 90, 90, 10));
    EXPECT_TRUE(pView->GetHScrollBar()->IsVisible());
    // Counts positions, both ends included: 100 - 90 + 1 and 101 - 90 + 1.
    EXPECT_EQ(pView->GetScrollRangeSize(), (Size{11, 12}));
}

TEST_F(ScrollViews, EnsureVisibleScrollsAsLittleAsWillDo)
{
    auto* pView = new ScrollView(frame, nullptr, "View");
    pView->SetContentSize(1000, 1000);
    const struct
    {
        int left, right, expected;
    } cases[] = {{210, 220, 200}, {150, 160, 150}, {300, 309, 220}, {100, 400, 200}, {100, 249, 160}, {250, 400, 250}};
    // The view shows 200 to 289. A span off to the right aligns its end: 309 - 89 = 220. One too
    // wide to fit moves by the smaller distance, so 100 to 249 gives 249 - 89 = 160, and 100 to
    // 400, which already fills the view, moves nothing.
    for (const auto& [left, right, expected] : cases)
    {
        pView->SetScrollPosition({200, 0});
        pView->EnsureVisible({left, right, 0, 0});
        EXPECT_EQ(pView->GetScrollPosition().m_x, expected) << left << ".." << right;
    }
}

TEST_F(ScrollViews, SplitterResizesThePaneBeforeItWithinItsLimits)
{
    ScrollView* pView = MakeColumn(0);
    auto* pPane = new Window(frame, pView, "Pane");
    auto* pSplitter = new Splitter(frame, pView, "Splitter");
    pView->InsertChild(0, pPane, 10, 40);
    pView->InsertChild(1, pSplitter);
    // The pane starts at y 0, so the dragged coordinate is also the height asked for. It is held
    // to the limits 10 and 40 given on insertion, and the splitter moves to the pane's new end.
    for (const auto& [draggedTo, height] : {std::pair{25, 25}, {-9, 10}, {99, 40}})
    {
        pSplitter->sigDragged(pSplitter, draggedTo);
        EXPECT_EQ(pPane->GetHeight(), height);
        EXPECT_EQ(pSplitter->GetY(), height);
    }
}
