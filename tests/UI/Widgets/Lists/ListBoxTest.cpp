/*
 * Checks that a list box keeps its current item, scroll position and running edits right while
 * input and code change its items. The fixture fills it with ten items named after their index, so
 * a text tells where an item came from. Prompts are answered by the test platform from a prepared
 * queue.
 */
#include "UI/Widgets/Lists/ListBox.h"

#include "Support/UI/WidgetFixture.h"

using namespace UI;
using namespace Testing;

namespace
{

class ListBoxes : public WidgetFixture
{
protected:
    ListBoxes()
    {
        list->SetGeometry(0, 0, 200, 100);
        for (int i = 0; i < 10; ++i)
            list->AddItem(String::Number(i));
        Listen(list, {"UserCurrentChanged(const checked_uint&)", "ItemDoubleClicked(uint)",
                      "ItemEdited(uint,const String&)", "ItemWheelAdjusted(uint,float)"});
    }

    ListBox* list = new Unpainted<ListBox>(frame, nullptr, "List");
};

} // namespace

TEST_F(ListBoxes, MouseAndKeysChangeTheCurrentItemAndKeepItInSight)
{
    DoubleClick({50, 20});
    EXPECT_GT(RedOf(Pixel({50, 20})), 250);
    Key(Key::kPageDown);
    Key(Key::kEnd);
    // Already on the last item, so Down changes nothing and adds no line to those expected below.
    Key(Key::kDown);
    EXPECT_TRUE(list->GetItem(9)->IsVisible());
    list->ClickItem(0);
    list->SetWheelAdjust(true);
    // With both modifiers held, the wheel adjusts the item under the pointer by -2 instead of
    // scrolling.
    Wheel({50, 5}, -2, Modifier::kControl | Modifier::kShift);
    EXPECT_EQ(Heard(), (Lines{"UserCurrentChanged 1", "ItemDoubleClicked 1", "UserCurrentChanged 6",
                              "UserCurrentChanged 9", "UserCurrentChanged 0", "ItemWheelAdjusted 0 -2"}));
}

TEST_F(ListBoxes, CurrentItemFollowsInsertionsAndRemovals)
{
    list->SetCurrentItem(2);
    list->AddItem("first", 0);
    // An insertion before the current item pushes it from 2 to 3. Removing index 1 then pulls it
    // back to 2, still on the text "2".
    EXPECT_EQ(list->GetCurrentItem().Value(), 3u);
    list->RemoveItem(1);
    EXPECT_EQ(list->GetItemText(list->GetCurrentItem().Value()), "2");
    list->RemoveItem(2);
    // Removing the current item itself leaves none current; no neighbour takes its place.
    EXPECT_FALSE(list->GetCurrentItem().IsValid());
    list->ClearItems();
    EXPECT_FALSE(list->IsScrollBarShown());
}

TEST_F(ListBoxes, EditFollowsItsItemWhileTheListChanges)
{
    platform.inlineAnswers = {"renamed", "lost"};
    // Removes the first item while each prompt is open. The first edit's item slides from index 2
    // to 1 and is renamed there; the second edit's item is the one removed, so "lost" is dropped
    // without a signal.
    platform.whilePromptIsOpen = [&] { list->RemoveItem(0); };
    list->slotEditItem(2);
    list->slotEditItem(0);
    EXPECT_EQ(list->GetItemText(0), "renamed");
    // Carries the index after the shift, 1, and the text before the edit, "2".
    EXPECT_EQ(Heard(), Lines{"ItemEdited 1 2"});
}

TEST_F(ListBoxes, ItemShowsItsNumberAndItsSwatchsAlpha)
{
    list->SetItemNumber(0, 7);
    list->SetItemSwatch(0, 0x80FF0000);
    EXPECT_EQ(list->GetItem(0)->GetShownText(), "0: 7 [Alpha: 128]");
    // The label tells the alpha, 0x80 being 128, while the swatch itself is painted in full red.
    EXPECT_EQ(Pixel({10, 9}), 0xFF0000u);
}
