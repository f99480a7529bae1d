/*
 * Checks the tree of nodes by which assistive programs see the windows: what each kind of widget
 * tells of itself, which nodes are skipped, and that acting on a node has the same effects and
 * signals as the user's own input. The fixture installs the tree for the rig's frame and puts
 * widgets into one panel. Tests fetch a widget's node through the root, act on it, and compare the
 * widget's state, the calls counted by `probe` and the notifications collected in `heard`.
 */
#include "UI/Accessibility/AccessibilityServerRootImpl.h"

#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"
#include "UI/Explorer/FileExplorerView.h"
#include "UI/Graphics/Color.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Widgets/Buttons/CheckBox.h"
#include "UI/Widgets/Buttons/PushButton.h"
#include "UI/Widgets/Buttons/RadioButton.h"
#include "UI/Widgets/Buttons/VelquinProperTab.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "UI/Widgets/Lists/ComboBoxPopup.h"
#include "UI/Widgets/Lists/ListBox.h"
#include "UI/Widgets/Text.h"
#include "UI/Widgets/Values/Edit.h"
#include "UI/Widgets/Values/Knob.h"
#include "UI/Widgets/Values/Slider.h"

#include <gtest/gtest.h>

namespace
{

using namespace UI;
using namespace UI::Accessibility;
using A = Attribute;

template <class Widget>
class Unpainted : public Widget
{
public:
    using Widget::Widget;
    void Paint(DrawContext&) override {}
};

// A popup of plain rows, each 50 wide and 10 high, from the top down: item 2 covers y = 20 to 29,
// and a point at y = 25 gives 25 / 10 = 2. The tests can thus work out where an item lies.
class Rows : public ComboBoxPopup
{
public:
    static constexpr int kHeight = 10;

    using ComboBoxPopup::ComboBoxPopup;
    Size GetListSize() const override { return {50, static_cast<int>(GetComboBox()->GetItemCount()) * kHeight}; }
    Point GetListOffset() const override { return {}; }
    Rect GetItemRect(uint32_t uIndex) const override
    {
        return Rect::FromXYWH(0, static_cast<int>(uIndex) * kHeight, 50, kHeight);
    }
    checked_uint ItemAt(const Point& pos) const override { return pos.m_y / kHeight; }
};

class AccessibleTree : public testing::Test, public Testing::UIRig
{
protected:
    AccessibleTree()
    {
        AccessibilityServerRootImpl::Install();
        panel->SetGeometry(frame->GetBounds());
        Root().SetListener(
            [this](const NodePtr& pNode, Notification what) { heard.emplace_back(pNode->GetWindow(), what); });
    }
    ~AccessibleTree() override
    {
        // The frame outlives `heard`, and moves the focus as it goes.
        Root().SetListener({});
        // The factory is static, so it would otherwise stay in place for tests that come later in
        // the same process.
        Native::AccessibilityServerRoot::SetFactory(nullptr);
    }

    template <class Widget, class... Arguments>
    Widget* Add(const char* pszName, Arguments... arguments)
    {
        // Each widget becomes a child of the panel and gets the same rectangle, so several of them
        // lie on top of one another.
        Widget* pWidget = new Unpainted<Widget>(frame, panel, pszName, arguments...);
        pWidget->SetGeometry(10, 10, 102, 20);
        return pWidget;
    }

    AccessibilityServerRootImpl& Root() { return *AccessibilityServerRootImpl::Of(frame); }
    NodePtr Node(const Window* pWindow) { return Root().FindNodeForWindow(pWindow); }

    using Heard = std::vector<std::pair<Window*, Notification>>;
    // Pairs of window and notification, in the order of arrival.
    Heard heard;
    Testing::SlotProbe probe;
    Window* panel = new Window(frame, nullptr, "Panel");
};

TEST_F(AccessibleTree, EachKindHasItsRoleNameValueAndActions)
{
    using enum Action;
    // Filled before the table is built, since the list's item has a row of its own there.
    auto* pList = Add<ListBox>("Files ListBox");
    pList->AddItem("One");
    const struct
    {
        Window* pWindow;
        Role role;
        // Expected as the description. It is the window's name without the words for its kind, so
        // "Go Button PushButton" is "Go" and "Hint LABEL" is "Hint". The radio button goes by its
        // label, "Fast", but the tab by its name and not by "Page".
        const char* pszName;
        // The type counts as well as the number: the push button has false, the toggle button the
        // integer 0, the check box a float. Empty braces stand for no value.
        Value value;
        std::vector<Action> actions;
        // Only the end of the node's list of attributes, in order; what comes before it is not
        // compared.
        std::vector<A> lastAttributes;
    } kinds[] = {
        {Add<PushButton>("Go Button PushButton", "Go"),
         Role::Button,
         "Go",
         false,
         {Press},
         {A::WindowType, A::Enabled}},
        {Add<Button>("Hold Button", PressMode::Toggle), Role::CheckBox, "Hold", 0, {Press}, {A::Enabled, A::Value}},
        {Add<CheckBox>("Sync", "", true), Role::Button, "Sync", 1.0f, {Press}, {A::Enabled, A::Value}},
        {Add<RadioButton>("Radio", "Fast"), Role::Button, "Fast", 0.0f, {Press}, {A::Enabled, A::Value}},
        {Add<Slider>("Mix Slider", Orientation::Horizontal),
         Role::Slider,
         "Mix",
         0.0f,
         {Increment, Decrement},
         {A::Orientation, A::Enabled, A::Value, A::MinValue, A::MaxValue, A::ValueDescription}},
        {Add<Knob>("Pan Knob"),
         Role::Slider,
         "Pan",
         0.0f,
         {Increment, Decrement},
         {A::Orientation, A::Enabled, A::Value, A::MinValue, A::MaxValue}},
        {Add<Edit>("Name Text Edit", "x"), Role::Button, "Name", String("x"), {}, {A::WindowType, A::Value}},
        {Add<ComboBox>("Mode ComboBox"),
         Role::PopUpButton,
         "Mode",
         String("No selection"),
         {Press, ShowMenu},
         {A::Enabled, A::Value, A::Children}},
        {pList, Role::List, "Files", {}, {}, {A::Enabled, A::Children, A::VisibleChildren, A::Orientation}},
        {pList->GetItem(0), Role::RadioButton, "One", false, {Press}, {A::Value, A::Enabled, A::Title}},
        {Add<Text>("Hint LABEL", "Hi"), Role::StaticText, "Hint", String("Hi"), {}, {A::Focused, A::Enabled, A::Value}},
        {Add<VelquinProperTab>("Tab", "Page", 0),
         Role::RadioButton,
         "Tab",
         false,
         {Press},
         {A::Enabled, A::Title, A::Value}},
        {panel, Role::Group, "Panel", {}, {}, {A::Focused, A::Children}}};

    for (const auto& [pWindow, role, pszName, value, actions, lastAttributes] : kinds)
    {
        // Names the row in the message of a failure, as all rows share the same checks.
        SCOPED_TRACE(pszName);
        const NodePtr pNode = Node(pWindow);
        EXPECT_FALSE(pNode->IsIgnored());
        EXPECT_EQ(pNode->GetAttribute(A::Role), Value(role));
        EXPECT_EQ(pNode->GetAttribute(A::Description), Value(String(pszName)));
        EXPECT_EQ(pNode->GetAttribute(A::Value), value);
        EXPECT_EQ(pNode->GetActionNames(), actions);
        const std::vector<A> names = pNode->GetAttributeNames();
        // With two attributes expected, this compares the last two names. A node must have at
        // least as many names as the row expects, or the range would begin before the list.
        EXPECT_EQ(std::vector(names.end() - std::ssize(lastAttributes), names.end()), lastAttributes);
    }
}

TEST_F(AccessibleTree, GroupOfOneIsSkippedAndANewWindowDetachesAll)
{
    auto* pFirst = Add<Button>("Say \"hi\"", PressMode::Momentary);
    Object::Connect(pFirst, "2sigClicked()", &probe, "1slotCall()");
    const NodePtr pOld = Node(pFirst);
    // The panel holds a single widget, so it is left out: the button stands directly under the
    // root, and its parent is the native view.
    EXPECT_EQ(Root().GetUnignoredChildren(), Nodes{pOld});
    EXPECT_EQ(pOld->GetAttribute(A::Parent), Value(frame->GetNativeView()));

    // With a second widget the panel counts as a group, and the nodes are made anew. The one still
    // held here is cut off from its button: it is ignored, and pressing it calls nothing.
    Add<Knob>("Second");
    EXPECT_TRUE(pOld->IsIgnored());
    pOld->PerformAction(Action::Press);
    EXPECT_EQ(probe.nCalls, 0);
    EXPECT_EQ(Node(pFirst)->GetAttribute(A::Parent), Value(Node(panel)));
    // Hit tests take points on the screen, hence the origin. Both widgets lie in the same
    // rectangle, and the first one is expected to be hit.
    EXPECT_EQ(Root().HitTest(kScreenOrigin + Centre(pFirst)), Node(pFirst));
    // In a raw string the backslashes are part of the text: the quotes in the name must come out
    // escaped, and the line break as the two characters \n.
    EXPECT_TRUE(Root().DumpDot().Find(R"([label="Say \"hi\"\n0x)").IsValid());

    // The handler deletes the panel, and with it the button that is being pressed. The action must
    // come through that, and leave the root without children.
    probe.onCall = [this] { delete panel; };
    Node(pFirst)->PerformAction(Action::Press);
    EXPECT_EQ(Root().GetChildren(), Nodes());
}

TEST_F(AccessibleTree, CheckBoxIsSetAndPressedAsByTheUser)
{
    auto* pBox = Add<CheckBox>("Box", "A long label");
    // The widget is 102 by 20, so its middle, (51, 10), is outside this rectangle. A press that
    // simply clicked there would miss.
    pBox->SetHitRect(Rect::FromSize({10, 10}));
    // Both forms of the signal go to the same probe, so one toggle counts as two calls.
    Object::Connect(pBox, "2sigUserToggled()", &probe, "1slotCall()");
    Object::Connect(pBox, "2sigUserToggled(bool)", &probe, "1slotCall()");

    Node(pBox)->SetAttribute(A::Value, String("TRUE"));
    // "TRUE" has checked the box, in capitals too. "no" is not taken for false: the box stays
    // checked and nothing is signalled, so the count is still that of one toggle.
    Node(pBox)->SetAttribute(A::Value, String("no"));
    EXPECT_TRUE(pBox->IsChecked());
    EXPECT_EQ(probe.nCalls, 2);
    Node(pBox)->PerformAction(Action::Press);
    EXPECT_FALSE(pBox->IsChecked());
    EXPECT_EQ(probe.nCalls, 4);
}

TEST_F(AccessibleTree, SlidersAndKnobsStayInTheirRange)
{
    auto* pSlider = Add<Slider>("Slider", Orientation::Horizontal);
    auto* pKnob = Add<Knob>("Knob");
    Object::Connect(pSlider, "2sigUserPositionChanged(uint)", &probe, "1slotValue(uint)");

    Node(pSlider)->PerformAction(Action::Decrement);
    // Both requests aim below 0. Together they signal once, and the value is 0, not a huge number
    // made of -1.
    Node(pSlider)->SetAttribute(A::Value, String("-1"));
    EXPECT_EQ(probe.nCalls, 1);
    EXPECT_EQ(probe.uLastValue, 0u);
    // Beyond the end of the range, so the slider is expected to go to its maximum.
    Node(pSlider)->SetAttribute(A::Value, String("5000"));
    EXPECT_EQ(probe.uLastValue, pSlider->GetMaximum());

    // If the knob could leave its range, the steps up and down would cancel out and give 9900. The
    // lower result shows that the step up was cut short at the end.
    pKnob->SetPosition(9900);
    Node(pKnob)->PerformAction(Action::Increment);
    Node(pKnob)->PerformAction(Action::Decrement);
    EXPECT_EQ(pKnob->GetPosition(), 9800);
}

TEST_F(AccessibleTree, AnnouncesFocusAndEdits)
{
    auto* pSlider = Add<Slider>("Slider", Orientation::Horizontal);
    auto* pEdit = Add<Edit>("Edit", "old");
    Node(pSlider)->SetAttribute(A::Focused, true);
    // The slider does not keep the focus: the panel has it, and the notification names the panel
    // as well.
    EXPECT_EQ(Root().GetFocusedNode(), Node(panel));
    Node(pEdit)->SetAttribute(A::Value, String("new"));
    EXPECT_EQ(heard, (Heard{{panel, Notification::FocusChanged}, {pEdit, Notification::ValueChanged}}));

    // The answer has to be ready before the press, which opens the inline editor and takes it from
    // the fake platform. The edit lists no actions, as the table above shows, yet it obeys this
    // one.
    platform.inlineAnswers = {String("typed")};
    Node(pEdit)->PerformAction(Action::Press);
    EXPECT_EQ(pEdit->GetText(), "typed");
}

TEST_F(AccessibleTree, PopupItemsAreFoundByTheirRowsAndChooseOnlyWhatExists)
{
    auto* pBox = Add<ComboBox>("Box");
    pBox->SetItems({"One", "Two", "Three"});
    pBox->SetPopup(new Rows(pBox->GetPopupHostWindow(), pBox));
    Node(pBox)->PerformAction(Action::ShowMenu);
    ASSERT_TRUE(pBox->IsPopupOpen());

    // The popup has a frame of its own, and so a root of its own; the items are not found through
    // `Root()`.
    auto* pPopupRoot = AccessibilityServerRootImpl::Of(pBox->GetPopup()->GetFrame());
    // Starts at index 1 and asks for up to nine, of which two exist: `items[0]` is "Two" and
    // `items[1]` is "Three".
    const Nodes items = pPopupRoot->FindNodeForWindow(pBox->GetPopup())->GetArrayValues(A::Children, 1, 9);
    ASSERT_EQ(items.size(), 2u);
    // The position is on the screen and gives the row's corner; five more each way is well inside
    // a row of 50 by 10.
    EXPECT_EQ(pPopupRoot->HitTest(std::get<Point>(items[0]->GetAttribute(A::Position)) + Point{5, 5}), items[0]);

    // "Three" is gone, but its node is still held. Pressing it must choose nothing and leave the
    // popup open for the next press.
    pBox->RemoveItem(2);
    items[1]->PerformAction(Action::Press);
    EXPECT_EQ(Node(pBox)->GetAttribute(A::Value), Value(String("No selection")));
    items[0]->PerformAction(Action::Press);
    EXPECT_EQ(Node(pBox)->GetAttribute(A::Value), Value(String("Two")));
    // Only the press on "Two" has changed the value, so the press on the missing item has not been
    // announced either.
    EXPECT_EQ(std::ranges::count(heard, std::pair<Window*, Notification>{pBox, Notification::ValueChanged}), 1);
    EXPECT_FALSE(pBox->IsPopupOpen());
}

TEST_F(AccessibleTree, PopupIsSkippedAndItsItemsAreMenuItems)
{
    auto* pBox = Add<ComboBox>("Box");
    pBox->SetItems({"One", "Two"});
    pBox->SetSelectedItem(1u);
    pBox->SetPopup(new Rows(pBox->GetPopupHostWindow(), pBox));
    pBox->OpenPopup();

    Frame* pPopupFrame = pBox->GetPopup()->GetFrame();
    const NodePtr pPopup = AccessibilityServerRootImpl::Of(pPopupFrame)->FindNodeForWindow(pBox->GetPopup());
    EXPECT_TRUE(pPopup->IsIgnored());
    EXPECT_EQ(pPopup->GetAttribute(A::Role), Value(Role::List));
    EXPECT_EQ(pPopup->GetAttribute(A::RoleDescription), Value(String("popup menu")));

    // Here the selected children are both items, whether chosen or not. Which of them is chosen is
    // told by their own `Selected` attribute, true for "Two" at index 1.
    const Nodes items = pPopup->GetArrayValues(A::SelectedChildren, 0, 9);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetAttribute(A::Selected), Value(false));
    // The role is that of a button, and only its description says menu item. As the popup is
    // skipped, the item's parent is the popup's own parent. The empty value at the end means that
    // an item has none.
    const std::pair<A, Value> answers[] = {{A::Role, Role::Button},
                                           {A::RoleDescription, String("menu item")},
                                           {A::Title, String("Two")},
                                           {A::Description, String("Two")},
                                           {A::Help, String("")},
                                           {A::Enabled, true},
                                           {A::Selected, true},
                                           {A::Size, Size{50, Rows::kHeight}},
                                           {A::Parent, pPopup->GetAttribute(A::Parent)},
                                           {A::Value, Value()}};
    // The attribute's number is added to the message, since the values alone do not tell which
    // answer was wrong.
    for (const auto& [attribute, value] : answers)
        EXPECT_EQ(items[1]->GetAttribute(attribute), value) << static_cast<int>(attribute);
}

TEST_F(AccessibleTree, ExplorerIsALeafWithoutARole)
{
    // One small image serves for all six that the view asks for.
    const auto icon = DIBits::CreateFilled({8, 8}, kWhite);
    const NodePtr pNode = Node(
        Add<FileExplorerView>("Presets", nullptr, "", FileExplorerView::Images{icon, icon, icon, icon, icon, icon}));
    EXPECT_FALSE(pNode->IsIgnored());
    EXPECT_EQ(pNode->GetAttribute(A::Description), Value(String("Presets")));
    // An empty value is the answer for what a node does not have: here neither a role nor
    // children, though the node itself is not ignored.
    EXPECT_EQ(pNode->GetAttribute(A::Role), Value());
    EXPECT_EQ(pNode->GetAttribute(A::Children), Value());
}

TEST_F(AccessibleTree, ListItemIsScrolledIntoViewAndClicked)
{
    auto* pList = Add<ListBox>("List");
    // Too low for ten items, so the ninth can be clicked only after the list has scrolled.
    pList->SetGeometry(0, 0, 100, 60);
    for (int i = 0; i < 10; ++i)
        pList->AddItem(String::Number(i));

    Node(pList->GetItem(8))->PerformAction(Action::Press);
    EXPECT_EQ(pList->GetCurrentItem(), 8u);
    // The value of a list is the node of its current item, not a text or an index.
    EXPECT_EQ(Node(pList)->GetAttribute(A::Value), Value(Node(pList->GetItem(8))));
    pList->Hide();
    // The count takes in all the children, while the array leaves out those that cannot be seen:
    // with the list hidden, 10 against none.
    EXPECT_EQ(Node(pList)->GetArrayCount(A::Children), 10u);
    EXPECT_EQ(Node(pList)->GetAttribute(A::Children), Value(Nodes()));
}

} // namespace
