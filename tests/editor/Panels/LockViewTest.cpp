/*
 * Runs the same lock box through four styles, checking the stored parameter, the picture and which
 * clicks the view takes.
 */
#include "editor/Panels/LockView.h"

#include "PanelTest.h"

namespace
{

using namespace DSP::Fractavo;
using LockView = Testing::PanelTest;
using Style = UI::LockView::Style;

TEST_F(LockView, ItsBoxLinksTheSidesUnlessDisabled)
{
    constexpr UI::GestureElement kDelay{ElementType::Stutter, StutterElement::Delay};
    constexpr GestureParamAddress kLock = kDelay.Bool(DelayParam::LeftRightLock);

    for (const Style style : {Style::Small, Style::Large, Style::Generator, Style::DelayBandpass})
    {
        Store({{kLock, 0}});
        // Built after the lock is stored as 0, so the picture taken next is the unlit one. It is a
        // local, so it is gone before the next style is tried.
        UI::LockView view(frame, nullptr, "Lock", style, &model, kLock.elementType, kLock.element, kLock.param);
        const UI::Point box = Centre(view.FindChild("Lock CheckBox"));
        const auto unlit = Pixels();

        Click(box);
        EXPECT_TRUE(Changed({{kLock, 1}}));
        EXPECT_TRUE(view.IsLocked());

        EXPECT_FALSE(Click(Centre(&view))) << "the sliders beneath must get it";
        view.SetEnabled(false);
        Click(box);
        view.SetEnabled(true);
        // The earlier Changed call took in the edit to 1, so this one sees only what the disabled
        // click did.
        EXPECT_TRUE(Changed({}));
        EXPECT_NE(Pixels(), unlit);

        Store({{kLock, 0}});
        view.Refresh();
        EXPECT_EQ(Pixels(), unlit);
    }
}

} // namespace
