/*
 * Runs dialogs through their show and hide animations on a simulated clock, and checks the bracket
 * sets that decorate them. A test shows a dialog by its slot, advances time by the length of the
 * animation, and then looks at the state, geometry, focus or pixels. Interruptions, deletion from
 * within a signal and a missing focus control are covered too.
 */
#include "Support/UI/WidgetFixture.h"
#include "UI/Widgets/Dialog/Base.h"
#include "UI/Widgets/Dialog/BracketSet.h"
#include "UI/Widgets/Values/Edit.h"

using namespace UI;
using namespace Testing;
using enum Dialog::CaptionStyle;
using enum DialogWindow::ShowState;

namespace
{

class TestDialog : public Dialog::Base
{
public:
    TestDialog(Frame* pFrame, Dialog::CaptionStyle style) : Base(pFrame, nullptr, "Test", "Caption", {.m_style = style})
    {}

    // Looks the child up by name at each call, because the tests add the Edit after the dialog is
    // built, and some add none.
    void GetTabOrder(std::vector<Window*>& windows) override { windows = {FindChild("Edit")}; }
};

using Dialogs = WidgetFixture;

} // namespace

TEST_F(Dialogs, EveryStyleShowsInItsTimeAndHidesOnEscape)
{
    // Pairs each style with its full animation time in milliseconds. Still has none and must be
    // shown as soon as the slot returns.
    for (const auto& [style, uMs] :
         {std::pair{BarAtTop, 465u}, {BarAtBottom, 310u}, {Unroll, 465u}, {Zoom, 465u}, {Still, 0u}})
    {
        SCOPED_TRACE(static_cast<int>(style));
        auto* pDialog = new TestDialog(frame, style);
        auto* pEdit = new Edit(frame, pDialog, "Edit", "");
        const Window* pInterior = pDialog->FindChild("Interior Box");
        // Kept from before the animation, which moves the box; after hiding, the box must be back
        // at this place.
        const Rect interior = pInterior->GetGeometry();
        Listen(pDialog, {"DialogShown()", "DialogHidden()"});

        pDialog->slotShowDialog();
        if (uMs > 0)
        {
            EXPECT_NE(pInterior->GetGeometry(), interior);
            // Stops 5 ms short, at 460 of 465 for instance, to show that the animation is neither
            // early nor, after the last tick, late.
            Wait(uMs - 5, 5);
            EXPECT_EQ(pDialog->GetShowState(), Showing);
            Tick(5);
        }
        EXPECT_EQ(pDialog->GetShowState(), Shown);
        EXPECT_TRUE(pEdit->HasFocus());
        EXPECT_EQ(pEdit->GetAlpha(), kOpaque);

        Key(Key::kEscape);
        Wait(uMs, 5);
        EXPECT_FALSE(pDialog->IsVisible());
        EXPECT_EQ(pInterior->GetGeometry(), interior);
        EXPECT_EQ(Heard(), (Lines{"DialogShown", "DialogHidden"}));
    }
}

TEST_F(Dialogs, FinishWithoutAControlAndAfterInterruptions)
{
    auto* pDialog = new TestDialog(frame, BarAtTop);
    pDialog->slotShowDialog();
    Wait(100);
    pDialog->slotReject();
    // Rejected 100 ms into a 465 ms opening, the dialog hides at once and plays no closing
    // animation.
    EXPECT_EQ(pDialog->GetShowState(), Hidden);

    pDialog->slotShowDialog();
    Wait(500);
    pDialog->slotAccept();
    Wait(200);
    // Closing from the fully shown state is animated, and 200 ms in it is still under way when the
    // next show interrupts it.
    EXPECT_EQ(pDialog->GetShowState(), Hiding);
    pDialog->slotShowDialog();
    Wait(500);
    EXPECT_EQ(pDialog->GetShowState(), Shown);
    // The box must reach its full layout, not one derived from where the interrupted closing had
    // left it.
    EXPECT_EQ(pDialog->FindChild("Interior Box")->GetGeometry(), Rect::FromXYWH(1, 7, 298, 93));

    // Without animation slotAccept() hides within the call, so the receiver deletes the dialog
    // while its own slot is still running.
    pDialog->SetAnimated(false);
    On(pDialog, "2sigDialogHidden()", [&] { delete pDialog; });
    pDialog->slotAccept();
    EXPECT_TRUE(frame->GetTopLevelWindows().empty());
}

TEST_F(Dialogs, BracketsOpenWithTheirDialog)
{
    auto* pDialog = new TestDialog(frame, BarAtTop);
    auto* pSet = new BracketSet(frame, pDialog, "Set", "");
    pSet->SetGeometry(100, 35, 100, 60);
    pSet->SetColor(0xFF0000);
    const auto isPainted = [&](int x, int y) { return Pixel(At(pSet, x, y)) == 0xFF0000; };

    pDialog->slotShowDialog();
    EXPECT_FALSE(isPainted(0, 30));
    Wait(500);
    // In a set 100 by 60, the uprights are 6 wide, x 0 to 5 and 94 to 99, and the arms 20 long,
    // ending at x 19 and starting at x 80. The checks below probe one pixel further in.
    EXPECT_TRUE(isPainted(5, 30) && isPainted(94, 30) && isPainted(19, 0) && isPainted(80, 59));
    EXPECT_FALSE(isPainted(6, 30) || isPainted(93, 30) || isPainted(20, 0) || isPainted(79, 59));
}

TEST_F(Dialogs, ABracketSetsCaptionSitsCentredOnItsTopEdgeAndFollowsIt)
{
    auto* pParent = new Window(frame, nullptr, "Parent");
    auto* pSet = new BracketSet(frame, pParent, "Set", "abcdef");
    Window* pCaption = pParent->FindChild("Caption Text");
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pSet->GetSize(), (Size{100, 100}));
    EXPECT_EQ(pCaption->GetColor() & 0xFFFFFF, 0x808080u);

    const auto expectCentred = [&] {
        const auto [width, height] = pCaption->GetSize();
        // Rules out an empty caption, for which the position would prove little.
        EXPECT_GT(width, 1);
        EXPECT_EQ(pCaption->GetGeometry().TopLeft(),
                  (Point{pSet->GetX() + pSet->GetWidth() / 2 - width / 2, pSet->GetY() - height / 2}));
    };
    // The odd width fixes the rounding: the middle is 10 + 101 / 2 = 60, and the caption starts
    // half its own width, rounded down, to the left of that.
    pSet->SetGeometry(10, 30, 101, 60);
    expectCentred();
    pSet->SetCaption("abc");
    EXPECT_EQ(pSet->GetCaption(), "abc");
    expectCentred();

    pSet->SetColor(0x123456);
    EXPECT_EQ(pCaption->GetColor() & 0xFFFFFF, 0x123456u);
    pSet->Hide();
    EXPECT_FALSE(pCaption->IsVisible());
    pSet->Show();
    EXPECT_TRUE(pCaption->IsVisible());

    // The caption belongs to the parent, and outlives the bracket set.
    delete pSet;
    EXPECT_EQ(pParent->FindChild("Caption Text"), pCaption);
}
