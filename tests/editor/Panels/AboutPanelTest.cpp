/*
 * Checks that the panel centres its version text on itself, and that a press on the close button,
 * with no release, emits the close request exactly once.
 */
#include "editor/Panels/AboutPanel.h"

#include "PanelTest.h"
#include "Support/UI/ProbeWindow.h"

namespace
{

using AboutPanel = Testing::PanelTest;

TEST_F(AboutPanel, CentresTheVersionAndAsksToCloseOnThePress)
{
    auto* pPanel = new UI::AboutPanel(frame, nullptr, "About Panel", "Version 1.05");
    EXPECT_EQ(Centre(pPanel->FindChild("Version Text")), Centre(pPanel));

    Testing::SlotProbe close;
    Object::Connect(pPanel, "2sigRequestAboutClose()", &close, "1slotCall()");
    Press(Centre(pPanel->FindChild("Close Button")));
    EXPECT_EQ(close.nCalls, 1);
}

} // namespace
