/*
 * Drives overlay widgets with simulated time and mouse input and compares the state they show
 * afterwards. Helper classes stand at the widgets' edges: one records the level a pulse timer
 * hands out, the other opens the tooltip's wrapping settings, which have to be in place before the
 * text is set. Time moves by explicit Wait and Tick calls, so changing one of them shifts the
 * checks after it in the same test.
 */
#include "Support/UI/WidgetFixture.h"
#include "UI/Widgets/Overlays/FocusIndicator.h"
#include "UI/Widgets/Overlays/MouseProxyWindow.h"
#include "UI/Widgets/Overlays/PulseOverlayTimer.h"
#include "UI/Widgets/Overlays/ToolTip.h"

using namespace UI;
using namespace Testing;

namespace
{

struct Pulsing final : PulseOverlayTimerClient
{
    void SetPulseState(PulseState, uint8_t newLevel) override { level = newLevel; }

    // Levels arrive as uint8_t, so -1 marks a client that has not been called yet.
    int level = -1;
};

class WrappingToolTip : public Unpainted<ToolTip>
{
public:
    WrappingToolTip(Frame* pFrame, int characters) : Unpainted(pFrame, nullptr)
    {
        m_bWrap = true;
        m_maxWidth = characters * ScopedBlockFont::kAdvance;
    }

    void OnTextLaidOut() override {}
};

using Overlays = WidgetFixture;

} // namespace

TEST_F(Overlays, LatePulseClientIsHeldAtFullUntilTheNextFadeOut)
{
    Pulsing first;
    Pulsing late;
    PulseOverlayTimer timer(frame, nullptr, "Pulse");
    timer.AddClient(&first, true);
    Wait(250);
    timer.AddClient(&late, true);

    // The late client joins while the first is still climbing, so 500 later they stand at 128 and
    // 255. They meet at 255, then fall together through 128 to 0.
    for (const auto& levels : {std::pair{128, 255}, {255, 255}, {128, 128}, {0, 0}})
    {
        Wait(500);
        EXPECT_EQ(std::pair(first.level, late.level), levels);
    }

    timer.SetEnabled(false);
    EXPECT_EQ(timer.GetAlpha(&first), kOpaque);
    timer.RemoveClient(&first);
    timer.RemoveClient(&late);
    Wait(1000);
    EXPECT_EQ(timer.GetState(&first), PulseState::Idle);
}

TEST_F(Overlays, ProxyHandsOnAllButShiftPresses)
{
    EventLog log;
    auto* pTarget = new ProbeWindow(log, frame, nullptr, "target", Rect::FromXYWH(100, 100, 10, 10));
    auto* pProxy = new MouseProxyWindow(frame, nullptr, pTarget);
    pProxy->SetGeometry(0, 0, 20, 20);
    pProxy->m_offset = {-2, -2};

    Press({0, 0});
    // The Shift press is held back but its release is passed on: up at 1,1 is 3 - 2 on each axis.
    // The down comes from the plain press before it.
    EXPECT_FALSE(Click({3, 3}, Modifier::kShift));
    EXPECT_EQ(log.Take(), (Lines{"target down -2,-2", "target up 1,1"}));
    delete pTarget;
    EXPECT_FALSE(Click({3, 3}));
}

TEST_F(Overlays, ToolTipWrapsAtBlanksAndNeverInsideACharacter)
{
    const struct
    {
        int characters;
        const char* pszText;
        // A line that gets cut ends short of the limit, while a remainder exactly as wide stays
        // whole: at 3 characters, five umlauts split into two and three. At width 0 each line
        // still takes one character.
        const char* pszWrapped;
    } cases[] = {{7, "aa bb cc", "aa bb \ncc"},
                 {4, "abcdefgh", "abc\ndef\ngh"},
                 {4, "a\n\nbb-cc", "a\n\nbb-\ncc"},
                 {0, "äöü", "ä\nö\nü"},
                 {3, "äöüäö", "äö\nüäö"}};
    for (const auto& [characters, pszText, pszWrapped] : cases)
    {
        WrappingToolTip toolTip(frame, characters);
        toolTip.SetText(pszText);
        EXPECT_EQ(toolTip.GetText(), pszWrapped);
    }
}

TEST_F(Overlays, FocusIndicatorGlidesFromWhereItIsAndJumpsToAnotherStyle)
{
    using enum FocusIndicator::Motion;
    auto* pIndicator = new FocusIndicator(frame, nullptr);
    pIndicator->MoveTo(Rect::FromXYWH(125, 0, 1, 1), 0, Glide);
    Tick(100);
    EXPECT_EQ(pIndicator->GetX(), 100);
    // The new glide starts at 100, where the first was interrupted: 125 to go, of which Tick(50)
    // covers 50, as at the first glide's pace.
    pIndicator->MoveTo(Rect::FromXYWH(225, 0, 1, 1), 0, Glide);
    Tick(50);
    EXPECT_EQ(pIndicator->GetX(), 150);
    pIndicator->MoveTo(Rect::FromXYWH(7, 0, 1, 1), 1, Glide);
    Tick(50);
    EXPECT_EQ(pIndicator->GetX(), 7);
}
