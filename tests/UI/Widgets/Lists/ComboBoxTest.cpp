/*
 * Opens a combo box's list in a separate popup window and checks how mouse, keys, edits and
 * closing act on the selection. One driver sends input to the box's window and a second one to the
 * popup. Closing is partly deferred, so tests tick the loop before they count windows. A choice
 * made by input is told by three signals in a fixed order, whereas most changes made by code stay
 * silent.
 */
#include "UI/Widgets/Lists/ComboBox.h"

#include "Support/UI/GreenList.h"
#include "Support/UI/WidgetFixture.h"
#include "Util/Object/ConnectionList.h"

using namespace UI;
using namespace Testing;

namespace
{

class ComboBoxes : public WidgetFixture
{
protected:
    static constexpr Point kOnBox{5, 5};

    ComboBoxes()
    {
        box->SetItems({"One", "Two", "3"});
        box->SetPopup(new GreenList(box));
        Listen(box, {"UserFloatValueChanged()", "UserItemSelected(uint)", "UserSelectedItemChanged()"});
    }

    // Choice(1) stands for UserSelectedItemChanged, UserItemSelected 1 and UserFloatValueChanged,
    // in the order in which they are sent.
    static Lines Choice(int index)
    {
        return {"UserSelectedItemChanged", "UserItemSelected " + std::to_string(index), "UserFloatValueChanged"};
    }

    void ExpectClosedWithTheFocusBack()
    {
        // Lets the posted close run; the popup's window would still be counted without it.
        Tick();
        EXPECT_FALSE(box->IsPopupOpen());
        // The window that remains is the one that holds the box.
        EXPECT_EQ(platform.GetWindows().size(), 1u);
        EXPECT_TRUE(box->HasFocus());
        EXPECT_EQ(frame->GetCapture(), nullptr);
    }

    ComboBox* box = new ComboBox(frame, nullptr, "Box");
    // Initialised from the box, so it has to stay declared after it.
    WindowDriver popup{platform, box->GetPopupHostWindow()};
};

} // namespace

TEST_F(ComboBoxes, ClickOpensAPaintedListAndAClickThereChooses)
{
    Click(kOnBox);
    ASSERT_TRUE(box->IsPopupOpen());
    // Three rows of 10 pixels make the height of 30.
    EXPECT_EQ(box->GetPopupHostWindow()->GetWindowRect(), Rect::FromXYWH(100, 70, 100, 30));
    EXPECT_EQ(popup.Pixel({50, 25}), GreenList::kGreen);
    // y 15 falls in the second row. The second half of the double click must not choose again.
    popup.DoubleClick({5, 15});
    EXPECT_EQ(Heard(), Choice(1));
    ExpectClosedWithTheFocusBack();
}

TEST_F(ComboBoxes, PressDragReleaseChooses)
{
    // The list begins 20 pixels below the box's top, so y 45 is 25 within the list and hits row 2.
    Drag(kOnBox, {5, 45});
    EXPECT_EQ(Heard(), Choice(2));
    ExpectClosedWithTheFocusBack();
}

TEST_F(ComboBoxes, ReleaseBelowALongListsWindowChoosesNothing)
{
    box->SetItems(std::vector<String>(30, "Item"));
    Press(kOnBox);
    Move({5, 45});
    EXPECT_EQ(box->GetPopupScrollBarWidth().Value(), 10u);
    // y 200 would be 180 within the list, where row 18 of the 30 would lie, but the window ends
    // before that.
    Release({5, 200});
    EXPECT_EQ(Heard(), Lines{});
    ExpectClosedWithTheFocusBack();
}

TEST_F(ComboBoxes, KeysChooseInTheBoxAndInTheList)
{
    box->SetFocus();
    Key(Key::kUp);
    EXPECT_EQ(Heard(), Choice(0));
    // Up from the first item wraps round to the last one.
    Key(Key::kUp);
    EXPECT_EQ(Heard(), Choice(2));

    // Enter opens the list. Moving in it and leaving with Escape must not touch the box's
    // selection.
    Key(Key::kKeypadEnter);
    popup.Key(Key::kDown);
    popup.Key(Key::kEscape);
    EXPECT_EQ(Heard(), Lines{});

    // Before the first window has gone.
    Key(Key::kKeypadEnter);
    Tick();
    // Starts from item 2, the current one, and wraps to item 0.
    popup.Key(Key::kDown);
    popup.Key(Key::kReturn);
    // A further Return reaches the list after the choice and must not choose a second time.
    box->GetPopup()->OnKeyDown(Key::kReturn, 0, true);
    EXPECT_EQ(Heard(), Choice(0));
    ExpectClosedWithTheFocusBack();
}

TEST_F(ComboBoxes, SecondPressOnlyCloses)
{
    Click(kOnBox);
    Click(kOnBox);
    EXPECT_EQ(Heard(), Lines{});
    ExpectClosedWithTheFocusBack();
}

TEST_F(ComboBoxes, OpensUpwardsAtTheBottomOfTheScreen)
{
    // Below the box the list would end at 70 + 30 = 100, past the screen's 80, so it opens above:
    // the box's top at 50 less 30 gives 20.
    platform.screens = {Rect::FromSize({800, 80})};
    box->OpenPopup();
    EXPECT_EQ(box->GetPopupHostWindow()->GetWindowRect(), Rect::FromXYWH(100, 20, 100, 30));
}

TEST_F(ComboBoxes, StaysClosedWithoutAListOrADisplay)
{
    platform.bHasDisplay = false;
    Click(kOnBox);
    EXPECT_FALSE(box->IsPopupOpen());

    platform.bHasDisplay = true;
    (new ComboBox(frame, nullptr, "Listless"))->AddItem("One");
    // The new box covers the first one and has no list. It still handles the click but opens no
    // window.
    EXPECT_TRUE(Click(kOnBox));
    EXPECT_EQ(platform.GetWindows().size(), 1u);
}

TEST_F(ComboBoxes, ListClosesWithTheBoxsWindow)
{
    box->OpenPopup();
    // Closing the box's window has to take the popup along, although that is a window of its own.
    host->Close();
    Tick();
    EXPECT_FALSE(box->IsPopupOpen());
    EXPECT_TRUE(platform.GetWindows().empty());
}

TEST_F(ComboBoxes, EveryOpeningTiesTheListToTheBoxsWindowOnlyOnce)
{
    for (int opening = 0; opening < 3; ++opening)
    {
        Click(kOnBox);
        ASSERT_TRUE(box->IsPopupOpen());
        Click(kOnBox);
        Tick();
    }

    int ties = 0;
    ConnectionList* pClosers = host->ConnectionsBySignature("sigPreDestroy()");
    ASSERT_NE(pClosers, nullptr);
    // Serves as a plain walk over the connections: the predicate counts and returns false, so
    // nothing is cut.
    pClosers->CutIf([&](const Connection& connection) {
        ties += connection.receiver == box->GetPopup() ? 1 : 0;
        return false;
    });
    EXPECT_EQ(ties, 1);
}

TEST_F(ComboBoxes, ReceiverMayDeleteTheBox)
{
    // Deletes the box during the first of the three signals. The other two must not be sent, and
    // the popup's window must still go away.
    On(box, "2sigUserSelectedItemChanged()", [&] { delete box; });
    Click(kOnBox);
    popup.Click({5, 5});
    Tick();
    EXPECT_EQ(Heard(), Lines{"UserSelectedItemChanged"});
    EXPECT_EQ(platform.GetWindows().size(), 1u);
}

TEST_F(ComboBoxes, CurrentItemFollowsEditsOfTheListAndValues)
{
    box->SetSelectedItem(1);
    // There are three items, so index 3 is out of range and leaves the selection on "Two".
    box->SetSelectedItem(3);
    box->InsertItem(1, "Half", 0.5f);
    box->RemoveItem(0);
    // After the insertion the items are One, Half, Two, 3, and after the removal Half, Two, 3. The
    // selection has gone from 1 to 2 and back to 1.
    EXPECT_EQ(box->GetCurrentText(), "Two");
    box->SetFloatValue(0.5f);
    EXPECT_EQ(box->GetCurrentText(), "Half");
    box->SetValueText("3.0");
    EXPECT_EQ(box->GetCurrentText(), "3");
    box->SetFloatValue(2.5f);
    // No item has the value 2.5, so none is selected, yet the box keeps the value.
    EXPECT_FALSE(box->GetSelectedItem().IsValid());
    EXPECT_EQ(box->GetFloatValue().Value(), 2.5f);
    EXPECT_EQ(Heard(), Lines{});

    // Matches part of the text and ignores case, so "WO" finds "Two". Unlike the setters above, it
    // signals as a user's choice does.
    EXPECT_TRUE(box->SelectItemByText("WO"));
    EXPECT_EQ(Heard(), Choice(1));
    box->SetResetItem(0);
    Click(kOnBox, Modifier::kOption);
    EXPECT_EQ(Heard(), Choice(0));
}

TEST_F(ComboBoxes, InlineEditSelectsAnItemOrBecomesThePlaceholder)
{
    struct Editable : ComboBox
    {
        using ComboBox::ComboBox;
        // Covers the point that the test clicks, so the click starts an edit instead of opening a
        // list.
        Rect GetEditRect() const override { return {0, 49, 0, 19}; }
    };
    auto* pEditable = new Editable(frame, nullptr, "Editable");
    pEditable->AddItem("One");
    pEditable->SetInlineEditable(true);
    // Taken in turn: "One" is an item and gets selected, while "Other" matches none and becomes
    // the shown text.
    platform.inlineAnswers = {"One", "Other"};

    Click(kOnBox);
    EXPECT_TRUE(pEditable->GetSelectedItem().IsValid());
    Click(kOnBox);
    EXPECT_EQ(pEditable->GetCurrentText(), "Other");
    Tick();
    EXPECT_TRUE(pEditable->HasExplicitCursor());
}
