#pragma once

#include "UI/Accessibility/QVAccessibleNode.h"

// The nodes that hold a number or a text. For the first two, any action but Increment steps down.

namespace UI::Accessibility
{

/// Steps by one position.
class QVAccessibleSlider : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    std::vector<Action> GetActionNames() const override { return {Action::Increment, Action::Decrement}; }

protected:
    std::optional<Role> GetRole() const override { return Role::Slider; }
    Attributes GetOwnAttributes() const override;
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
};

/// Steps by a hundredth of the range, rounded down.
class QVAccessibleKnob : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    std::vector<Action> GetActionNames() const override { return {Action::Increment, Action::Decrement}; }

protected:
    std::optional<Role> GetRole() const override { return Role::Slider; }
    Attributes GetOwnAttributes() const override;
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
};

/// Shown as a button, since the typing happens in the inline editor that any action opens.
class QVAccessibleEdit : public QVAccessibleNode
{
public:
    QVAccessibleEdit(Window* pWindow, QVAccessibleNode* pParent);

protected:
    std::optional<Role> GetRole() const override { return Role::Button; }
    Attributes GetOwnAttributes() const override { return {Attribute::Value}; }
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
};

class QVAccessibleStaticText : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

protected:
    std::optional<Role> GetRole() const override { return Role::StaticText; }
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled, Attribute::Value}; }
    Value Answer(Attribute attribute) override;
};

} // namespace UI::Accessibility
