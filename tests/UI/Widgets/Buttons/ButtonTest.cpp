/*
 * Drives buttons, check boxes, radio buttons and tabs through simulated mouse, keyboard and clock
 * input, and checks the signals they send and the pixels they paint. Most tests build a widget at
 * the frame's origin, name the signals to listen to, act, and then compare what was heard in exact
 * order. Reading the heard lines also empties them, so each comparison covers what happened since
 * the one before. Several tests delete a widget, label or timer early, to check that the partner
 * left behind copes.
 */
#include "Support/Common/BuildPaths.h"
#include "Support/UI/Pixels.h"
#include "Support/UI/WidgetFixture.h"
#include "UI/Core/Palette.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Buttons/CheckBox.h"
#include "UI/Widgets/Buttons/OnOffButton.h"
#include "UI/Widgets/Buttons/PushButton.h"
#include "UI/Widgets/Buttons/RadioButton.h"
#include "UI/Widgets/Buttons/VelquinProperTab.h"
#include "UI/Widgets/MultiText.h"
#include "UI/Widgets/Text.h"
#include "Util/Files/ResourceArchive.h"

using namespace UI;
using namespace Testing;

namespace
{

// Lies within every widget these tests place at the origin, while kOutside lies beyond a 40 by 20
// button.
constexpr Point kInside{5, 5};
constexpr Point kOutside{200, 200};

// Adds full alpha to the colour, so Image(0) is opaque black and not transparent.
shared_ptr<DIBits> Image(uint32_t uColor, int side = 20)
{
    return DIBits::CreateFilled({side, side}, uColor | kAlphaMask);
}

class Buttons : public WidgetFixture
{
protected:
    // Listens to press and release as well, though they are heard only once a test switches them
    // on.
    Button* Make(PressMode mode)
    {
        auto* pButton = new Unpainted<Button>(frame, nullptr, "Button", mode);
        pButton->SetGeometry(0, 0, 40, 20);
        Listen(pButton, {"Clicked()", "RightClicked()", "AltClicked()", "MousePress()", "MouseRelease()"});
        return pButton;
    }
};

} // namespace

TEST_F(Buttons, MomentaryClicksOnlyWhenReleasedOverIt)
{
    Button* pButton = Make(PressMode::Momentary);
    pButton->SetPressAndReleaseSignals(true);
    Press(kInside);
    EXPECT_TRUE(pButton->HasFocus());
    // The press captured the mouse, so the button follows the pointer: it comes up outside and
    // goes down again inside, without a signal for either.
    Move(kOutside);
    EXPECT_FALSE(pButton->IsPressed());
    Move(kInside);
    EXPECT_TRUE(pButton->IsPressed());
    Release(kInside);
    EXPECT_FALSE(pButton->IsPressed());
    // The release is told before the click that it completes.
    EXPECT_EQ(Heard(), (Lines{"MousePress", "MouseRelease", "Clicked"}));

    // Released outside, the button reports the press and the release but no click.
    Drag(kInside, kOutside);
    EXPECT_EQ(Heard(), (Lines{"MousePress", "MouseRelease"}));
    // With Option held, AltClicked replaces all three signals, even with press and release
    // switched on.
    Click(kInside, Modifier::kOption);
    EXPECT_EQ(Heard(), Lines{"AltClicked"});
    // The hit area now spans x 10 to 19, so a click at x 5 misses the button although it is within
    // its bounds.
    pButton->SetHitRect({10, 19, 0, 19});
    EXPECT_FALSE(Click(kInside));
}

TEST_F(Buttons, LatchedStaysDownAndDeaf)
{
    Button* pButton = Make(PressMode::Latched);
    // A release outside must not latch the button, otherwise the clicks below would find it down
    // already.
    Drag(kInside, kOutside);
    EXPECT_FALSE(pButton->IsPressed());
    Click(kInside);
    Click(kInside);
    Key(Key::kKeypadEnter);
    EXPECT_TRUE(pButton->IsPressed());
    // Of two clicks and an Enter, the first click alone counts, because a latched button ignores
    // the rest.
    EXPECT_EQ(Heard(), Lines{"Clicked"});
}

TEST_F(Buttons, ClickOnPressAndToggleClickAtOnceWithoutCapture)
{
    for (const PressMode mode : {PressMode::ClickOnPress, PressMode::Toggle})
    {
        Button* pButton = Make(mode);
        Press(kInside);
        EXPECT_EQ(Heard(), Lines{"Clicked"});
        // Both modes click on the press, but Toggle alone stays down afterwards.
        EXPECT_EQ(pButton->IsPressed(), mode == PressMode::Toggle);
        // Nobody handles the release, which shows that the press took no capture.
        EXPECT_FALSE(Release(kInside));

        EXPECT_FALSE(RightClick(kInside));
        pButton->SetAcceptsRightClicks(true);
        RightClick(kInside);
        EXPECT_EQ(Heard(), Lines{"RightClicked"});
        // In Toggle mode the press had left the button down, so the right click must have raised
        // it. In ClickOnPress mode it was up already.
        EXPECT_FALSE(pButton->IsPressed());
        // Clears the spot at the origin for the next mode's button.
        delete pButton;
    }
}

TEST_F(Buttons, ReturnClicksOnlyIfAskedTo)
{
    Button* pButton = Make(PressMode::Momentary);
    pButton->SetFocus();
    EXPECT_FALSE(Key(Key::kReturn));
    // Shift turns the keypad's Enter into a right click, without SetAcceptsRightClicks() as the
    // mouse needs it.
    Key(Key::kKeypadEnter, Modifier::kShift);
    pButton->SetReturnActivates(true);
    Key(Key::kReturn);
    EXPECT_EQ(Heard(), (Lines{"RightClicked", "Clicked"}));
}

TEST_F(Buttons, PushButtonsLabelFollowsItAndMayDieFirst)
{
    auto* pButton = new Unpainted<PushButton>(frame, nullptr, "Go", "Go", "abc");
    pButton->SetGeometry(50, 10, 60, 20);
    // The label ends 3 pixels left of the button: 29 + 18 = 47 against 50. It is centred
    // vertically: 10 + (20 - 12) / 2 = 14.
    EXPECT_EQ(pButton->GetLabel()->GetGeometry(), Rect::FromXYWH(29, 14, 18, 12));
    pButton->Hide();
    EXPECT_FALSE(pButton->GetLabel()->IsVisible());

    // The button must notice that its label has gone, since Show() would otherwise pass the call
    // on to a deleted window.
    delete pButton->GetLabel();
    pButton->Show();
    EXPECT_EQ(pButton->GetLabelWidth(), 0u);
}

TEST_F(Buttons, PixmapFollowsTheCaptureAndItsOverlayThePressedState)
{
    auto* pButton = new PixmapButton(frame, nullptr, "Pixmap", Image(0xFF0000), Image(0x00FF00));
    // The overlays are 2 by 2, so pixel (0, 0) shows the overlay and (5, 5) the image beneath it.
    pButton->SetOverlayImages(Image(0x0000FF, 2), Image(0xFFFFFF, 2), {}, {});
    Press(kInside);
    // Pressed, the overlay is white. The unpressed one is blue and has no red in it.
    EXPECT_GT(RedOf(Pixel({0, 0})), 250);
    Move(kOutside);
    // Outside but still captured, the overlay falls back to blue while the image below stays
    // green. Only the release brings the red image back.
    EXPECT_LT(RedOf(Pixel({0, 0})), 5);
    EXPECT_GT(GreenOf(Pixel(kInside)), 250);
    Release(kOutside);
    EXPECT_GT(RedOf(Pixel(kInside)), 250);
}

TEST_F(Buttons, OnOffTogglesAndPulsesUntilItsTimerDies)
{
    auto* pTimer = new PulseOverlayTimer(frame, nullptr, "Pulse");
    auto* pButton =
        new OnOffButton(frame, nullptr, "OnOff", Image(0), Image(0), Image(0xFF0000), Image(0xFF0000), false);
    pButton->SetPulse(pTimer, Image(0x00FF00), nullptr, {}, {});
    Listen(pButton, {"Toggled()", "UserToggled()"});

    Click(kInside);
    EXPECT_EQ(Heard(), (Lines{"Toggled", "UserToggled"}));
    EXPECT_GT(GreenOf(Pixel(kInside)), 250);
    Wait(1200);
    // The pulse starts at full green and after 1200 ms has dimmed to about 95 of 255.
    EXPECT_NEAR(GreenOf(Pixel(kInside)), 95, 2);

    delete pTimer;
    // Without its timer the overlay disappears and leaves the plain black image.
    EXPECT_EQ(Pixel(kInside), 0u);
    pButton->SetOn(false);
    // A change made by code sends Toggled alone; UserToggled is kept for input.
    EXPECT_EQ(Heard(), Lines{"Toggled"});
    EXPECT_GT(RedOf(Pixel(kInside)), 250);
}

TEST_F(Buttons, CheckBoxTogglesByBoxLabelAndReset)
{
    auto* pBox = new Unpainted<CheckBox>(frame, nullptr, "Box", "abc");
    pBox->FitToLabel();
    // 10 for the box, 4 for the gap and 18 for three characters of 6 pixels each.
    EXPECT_EQ(pBox->GetSize(), (Size{10 + 4 + 18, 10}));
    Listen(pBox, {"UserToggled(bool)", "UserToggled()", "Toggled()"});

    Click(kInside);
    EXPECT_EQ(Heard(), (Lines{"Toggled", "UserToggled", "UserToggled 1"}));
    Click(Centre(pBox->GetLabel()));
    EXPECT_EQ(Heard(), (Lines{"Toggled", "UserToggled", "UserToggled 0"}));
    Click(kInside, Modifier::kOption);
    // Option does nothing until a reset state has been set.
    EXPECT_EQ(Heard(), Lines{});
    pBox->SetResetState(true);
    Click(kInside, Modifier::kOption);
    Click(kInside, Modifier::kOption);
    // Two resets in a row leave the box checked, so a reset assigns the state and does not flip
    // it.
    EXPECT_TRUE(pBox->IsChecked());

    // Drops the lines from the resets, so that the last check sees the final click alone.
    Heard();
    // Connected after Listen(), so the log has its line before the box is deleted. The user
    // signals must not follow from the deleted box.
    On(pBox, "2sigToggled()", [&] { delete pBox; });
    Click(kInside);
    EXPECT_EQ(Heard(), Lines{"Toggled"});
}

TEST_F(Buttons, CheckBoxLabelBlinksAndEitherMayDieFirst)
{
    auto* pTimer = new PulseOverlayTimer(frame, nullptr, "Pulse");
    const auto make = [&] {
        auto* pBox = new Unpainted<CheckBox>(frame, nullptr, "Box", "abc", true);
        pBox->SetColor(0x111111);
        pBox->SetCheckedColor(0x00FF00);
        pBox->SetPulseTimer(pTimer);
        return pBox;
    };
    CheckBox* pBox = make();
    // This box dies before the timer, which must then stop driving it. The other box outlives the
    // timer.
    delete make();
    EXPECT_EQ(pBox->GetLabel()->GetColor(), 0x00FF00u);
    Wait(1200);
    // At 1200 ms the blink is in its off phase and shows the unchecked colour.
    EXPECT_EQ(pBox->GetLabel()->GetColor(), 0x111111u);

    delete pTimer;
    // With the timer gone, the label settles on the checked colour instead of freezing in the
    // phase it was in.
    EXPECT_EQ(pBox->GetLabel()->GetColor(), 0x00FF00u);
    pBox->SetEnabled(false);
    EXPECT_EQ(pBox->GetLabel()->GetColor(), 0x111111u);
}

TEST_F(Buttons, RadioButtonIsSelectedThroughItsLabelAndOnlyOnce)
{
    auto* pRadio = new Unpainted<RadioButton>(frame, nullptr, "Radio", "abc");
    pRadio->SetGeometry(0, 0, 12, 12);
    pRadio->FitToLabel();
    Listen(pRadio, {"UserToggled()", "Toggled()"});
    Click(Centre(pRadio->GetLabel()));
    Click(kInside);
    // The second click is silent, because a selected radio button cannot be switched off by
    // clicking it.
    EXPECT_EQ(Heard(), (Lines{"Toggled", "UserToggled"}));
}

TEST_F(Buttons, TabIsOutlinedOnTheSideThatItFacesEvenWithoutImages)
{
    canvas.SetPalette(std::make_unique<Palette>());
    canvas.SetPaletteColor("TabLineInactiveColor", 0xFFFF0000);
    canvas.SetPaletteColor("TabFillInactiveColor", 0xFF0000FF);
    for (const auto facing : {VelquinProperTab::Facing::Up, VelquinProperTab::Facing::Down})
    {
        auto* pTab = new VelquinProperTab(frame, nullptr, "Tab", "a", 0, facing);
        // The tab is 17 rows high, from 0 to 16. Facing up it has the outline in row 0 and fill in
        // row 16; facing down the two rows swap.
        const int top = facing == VelquinProperTab::Facing::Up ? 0 : 16;
        EXPECT_GT(RedOf(Pixel({50, top})), 250);
        EXPECT_GT(BlueOf(Pixel({90, 16 - top})), 250);
        // Close to the end of the outlined row the corner is cut away, so nothing is painted
        // there.
        EXPECT_EQ(Pixel({95, top}), 0u);

        Listen(pTab, {"Clicked()"});
        Click(kInside);
        EXPECT_EQ(Heard(), Lines{"Clicked"});
        // A click is merely reported; activating the tab is up to the receiver.
        EXPECT_FALSE(pTab->IsActive());
        delete pTab;
    }
}

TEST_F(Buttons, TabTintsEachImageInItsOwnColourAndTurnsThemWithItself)
{
    ASSERT_TRUE(ResourceArchive::Instance().Load(Util::Dir(String(BundleFolder()))));
    canvas.SetPalette(std::make_unique<Palette>());
    const struct
    {
        const char* pszImage;
        const char* pszColor;
        uint32_t uColor;
    } looks[] = {{"UI/png/VelquinProperTab_Left_Edge_Active.png", "TabLineActiveColor", 0xFFFF0000},
                 {"UI/png/VelquinProperTab_Left_Fill_Active.png", "TabFillActiveColor", 0xFF00FF00},
                 {"UI/png/VelquinProperTab_Left_Edge_Inactive.png", "TabLineInactiveColor", 0xFF0000FF},
                 {"UI/png/VelquinProperTab_Left_Fill_Inactive.png", "TabFillInactiveColor", 0xFFFFFF00}};
    for (const auto& look : looks)
        canvas.SetPaletteColor(look.pszColor, look.uColor);

    // The images are shared, and the tab that stands upright tints them in place.
    auto* pUp = new VelquinProperTab(frame, nullptr, "Up", "", 0, VelquinProperTab::Facing::Up);
    for (const auto& look : looks)
    {
        // Loading by the same name yields the shared bitmap, which the tab above has already
        // tinted. Each pixel has to carry the colour, whatever its alpha, so alpha is masked out.
        const auto pImage = PNG::LoadResourceBitmap(look.pszImage);
        ASSERT_TRUE(pImage) << look.pszImage;
        for (const uint32_t uPixel : PixelsOf(pImage->View()))
            EXPECT_EQ(uPixel & 0xFFFFFF, look.uColor & 0xFFFFFF) << look.pszImage;
    }

    // Upside down, the ends are what an upright tab shows, turned over.
    auto* pDown = new VelquinProperTab(frame, nullptr, "Down", "", 0, VelquinProperTab::Facing::Down);
    // Rows 20 to 36, just below the first tab, so row y of one matches row 36 - y of the other: 0
    // with 36, and 16 with 20.
    pDown->SetGeometry(0, 20, 100, 17);
    for (const bool bActive : {false, true})
    {
        pUp->SetActive(bActive);
        pDown->SetActive(bActive);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(Pixel({x, y}), Pixel({x, 20 + 16 - y})) << x << "," << y;
    }
}
