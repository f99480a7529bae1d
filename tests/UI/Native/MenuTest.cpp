/*
 * Builds popup menus and a menu bar, then chooses from them through answers queued in a fake
 * platform or by command number. A popup answers with an item's id or index, while an item with a
 * command runs it by calling a slot on its receiver.
 */
#include "UI/Native/Menu.h"

#include "Support/UI/FakePlatform.h"
#include "Support/UI/ProbeWindow.h"

#include <gtest/gtest.h>

using namespace UI;
using namespace UI::Native;
using namespace Testing;

TEST(PopupMenu, TitlesLoseTheirMnemonics)
{
    PopupMenu menu;
    // A single ampersand goes and a double one becomes one. After a double one, a later single one
    // stays, as in the third title.
    for (const auto& [pszGiven, pszShown] :
         {std::pair{"&Open", "Open"}, {"Save && Exit", "Save & Exit"}, {"A && B &C", "A & B &C"}})
    {
        menu.AddItem(pszGiven);
        EXPECT_EQ(menu.GetItems().back().strTitle, pszShown);
    }
    // Setting the text later drops both ampersands and leaves two spaces.
    menu.SetItemText(0, "Save && Exit");
    EXPECT_EQ(menu.GetItems().front().strTitle, "Save  Exit");
}

TEST(PopupMenu, AnswersWithTheChosenItemsIdOrIndex)
{
    const auto pSubmenu = std::make_shared<PopupMenu>();
    pSubmenu->AddItem("Inner");
    PopupMenu menu;
    menu.AddItem("Seven", false, {}, 7);
    menu.AddSeparator();
    menu.AddItem("Third");
    menu.AddItem({.strTitle = "More", .pSubmenu = pSubmenu});

    FakePlatform platform;
    platform.menuAnswers = {"Seven", "Third", "Inner"};
    // The separator counts as index 1, so Third is 2. Inner is 0 within its own submenu, and the
    // last call finds no answer left and gives an invalid number.
    for (const checked_uint expected : {checked_uint(7), checked_uint(2), checked_uint(0), checked_uint()})
        EXPECT_EQ(menu.Popup({}, {}), expected);
}

TEST(PopupMenu, DescribesAShortcutInTheKeyboardsOwnWords)
{
    PopupMenu menu;
    menu.AddItem("Save");
    menu.SetItemShortcut(0, Modifier::kCommand | Modifier::kShift, 'S', {});
    EXPECT_EQ(menu.GetItems()[0].DescribeShortcut(), "Ctrl+Shift+S");
    menu.ClearItemShortcut(0);
    EXPECT_EQ(menu.GetItems()[0].DescribeShortcut(), "");
}

TEST(Menu, NumbersItsCommandsDepthFirstAndRunsThem)
{
    SlotProbe receiver;
    const auto makeMenu = [&](std::initializer_list<uint> values) {
        const auto pMenu = std::make_shared<PopupMenu>();
        for (const uint uValue : values)
            pMenu->AddItem({.strTitle = String::Number(uValue), .command = {&receiver, uValue, "1slotValue(uint)"}});
        return pMenu;
    };
    const auto pFile = makeMenu({10});
    Menu menu;
    menu.AddMenu("&File", pFile, true);
    menu.AddMenu("Hidden", makeMenu({99}), false);
    menu.AddMenu("Edit", makeMenu({60}), true);
    // Added after the menu joined the bar, and numbered all the same.
    pFile->AddItem({.strTitle = "Recent", .pSubmenu = makeMenu({30, 40})});
    pFile->AddSeparator();
    pFile->AddItem("No receiver");

    // The numbers run 10, Recent, 30, 40, No receiver, 60 as 1 to 6. Separators and the hidden
    // menu take none, which is why 7 is unknown.
    for (const uint uId : {1u, 3u, 4u, 6u})
    {
        EXPECT_TRUE(menu.InvokeCommand(uId));
        EXPECT_EQ(receiver.uLastValue, uId * 10);
    }
    // An item without a receiver still counts as a known command, but no slot is called.
    EXPECT_TRUE(menu.InvokeCommand(5));
    EXPECT_FALSE(menu.InvokeCommand(7));
    EXPECT_EQ(receiver.nCalls, 4);

    FakePlatform platform;
    platform.menuAnswers = {"30"};
    menu.AddCommandHandler(3, {&receiver, 333, "1slotValue(uint)"});
    // Choosing 30 is command 3. It runs the handler added above, and the popup returns no number
    // because the choice has been dealt with.
    EXPECT_FALSE(pFile->Popup({}, {}).IsValid());
    EXPECT_EQ(receiver.uLastValue, 333u);
}
