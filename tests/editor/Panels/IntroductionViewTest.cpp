/*
 * Clicks in and around the area that toggles the view's hide box, then answers with both buttons
 * and compares what the dismissal signal carried.
 */
#include "editor/Panels/IntroductionView.h"

#include "PanelTest.h"

namespace
{

using IntroductionView = Testing::PanelTest;

struct Owner : Object
{
    OBJECT(Owner, Object);

public:
    SLOT(slotDismissed, bool bShowHelp) { answers.push_back(bShowHelp); }

    std::vector<bool> answers;
};

TEST_F(IntroductionView, ReportsTheAnswerAndTheWishToStayAway)
{
    auto* pView = new UI::IntroductionView(frame, nullptr, "Introduction View");
    Owner owner;
    Object::Connect(pView, "2sigDismissed(bool)", &owner, "1slotDismissed(bool)");

    // The rows share one view, so each expected state builds on the row before. The first click
    // checks the box, the next two miss and leave it checked, the fourth unchecks it and the last
    // checks it again. Misses are still consumed.
    const std::pair<UI::Point, bool> clicks[] = {{{200, 280}, true},
                                                 {{199, 290}, true},
                                                 {{250, 313}, true},
                                                 {{369, 312}, false},
                                                 {Centre(pView->FindChild("Hide CheckBox")), true}};
    for (const auto& [point, bChecked] : clicks)
    {
        EXPECT_TRUE(Click(point));
        EXPECT_EQ(pView->IsHideChecked(), bChecked) << point;
    }

    Click(Centre(pView->FindChild("Yes Button")));
    Click(Centre(pView->FindChild("No Button")));
    EXPECT_EQ(owner.answers, (std::vector{true, false}));
}

} // namespace
