/*
 * Answers for combo boxes, their popups and list boxes. A combo box's node only opens the popup;
 * the popup's node makes one item node for each row, and these share the popup's window and know
 * their row by its index. The items of a list box have windows of their own instead, and such an
 * item looks up its list and index whenever it has to scroll or be clicked.
 */
#include "UI/Accessibility/Kinds/ListNodes.h"

#include "UI/Accessibility/NodeFactory.h"
#include "UI/Accessibility/WindowTraits.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "UI/Widgets/Lists/ComboBoxPopup.h"
#include "UI/Widgets/Lists/ListBox.h"

namespace UI::Accessibility
{

// Combo boxes

QVAccessibleComboBox::QVAccessibleComboBox(Window* pWindow, QVAccessibleNode* pParent)
    : QVAccessibleNode(pWindow, pParent)
{
    // The signature is a string, so the compiler will not notice if it no longer matches the
    // widget's.
    AnnounceValueOn("2sigUserSelectedItemChanged()");
}

Value QVAccessibleComboBox::Answer(Attribute attribute)
{
    const ComboBox& box = As<ComboBox>();
    switch (attribute)
    {
    case Attribute::Value:
        return box.GetSelectedItem().IsValid() ? box.GetCurrentText() : "No selection";
    case Attribute::Children:
        // Empty even while the popup is open, since the rows hang under the popup's node.
        return Nodes();
    case Attribute::Title:
        return box.GetLabelText();
    case Attribute::Enabled:
        // A box without items counts as disabled, as there is nothing to choose.
        return box.GetItemCount() > 0 && box.IsEnabled();
    default:
        return QVAccessibleNode::Answer(attribute);
    }
}

void QVAccessibleComboBox::Perform(Action /*action*/)
{
    As<ComboBox>().OpenPopup();
}

QVAccessibleNode::Attributes QVAccessibleComboBoxPopup::GetOwnAttributes() const
{
    return {Attribute::Enabled, Attribute::Children, Attribute::VisibleChildren, Attribute::SelectedChildren};
}

Value QVAccessibleComboBoxPopup::Answer(Attribute attribute)
{
    if (attribute == Attribute::RoleDescription)
        return String("popup menu");
    const bool bAsksForItems = attribute == Attribute::VisibleChildren || attribute == Attribute::SelectedChildren;
    return QVAccessibleContainer::Answer(bAsksForItems ? Attribute::Children : attribute);
}

Nodes QVAccessibleComboBoxPopup::MakeChildren()
{
    Nodes items;
    for (uint32_t i = 0; i < As<ComboBoxPopup>().GetComboBox()->GetItemCount(); ++i)
        items.push_back(std::make_shared<QVAccessibleComboBoxPopupItem>(GetWindow(), this, i));
    return items;
}

bool QVAccessibleComboBoxPopupItem::ItemExists() const
{
    // The index is a place, not an identity. With three items, the node of index 2 is void once
    // any one of them is removed, and the node of index 1 may then stand for another item.
    return m_uItemIndex < As<ComboBoxPopup>().GetComboBox()->GetItemCount();
}

Value QVAccessibleComboBoxPopupItem::Answer(Attribute attribute)
{
    const ComboBox& box = *As<ComboBoxPopup>().GetComboBox();
    switch (attribute)
    {
    case Attribute::RoleDescription:
        return String("menu item");
    case Attribute::Help:
        return GetHelp(*GetWindow());
    case Attribute::Enabled:
        return ItemExists();
    case Attribute::Selected:
        return box.GetSelectedItem() == m_uItemIndex;
    case Attribute::Size:
        // Measured by the override below, so it is the size of the row and not that of the popup's
        // window.
        return MeasureOnScreen().GetSize();
    case Attribute::Title:
    case Attribute::Description:
        return box.GetItemText(m_uItemIndex);
    default:
        return QVAccessibleNode::Answer(attribute);
    }
}

Rect QVAccessibleComboBoxPopupItem::MeasureOnScreen() const
{
    if (!ItemExists())
        return kEmptyRect;
    // The row's rectangle is relative to the popup: a row at (0, 40) in a popup at (300, 200)
    // lands at (300, 240). The base's version is named in full, since a plain call would come back
    // here without end.
    return As<ComboBoxPopup>().GetItemRect(m_uItemIndex).Offset(QVAccessibleNode::MeasureOnScreen().TopLeft());
}

void QVAccessibleComboBoxPopupItem::Perform(Action /*action*/)
{
    if (!ItemExists())
        return;
    // Selecting may run receivers that delete the popup, so it is closed only if the guard still
    // holds it. After the selection nothing but the guard is used, not even this node's members.
    const WeakGuard popup(&As<ComboBoxPopup>());
    popup->SelectItem(m_uItemIndex);
    if (popup)
        popup->ClosePopup();
}

// List boxes

QVAccessibleNode::Attributes QVAccessibleListBox::GetOwnAttributes() const
{
    return {Attribute::Enabled, Attribute::Children, Attribute::VisibleChildren, Attribute::Orientation};
}

Value QVAccessibleListBox::Answer(Attribute attribute)
{
    switch (attribute)
    {
    case Attribute::VisibleChildren:
    {
        Nodes items = GetChildren();
        std::erase_if(items, [](const NodePtr& pItem) { return !pItem->GetWindow()->IsVisible(); });
        return Unignored(items);
    }
    case Attribute::Orientation:
        return Direction::Vertical;
    case Attribute::Value:
        return GetMarkedItems();
    default:
        return QVAccessibleContainer::Answer(attribute);
    }
}

/// None, the one node, or a list of several.
Value QVAccessibleListBox::GetMarkedItems()
{
    Nodes items = Unignored(GetChildren());
    // A Value is a variant, so the type has to match too: a list item's true counts as marked, a
    // check box's 1.0 does not.
    std::erase_if(items, [](const NodePtr& pItem) { return pItem->GetAttribute(Attribute::Value) != Value(true); });
    if (items.empty())
        return {};
    return items.size() == 1 ? Value(items.front()) : Value(items);
}

// Counting makes no nodes, however long the list.
size_t QVAccessibleListBox::CountArray(Attribute attribute)
{
    if (attribute == Attribute::Children)
        return As<ListBox>().GetItemCount();
    return attribute == Attribute::VisibleChildren ? QVAccessibleNode::CountArray(attribute) : 0;
}

Nodes QVAccessibleListBox::MakeChildren()
{
    Nodes items;
    // The factory picks the kind, so an item class with a registered maker gets its own node here.
    for (uint32_t i = 0; i < As<ListBox>().GetItemCount(); ++i)
        items.push_back(CreateNode(As<ListBox>().GetItem(i), this));
    return items;
}

Value QVAccessibleListBoxItem::Answer(Attribute attribute)
{
    if (attribute == Attribute::Value)
        return As<ListBoxItem>().IsSelected();
    if (attribute == Attribute::Title || attribute == Attribute::Description)
        return As<ListBoxItem>().GetText();
    return QVAccessibleNode::Answer(attribute);
}

// Walks up to the nearest ListBox, past whatever windows lie between, and searches it for this
// window. That takes time in proportion to the list, but no index is stored that an insertion or a
// removal would make stale. Empty if the window is in no list.
std::optional<QVAccessibleListBoxItem::Place> QVAccessibleListBoxItem::FindPlace() const
{
    ListBox* pList = nullptr;
    for (Window* pAncestor = GetWindow()->GetParent(); pAncestor && !pList; pAncestor = pAncestor->GetParent())
        pList = dynamic_cast<ListBox*>(pAncestor);

    for (uint32_t i = 0; pList && i < pList->GetItemCount(); ++i)
    {
        if (pList->GetItem(i) == GetWindow())
            return Place{pList, i};
    }
    return {};
}

void QVAccessibleListBoxItem::TakeFocus()
{
    // Scrolls first, so that the row is in view when it takes the focus. An item without a list
    // still takes it.
    if (const std::optional<Place> place = FindPlace())
        place->pList->ScrollToItem(place->uIndex);
    QVAccessibleNode::TakeFocus();
}

void QVAccessibleListBoxItem::Perform(Action /*action*/)
{
    // An item that is in no list ignores the press.
    if (const std::optional<Place> place = FindPlace())
    {
        place->pList->ScrollToItem(place->uIndex);
        place->pList->ClickItem(place->uIndex);
    }
}

} // namespace UI::Accessibility
