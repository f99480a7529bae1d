#include "Support/UI/GreenList.h"
#include "UI/Native/X11/ScreenDump.h"
#include "UI/Native/X11/X11Fixture.h"

using namespace UI;
using namespace Testing;

namespace
{

/// A box of three items. On the screen it lies at (110, 60), and its rows at 80, 90 and 100.
class ComboBoxOnScreen : public AnyDesktopFixture
{
protected:
    static constexpr int kX = 150;
    static constexpr int kOnBox = 70;
    static constexpr int kOnSecondRow = 95;
    static constexpr int kOnThirdRow = 105;

    void SetUp() override
    {
        AnyDesktopFixture::SetUp();
        editor.Frame()->SetRootWindow(nullptr); // As the root, the probe would take every key.
        box = new ComboBox(editor.Frame(), editor.pProbe, "Box");
        box->SetGeometry(10, 10, 100, 20);
        box->SetItems({"One", "Two", "Three"});
        box->SetPopup(new GreenList(box));
    }

    bool ShowsList() { return Shows(kX, kOnThirdRow, GreenList::kGreen); }

    void ExpectClosedWithTheFocusBack(const char* pszChosen)
    {
        EXPECT_TRUE(Shows(kX, kOnThirdRow, kTeal));
        EXPECT_TRUE(x11.WaitFor([&] { return x11.GetFocus() == editor.View() && box->HasFocus(); }));
        EXPECT_EQ(box->GetCurrentText(), pszChosen);
        EXPECT_FALSE(box->IsPopupOpen());
        EXPECT_FALSE(x11.IsGrabbed());
        EXPECT_EQ(editor.Frame()->GetCapture(), nullptr);
    }

    ComboBox* box = nullptr;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(X11, ComboBoxOnScreen, testing::Bool(), AnyDesktopFixture::NameOf);

TEST_P(ComboBoxOnScreen, ChoosesByClickAndThenByKeys)
{
    x11.Click(kX, kOnBox);
    ASSERT_TRUE(ShowsList());
    x11.Click(kX, kOnSecondRow);
    ExpectClosedWithTheFocusBack("Two");

    x11.Key("KP_Enter");
    ASSERT_TRUE(ShowsList());
    x11.Key("Down");
    x11.Key("Return");
    ExpectClosedWithTheFocusBack("Three");

    x11.Key("Down");
    EXPECT_TRUE(x11.WaitFor([&] { return box->GetCurrentText() == "One"; }));
}

TEST_P(ComboBoxOnScreen, ChoosesByPressDragAndRelease)
{
    x11.Move(kX, kOnBox);
    x11.Press();
    ASSERT_TRUE(ShowsList());
    x11.Move(kX, kOnThirdRow);
    x11.Release();
    ExpectClosedWithTheFocusBack("Three");
}

TEST_P(ComboBoxOnScreen, ASecondPressOnTheBoxOnlyCloses)
{
    x11.Click(kX, kOnBox);
    ASSERT_TRUE(ShowsList());
    // Far enough from the first to be no double click.
    x11.Click(kX + 30, kOnBox);
    x11.Settle();
    ExpectClosedWithTheFocusBack("");
}

// A dump of the screen is how people show what they see, and it reads each window through its colormap.
TEST_P(ComboBoxOnScreen, AScreenDumpShowsTheOpenList)
{
    x11.Click(kX, kOnBox);
    ASSERT_TRUE(ShowsList());
    const ScreenDump dump = ScreenDump::Take(x11);
    EXPECT_EQ(dump.Pixel(kX, kOnThirdRow), GreenList::kGreen);
    EXPECT_EQ(dump.Pixel(kX, kOnBox - 20), kTeal);
}
