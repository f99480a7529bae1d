/*
 * Opens a context menu with a submenu and checks which id each way of choosing gives back.
 * `Choose` runs the menu while the test acts as the user, checks that the pointer grab is released
 * afterwards, and turns an invalid id into `kNothing`. Entries added without an id answer with
 * their index, separators included, so Copy is 0 and Delete is 4.
 */
#include "UI/Native/X11/X11Fixture.h"

using namespace Testing;
using UI::Native::PopupMenu;

namespace
{

class ContextMenu : public AnyDesktopFixture
{
protected:
    static constexpr int kNothing = -1;

    ContextMenu()
    {
        const auto pMore = std::make_shared<PopupMenu>();
        pMore->AddItem("Left", false, {}, 20);
        pMore->AddItem("Right", true, {}, 21);
        menu.AddItem("Copy");
        menu.AddItem({.strTitle = "Paste", .bEnabled = false});
        menu.AddItem({.strTitle = "More", .pSubmenu = pMore});
        menu.AddSeparator();
        menu.AddItem("Delete");
    }

    /// At 150,100, unless told otherwise.
    int Choose(const std::function<void()>& user, UI::NativeView view = {}, const UI::Point& pos = {150, 100})
    {
        const checked_uint id = Answer([&] { return menu.Popup(view ? view : editor.View(), pos); }, user);
        EXPECT_FALSE(x11.IsGrabbed());
        return id.IsValid() ? static_cast<int>(id.Value()) : kNothing;
    }

    // Row 3 is at 115 + 66 = 181, given the menu's top at 100.
    static int RowY(int row) { return 115 + 22 * row; }

    PopupMenu menu;
};

INSTANTIATE_TEST_SUITE_P(X11, ContextMenu, testing::Bool(), AnyDesktopFixture::NameOf);

} // namespace

TEST_P(ContextMenu, ChoosesByMouseAndKeys)
{
    EXPECT_EQ(Choose([&] {
                  EXPECT_TRUE(x11.WaitFor([&] { return x11.IsGrabbed(); }));
                  // Paste is disabled, so this click must neither choose it nor close the menu.
                  x11.Click(200, RowY(1));
                  x11.Click(200, RowY(0));
              }),
              0);
    EXPECT_EQ(Choose([&] {
                  x11.Click(200, RowY(2));
                  // The submenu's first row lies level with More, row 2, so its second is level
                  // with row 3.
                  x11.Click(320, RowY(3));
              }),
              21);

    // Up wraps to the last entry, and Down passes over the disabled Paste and the separator.
    const std::pair<Lines, int> cases[] = {{{"Up", "Return"}, 4},
                                           {{"Down", "Down", "Right", "Return"}, 20},
                                           {{"Down", "Down", "Return", "Left", "Down", "space"}, 4},
                                           {{"Down", "Escape"}, kNothing}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(Choose([&] {
                      for (const std::string& key : test.first)
                          x11.Key(key);
                  }),
                  test.second);
    }
}

TEST_P(ContextMenu, SwallowsTheOpeningReleaseAndTheDismissingClick)
{
    x11.Move(150, 100);
    x11.Press(Button::Right);
    // Takes the press out of the log, so that a leaked release or click would stand alone in it.
    Heard(1);
    EXPECT_EQ(Choose([&] {
                  x11.Move(200, RowY(0));
                  x11.Release(Button::Right);
                  x11.Click(110, 300);
              }),
              kNothing);
    EXPECT_EQ(Heard(0), Lines{});
}

TEST_P(ContextMenu, StaysOnTheScreenAndScrolls)
{
    for (int i = 0; i < 60; ++i)
        menu.AddItem("Item");
    // Five entries precede the sixty, so the last one's id is 5 + 59 = 64.
    EXPECT_EQ(Choose(
                  [&] {
                      for (int i = 0; i < 10; ++i)
                          x11.Click(1200, 1010, Button::WheelDown);
                      x11.Click(1200, 1010);
                  },
                  {}, {1270, 1000}),
              64);
}

TEST_P(ContextMenu, OutlivesThePopupThatOpenedIt)
{
    const Surface popup = OpenPopup();
    EXPECT_EQ(Choose(
                  [&] {
                      popup.pHost->Close();
                      x11.Settle();
                      x11.Click(200, RowY(0));
                  },
                  popup.View()),
              0);
}

TEST_P(ContextMenu, EndsWithTheHostsWindow)
{
    EXPECT_EQ(Choose([&] { x11.Destroy(parent); }), kNothing);
    OpenEditor();
    EXPECT_TRUE(Shows(200, RowY(0), kTeal));
}
