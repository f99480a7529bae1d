/*
 * Drives the design mode through simulated mouse and keyboard input and checks its readout, the
 * windows it edits, and the layouts and screenshots it writes. The fixture installs the designer
 * factory before the frame exists, builds a panel with three boxes and switches design mode on
 * through Caps Lock. Most tests select windows first, since the commands act on the selection, and
 * then compare geometry or the readout text. Saving also depends on the working folder and on
 * QVROOT, which the tests concerned set and put back.
 */
#include "UI/Design/Design.h"

#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/UI/UIRig.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Graphics/PNG/Read.h"
#include "UI/Widgets/Box.h"
#include "UI/Widgets/Buttons/PushButton.h"
#include "UI/Widgets/Text.h"
#include "Util/Files/File.h"
#include "Util/Files/ResourceArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace UI;
using namespace Testing;
using namespace UI::Modifier;

// The codes of the function keys follow one another, so F1 + 7 is F8.
constexpr uint32_t kF8 = Key::kF1 + 7;
constexpr uint32_t kRed = 0xFF0000;

class PlainButton : public PushButton
{
public:
    using PushButton::PushButton;
    // Draws nothing, so the renaming test depends only on the button's name and text.
    void Paint(DrawContext&) override {}
};

/// Deletes another window when it is moved, as a panel does that rebuilds its parts to fit.
class Rebuilder : public Window
{
public:
    using Window::Window;
    // The pointer is cleared before the delete, so later moves delete nothing.
    void OnGeometryChanged() override { delete std::exchange(pVictim, nullptr); }

    Window* pVictim = nullptr;
};

class ShownDialog : public DialogWindow
{
public:
    using DialogWindow::DialogWindow;
    // Stays Shown even after Hide(), so the state alone does not tell whether the dialog can be
    // seen.
    ShowState GetShowState() const override { return ShowState::Shown; }
    bool IsModal() const override { return false; }
    void HideDialog(bool) override { Hide(); }
    bool OnDialogKeyDown(uint32_t, uint32_t, bool) override { return false; }
    bool OnDialogKeyUp(uint32_t, uint32_t, bool) override { return false; }
};

/// Layouts are written below the working folder, and only while QVROOT is set.
class DeveloperFolder
{
public:
    // The old folder is read in the initialiser, before the body changes it.
    DeveloperFolder() : m_previous(std::filesystem::current_path())
    {
        std::filesystem::create_directories(Sandbox::PathOf("UI/Layout"));
        std::filesystem::current_path(Sandbox::Home());
        setenv("QVROOT", "1", 1);
    }
    ~DeveloperFolder()
    {
        unsetenv("QVROOT");
        std::filesystem::current_path(m_previous);
    }

private:
    std::filesystem::path m_previous;
};

/// A base of the fixture, since a frame gets its designer as it is made.
struct DesignerInstalled
{
    // Runs after the member below has installed the factory, since members are initialised before
    // the constructor body.
    DesignerInstalled() { Util::Preferences(Design::kPreferenceDomain).SetBool("RuntimeDesignEnable", true); }
    ~DesignerInstalled() { FrameDesigner::SetFactory(previous); }

    FrameDesigner::Factory previous = FrameDesigner::SetFactory(Design::Create);
};

// The order of the bases matters: the factory is installed before UIRig makes its frame, and
// restored only after the rig has been destroyed.
class Designer : public testing::Test, DesignerInstalled, public UIRig
{
protected:
    // The boxes below are members and so exist by the time design mode starts.
    Designer() { SetCapsLock(true); }

    void SetCapsLock(bool bOn)
    {
        platform.bCapsLock = bOn;
        // The designer notices the key's state only on a tick.
        Tick();
    }

    Window* Add(const char* pszName, Window* pParent, int x, int y, int width, int height)
    {
        // Adding x to the colour sets windows at different x apart in the pixel comparisons.
        return new Box(frame, pParent, pszName,
                       {.m_color = 0x204060u + x, .m_rect = Rect::FromXYWH(x, y, width, height)});
    }

    String Readout()
    {
        // Takes the newest host window, which is the readout's while design mode is on, and the
        // last window in it. The cast is unchecked, so this must not be called once the readout
        // has closed.
        return static_cast<Text*>(platform.GetWindows().back()->GetFrame()->GetTopLevelWindows().back())->GetText();
    }
    Design& GetDesign() { return static_cast<Design&>(*frame->GetDesigner()); }

    void SelectAll()
    {
        // Shift adds to the selection, so whatever was selected before stays in it.
        for (const Window* pWindow : {a, b, c})
            Click(Centre(pWindow), kShift);
    }

    void Keys(std::initializer_list<uint32_t> keys, uint32_t uModifiers = 0)
    {
        for (const uint32_t uKey : keys)
            Key(uKey, uModifiers);
    }

    std::array<int, 3> Lefts() const { return {a->GetX(), b->GetX(), c->GetX()}; }

    // In the panel, the boxes span 10 to 39, 40 to 89 and 25 to 64 across. The tests below count
    // on these numbers.
    Window* panel = Add("Panel", nullptr, 20, 10, 200, 150);
    Window* a = Add("A", panel, 10, 10, 30, 20);
    Window* b = Add("B", panel, 40, 40, 50, 20);
    Window* c = Add("C", panel, 25, 70, 40, 20);
};

TEST_F(Designer, EngagesOnlyWithThePreferenceAndCapsLock)
{
    ASSERT_EQ(platform.GetWindows().size(), 2u);
    EXPECT_EQ(Readout(), "no objects selected");
    // The frame is 300 high, so the readout sits directly below it.
    EXPECT_EQ(platform.GetWindows().back()->GetWindowRect().TopLeft(), (kScreenOrigin + Point{0, 300}));
    // A key without a meaning is still kept from the windows, but Option-F4 is let through.
    EXPECT_TRUE(Key('X'));
    EXPECT_FALSE(Key(Key::kF4, kOption));

    const auto plain = Pixels();
    Press(Centre(a));
    // The red mark lies one pixel outside the window's left edge.
    EXPECT_EQ(Pixel(At(a, -1, 6)), kRed);
    // Switched off with the button still down, so the capture has to go along with the readout and
    // the marks.
    SetCapsLock(false);
    EXPECT_EQ(platform.GetWindows().size(), 1u);
    EXPECT_EQ(frame->GetCapture(), nullptr);
    EXPECT_EQ(Pixels(), plain);

    Util::Preferences(Design::kPreferenceDomain).SetBool("RuntimeDesignEnable", false);
    const auto pOther = platform.CreateHostWindow(&canvas, "Other", nullptr, nullptr);
    pOther->Create({.rect = Rect::FromSize({50, 50}), .bShow = true});
    SetCapsLock(true);
    EXPECT_FALSE(pOther->GetFrame()->GetDesigner()->IsActive());
}

TEST_F(Designer, ClicksAndTheBandSelect)
{
    Click(Centre(a));
    EXPECT_EQ(Readout(), "Class: UI::Box Name: A: [10,10 30x20]");
    Click(Centre(b), kShift);
    // The box around both: from 10,10 to the far corner of B at 89,59.
    EXPECT_EQ(Readout(), "2 objects [10,10 80x50]");
    Click(Centre(a), kCommand);
    EXPECT_EQ(GetDesign().GetSelection(), std::vector{b});

    // After this key a click on B selects the panel that holds it.
    Key('1');
    Click(Centre(b));
    EXPECT_EQ(GetDesign().GetSelection(), std::vector{panel});
    // The band covers 50 to 150 across and 45 to 75 down in the panel. It touches B and C without
    // enclosing either, and it passes below A, which ends at 29.
    Drag(At(panel, 150, 45), At(panel, 50, 75), kOption);
    EXPECT_EQ(GetDesign().GetSelection(), (std::vector{b, c}));

    Keys({Key::kTab, 'N'});
    EXPECT_EQ(GetDesign().GetSelection(), std::vector{a});
    Click({390, 290});
    EXPECT_EQ(Readout(), "no objects selected");
}

TEST_F(Designer, DragsMoveAndResizeWithinTheParent)
{
    // A is 30 x 20 at 10,10 in a panel of 200 x 150, and each grip is a point inside it. The
    // middle moves the window, while points near a border, such as 4 and 25 across, resize it.
    const Rect start = a->GetGeometry();
    const struct
    {
        Point grip;
        Point offset;
        uint32_t uModifiers;
        Rect expected;
    } cases[] = {{{15, 10}, {5, 7}, 0, Rect::FromXYWH(15, 17, 30, 20)},
                 {{15, 10}, {5, 7}, kShift, Rect::FromXYWH(10, 17, 30, 20)},
                 {{15, 10}, {300, -50}, 0, Rect::FromXYWH(170, 0, 30, 20)},
                 {{15, 10}, {200, -50}, kOption, Rect::FromXYWH(210, -10, 30, 20)},
                 {{0, 0}, {-3, 4}, 0, Rect::FromXYWH(7, 14, 33, 16)},
                 {{4, 10}, {90, 9}, 0, Rect::FromXYWH(39, 10, 1, 20)},
                 {{25, 10}, {-90, 0}, 0, Rect::FromXYWH(10, 10, 1, 20)},
                 {{29, 19}, {300, 300}, 0, Rect::FromXYWH(10, 10, 190, 140)}};

    Click(Centre(a));
    for (const auto& [grip, offset, uModifiers, expected] : cases)
    {
        // Each case starts from the same place, while the selection made above stays.
        a->SetGeometry(start);
        const Point from = a->GetAbsolutePosition() + grip;
        Press(from);
        Move(from + offset, uModifiers);
        Release(from + offset);
        EXPECT_EQ(a->GetGeometry(), expected) << grip << " by " << offset;
    }
}

TEST_F(Designer, ForgetsWindowsThatDie)
{
    SelectAll();
    Press(Centre(c));
    // Dies in the middle of a drag of all three; the rest must go on moving, so B gets from 40 to
    // 45.
    delete a;
    Move(Centre(c) + Point{5, 0});
    EXPECT_EQ(b->GetX(), 45);
    Release({});

    Press(At(panel, 150, 5), kOption);
    // Takes the remaining boxes with it while a band is being drawn over it. The move, key and
    // repaint that follow must not touch any of them.
    delete panel;
    Move({}, kOption);
    Key(Key::kLeft);
    Paint();
    EXPECT_EQ(Readout(), "no objects selected");
}

TEST_F(Designer, NudgeMovesTheOthersOnceIfItDeletesASelectedWindow)
{
    auto* pRebuilder = new Rebuilder(frame, panel, "Rebuilder");
    pRebuilder->SetGeometry(120, 100, 20, 20);
    pRebuilder->pVictim = a;
    // Selected first, so its move deletes A while the nudge is still going through the selection.
    // B and C must each move by exactly one pixel, neither skipped nor moved twice.
    Click(Centre(pRebuilder));
    SelectAll();
    Key(Key::kRight);
    EXPECT_EQ(b->GetX(), 41);
    EXPECT_EQ(c->GetX(), 26);
}

TEST_F(Designer, ArrowsNudgeResizeOrChangeTheChosenMetric)
{
    a->SetStringProperty(0, "Gap", 3);
    Click(Centre(a));
    // Shift moves by ten instead of one, and Control changes the size, so Up makes the height 19.
    Key(Key::kRight, kShift);
    Key(Key::kUp, kControl);
    // The first M picks Gap, so Up raises it to 4. The second goes past the last metric, and the
    // arrows move the window again.
    Keys({'M', Key::kUp});
    EXPECT_EQ(Readout(), "Class: UI::Box Name: A: [20,10 30x19] [Gap 4]");
    Keys({'M', Key::kUp});
    EXPECT_EQ(Readout(), "Class: UI::Box Name: A: [20,9 30x19]");
}

TEST_F(Designer, AlignsToTheSmallestOrTheLargest)
{
    Key('A');
    EXPECT_EQ(Readout(), "Must select 2 or more objects");
    SelectAll();
    // The right edges are at 40, 90 and 65. Shift takes the largest, so the lefts become 90 - 30,
    // 90 - 50 and 90 - 40.
    Keys({'A', 'R'}, kShift);
    EXPECT_EQ(Lefts(), (std::array{60, 40, 50}));
    // Without Shift the smallest value counts, here the left edge at 40.
    Keys({'A', 'L'});
    EXPECT_EQ(Lefts(), (std::array{40, 40, 40}));
    EXPECT_EQ(Readout(), "Aligned left");
    Keys({'A', 'W'});
    EXPECT_EQ(b->GetWidth(), 30);
    // A key that names no alignment ends the command and is reported.
    Keys({'A', Key::kEscape});
    EXPECT_EQ(Readout(), "Unknown key");
}

TEST_F(Designer, SpacingEndsWhereTheRowEndedEvenIfItOverlaps)
{
    const struct
    {
        std::array<int, 3> before;
        uint32_t uModifiers;
        // Each box is 10 wide. In the first case the row ends at 111, so 81 free pixels give two
        // gaps of 40.5 and C, second by position, goes to 51. With Shift the gaps are a whole 40
        // each and the row ends one pixel short. In the last case 30 pixels of boxes share 25, so
        // the gaps are negative and B goes to 7.
        std::array<int, 3> after;
    } cases[] = {{{0, 101, 30}, 0, {0, 101, 51}}, {{0, 30, 101}, kShift, {0, 50, 100}}, {{0, 2, 15}, 0, {0, 7, 15}}};

    SelectAll();
    for (const auto& [before, uModifiers, after] : cases)
    {
        for (size_t i = 0; i < before.size(); ++i)
            panel->GetChild(i)->SetGeometry(before.at(i), 0, 10, 10);
        Key('S', kOption | uModifiers);
        Key('H');
        EXPECT_EQ(Lefts(), after);
    }
}

TEST_F(Designer, RenamesAButtonCharacterByCharacter)
{
    auto* pButton = new PlainButton(frame, nullptr, "Café", "Go");
    pButton->SetGeometry(300, 200, 40, 20);
    Click(Centre(pButton));
    // Backspace must remove the accented letter as one character although it takes several bytes
    // in UTF-8. The minus leaves no trace in the name, and E without Shift gives a small letter.
    Keys({Key::kF2, Key::kBackspace, Key::kMinus, 'E'});
    EXPECT_EQ(Readout(), "Enter Button name: Cafe");
    // The first Enter accepts the name and goes on to the button's text, the second accepts that.
    Keys({Key::kKeypadEnter, 'X', Key::kKeypadEnter}, kShift);
    EXPECT_EQ(pButton->GetName(), "Cafe");
    EXPECT_EQ(pButton->GetText(), "GoX");
}

TEST_F(Designer, SavesTheNearestLayoutOnlyForDevelopers)
{
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::create_directories(Sandbox::PathOf("UI/Layout"));
    std::filesystem::current_path(Sandbox::Home());
    panel->SetLayoutName("Panel");
    // A has no layout name, so saving goes up to the panel, the nearest window that has one.
    Click(Centre(a));
    Key(Key::kDown);

    unsetenv("QVROOT");
    Key('S', kShift);
    EXPECT_EQ(Readout(), "SaveLayout failed");
    setenv("QVROOT", "1", 1);
    Key('S', kShift);
    unsetenv("QVROOT");
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(Readout(), "Saved layout to Panel.layout");

    // Moves A on to 12 after saving, so that the 11 below can only come from the file.
    Key(Key::kDown);
    ASSERT_TRUE(LayoutFile::Apply(ReadFile(Sandbox::PathOf("UI/Layout/Panel.layout")), frame, panel));
    EXPECT_EQ(a->GetY(), 11);
}

TEST_F(Designer, SavesTheActiveDialogWithItsOwnPlaceOnlyThroughShiftS)
{
    auto* pDialog = new ShownDialog(frame, nullptr, "Dialog");
    pDialog->SetGeometry(250, 100, 100, 80);
    pDialog->SetLayoutName("Dialog");
    Add("Field", pDialog, 10, 10, 50, 20);
    frame->SetActiveDialog(pDialog);
    // The selection is outside the dialog, yet both commands save the active dialog.
    Click(Centre(a));

    const DeveloperFolder folder;
    const std::string path = Sandbox::PathOf("UI/Layout/Dialog.layout");
    const std::string ownPlace = "<QvCanvasLayout-1 X=\"250\" Y=\"100\"";
    Key('G', kCommand);
    EXPECT_EQ(Readout(), "Saved active dialog layout");
    EXPECT_EQ(ReadFile(path).find(ownPlace), std::string::npos);
    Key('S', kShift);
    EXPECT_EQ(Readout(), "Saved layout to Dialog.layout");
    EXPECT_NE(ReadFile(path).find(ownPlace), std::string::npos);

    // The folder object unsets the variable again when it ends, which does no harm.
    unsetenv("QVROOT");
    Key('G', kCommand);
    EXPECT_EQ(Readout(), "SaveLayout failed");
    pDialog->Hide();
    Key('G', kCommand);
    EXPECT_EQ(Readout(), "No active dialog");
}

TEST_F(Designer, ReloadsTheRootWindowsBuiltLayoutAndClearsTheOldMarks)
{
    Key('L', kCommand);
    EXPECT_EQ(Readout(), "No top-level window");

    ASSERT_TRUE(ResourceArchive::Instance().Load(Util::Dir(String(BundleFolder()))));
    Window* pRoot = Add("Root", nullptr, 0, 0, 0, 0);
    frame->SetRootWindow(pRoot);
    pRoot->SetLayoutName("Missing");
    Key('L', kCommand);
    EXPECT_EQ(Readout(), "LoadLayout failed");

    // A layout of the product that places one window.
    pRoot->SetLayoutName("SingleSliderGroup");
    Window* pSlider = Add("Single Slider", pRoot, 5, 40, 20, 10);
    Click(Centre(pSlider));
    // The first column to the right of the slider, where its selection mark is drawn. The loaded
    // place ends at y 31 and the mark is at 40, so red left there would be a stale mark.
    const Point oldMark = At(pSlider, 20, 0);
    ASSERT_EQ(Pixel(oldMark), kRed);
    Key('L', kCommand);
    EXPECT_EQ(Readout(), "Loaded layout from SingleSliderGroup.layout");
    EXPECT_EQ(pSlider->GetGeometry(), Rect::FromXYWH(0, 11, 104, 21));
    EXPECT_NE(Pixel(oldMark), kRed);
}

TEST_F(Designer, DoubleClickTogglesTheTrimRectangleAndArrowsKeepItInTheFrame)
{
    Click(Centre(a));
    // A stays selected during trim mode, so this shows that the arrows no longer reach it.
    const Rect placeOfA = a->GetGeometry();
    Key(kF8, kOption);
    DoubleClick({200, 150});
    EXPECT_EQ(Readout(), "ScreenShot trim mode: [0,0 100x100]");

    const struct
    {
        uint32_t uKey;
        uint32_t uModifiers;
        Rect expected;
    } cases[] = {{Key::kLeft, 0, Rect::FromXYWH(0, 0, 99, 100)},
                 {Key::kDown, kShift, Rect::FromXYWH(0, 10, 99, 100)},
                 {Key::kRight, kCommand, Rect::FromXYWH(0, 10, 100, 100)},
                 {Key::kUp, kCommand, Rect::FromXYWH(0, 10, 100, 99)}};
    for (const auto& [uKey, uModifiers, expected] : cases)
    {
        Key(uKey, uModifiers);
        EXPECT_EQ(GetDesign().GetScreenshotRect(), expected) << uKey << " with " << uModifiers;
    }
    EXPECT_EQ(a->GetGeometry(), placeOfA);

    DoubleClick({200, 150});
    EXPECT_EQ(Readout(), "ScreenShot trim mode: [entire frame]");
    EXPECT_EQ(GetDesign().GetScreenshotRect(), frame->GetBounds());
    // Toggling back restores the rectangle as the arrows left it.
    DoubleClick({200, 150});
    EXPECT_EQ(GetDesign().GetScreenshotRect(), Rect::FromXYWH(0, 10, 100, 99));
}

TEST_F(Designer, ScreenshotIsTheFrameWithoutTheOverlay)
{
    const auto plain = Pixels();
    Click(Centre(a));
    ASSERT_NE(Pixels(), plain);
    // The name has no extension, and ".png" is added to it.
    platform.fileAnswers = {{String(Sandbox::PathOf("shot"))}};
    Key(kF8, kShift);
    EXPECT_EQ(Readout(), "Saved screenshot to file");

    const std::string path = Sandbox::PathOf("shot.png");
    // In a PNG, 8 bytes of signature, 8 of chunk length and type, 8 of width and height and 1 of
    // bit depth come before the colour type.
    constexpr size_t kColorTypeOffset = 25;
    EXPECT_EQ(ReadFile(path).at(kColorTypeOffset), 6) << "RGBA";
    PNG::Bitmap image;
    ASSERT_EQ(PNG::ReadFile(path.c_str(), image), PNG::Status::Done);
    std::vector<uint32_t> saved;
    using enum PNG::Channel;
    for (size_t i = 0; i < image.GetPlane(Red).size(); ++i)
    {
        const auto at = [&](PNG::Channel channel) { return static_cast<uint32_t>(image.GetPlane(channel)[i]); };
        // Pixels() leaves the top byte at zero, so the colour is built with alpha 0 to match.
        saved.push_back(MakeColor(0, at(Red), at(Green), at(Blue)));
    }
    EXPECT_EQ(saved, plain);

    Key(kF8, kOption);
    // Drawn backwards, this gives 10 to 109 by 20 to 69, or 100 x 50. The next drag takes the
    // right edge beyond the frame and stops at 399, which makes the width 390; its vertical part
    // is ignored.
    Drag({109, 69}, {10, 20});
    Drag({109, 40}, {500, 0});
    EXPECT_EQ(Readout(), "ScreenShot trim mode: [10,20 390x50]");
    platform.fileAnswers = {{String(path)}};
    // The file exists by now, so the question about replacing it needs an answer.
    platform.alertAnswers = {"Yes"};
    Key(kF8, kShift);
    EXPECT_EQ(platform.filePanels.back().strFileName, "shot.png");
    ASSERT_EQ(PNG::ReadFile(path.c_str(), image), PNG::Status::Done);
    EXPECT_EQ(image.GetWidth(), 390u);
    EXPECT_EQ(image.GetHeight(), 50u);
}

TEST_F(Designer, ScreenshotSurvivesAFullDiskAndAClosingFrame)
{
    const std::string path = Sandbox::PathOf("full.png");
    // On Linux this device can be opened, but each write to it fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", path);
    platform.fileAnswers = {{String(path)}, {String(Sandbox::PathOf("late.png"))}};
    // The question about replacing comes only where the link's target exists, which depends on the
    // system.
    if (Util::File(String(path)).Exists())
        platform.alertAnswers = {"Yes"};
    Key(kF8, kShift);
    ASSERT_FALSE(platform.alerts.empty());
    EXPECT_EQ(platform.alerts.back().strTitle, "Screenshot Error");
    EXPECT_EQ(Readout(), "no objects selected");

    // Destroys the host, and the frame with it, while the file prompt is open. The command must
    // then end without writing a picture.
    platform.whilePromptIsOpen = [this] { host.reset(); };
    Key(kF8, kShift);
    EXPECT_FALSE(std::filesystem::exists(Sandbox::PathOf("late.png")));
}

} // namespace
