#pragma once

#include "UI/Accessibility/QVAccessibleGroup.h"

// The nodes of lists and of their items. Any action counts as a press.

namespace UI
{
class ListBox;
}

namespace UI::Accessibility
{

/// Its list lies in another frame, and so in another tree.
class QVAccessibleComboBox : public QVAccessibleNode
{
public:
    QVAccessibleComboBox(Window* pWindow, QVAccessibleNode* pParent);

    std::vector<Action> GetActionNames() const override { return {Action::Press, Action::ShowMenu}; }

protected:
    std::optional<Role> GetRole() const override { return Role::PopUpButton; }
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled, Attribute::Value, Attribute::Children}; }
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
};

/// Always ignored, so that its items stand in its place.
class QVAccessibleComboBoxPopup : public QVAccessibleContainer
{
public:
    using QVAccessibleContainer::QVAccessibleContainer;

protected:
    bool ShouldBeIgnored() override { return true; }
    std::optional<Role> GetRole() const override { return Role::List; }
    Attributes GetOwnAttributes() const override;
    Value Answer(Attribute attribute) override;
    Nodes MakeChildren() override;
};

/// One row of that list; its window is the whole list. The box may lose the item while the node lives.
class QVAccessibleComboBoxPopupItem : public QVAccessibleNode
{
public:
    QVAccessibleComboBoxPopupItem(Window* pPopup, QVAccessibleNode* pParent, uint32_t uItemIndex)
        : QVAccessibleNode(pPopup, pParent), m_uItemIndex(uItemIndex)
    {}

    std::vector<Action> GetActionNames() const override { return {Action::Press}; }

protected:
    bool ShouldBeIgnored() override { return !ItemExists(); }
    std::optional<Role> GetRole() const override { return Role::Button; }
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled, Attribute::Selected}; }
    Value Answer(Attribute attribute) override;
    Rect MeasureOnScreen() const override;
    void Perform(Action action) override;

private:
    bool ItemExists() const;

    uint32_t m_uItemIndex;
};

/// Its children are its items, not the windows that scroll them.
class QVAccessibleListBox : public QVAccessibleContainer
{
public:
    using QVAccessibleContainer::QVAccessibleContainer;

protected:
    std::optional<Role> GetRole() const override { return Role::List; }
    Attributes GetOwnAttributes() const override;
    Value Answer(Attribute attribute) override;
    size_t CountArray(Attribute attribute) override;
    Nodes MakeChildren() override;

private:
    Value GetMarkedItems();
};

class QVAccessibleListBoxItem : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    std::vector<Action> GetActionNames() const override { return {Action::Press}; }

protected:
    bool ShouldBeIgnored() override { return false; }
    std::optional<Role> GetRole() const override { return Role::RadioButton; }
    Attributes GetOwnAttributes() const override { return {Attribute::Value, Attribute::Enabled, Attribute::Title}; }
    Value Answer(Attribute attribute) override;
    void TakeFocus() override;
    void Perform(Action action) override;

private:
    struct Place
    {
        ListBox* pList;
        uint32_t uIndex;
    };

    std::optional<Place> FindPlace() const;
};

/// The explorer paints its rows itself, so it has a name and a place but no role and no children.
class QVAccessibleFileExplorer : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;
};

} // namespace UI::Accessibility
