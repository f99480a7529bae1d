/*
 * Declares the nodes of widgets that can be pressed. The button kinds inherit Answer and Perform
 * from one base and vary mainly in what they list and in GetState, while the tab has its own
 * versions of both, since it reads another widget class.
 */
#pragma once

#include "UI/Accessibility/QVAccessibleNode.h"

// The nodes that are pressed. Any action counts as a press.

namespace UI::Accessibility
{

class QVAccessibleButton : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    std::vector<Action> GetActionNames() const override { return {Action::Press}; }

protected:
    std::optional<Role> GetRole() const override { return Role::Button; }
    // Answer gives a Value as well, but a plain button does not list it.
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled}; }
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
    // The answer to Attribute::Value. An override reads the window as its own widget class, so its
    // node must be made for such a window.
    virtual Value GetState() const;
};

/// A button whose state lasts, and so is listed as its value.
class QVAccessibleStateButton : public QVAccessibleButton
{
public:
    using QVAccessibleButton::QVAccessibleButton;

protected:
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled, Attribute::Value}; }
};

// For a Button whose press mode is Toggle; the factory tells it by that mode, not by its class.
class QVAccessibleToggleButton : public QVAccessibleStateButton
{
public:
    using QVAccessibleStateButton::QVAccessibleStateButton;

protected:
    std::optional<Role> GetRole() const override { return Role::CheckBox; }
    Value GetState() const override;
};

class QVAccessibleCheckBox : public QVAccessibleStateButton
{
public:
    using QVAccessibleStateButton::QVAccessibleStateButton;

protected:
    Value GetState() const override;
};

class QVAccessibleRadioButton : public QVAccessibleStateButton
{
public:
    using QVAccessibleStateButton::QVAccessibleStateButton;

protected:
    Value GetState() const override;
};

/// A tab is one choice of a row, like a radio button.
class QVAccessibleVelquinProperTab : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    std::vector<Action> GetActionNames() const override { return {Action::Press}; }

protected:
    // Visibility alone decides here, so a hidden tab drops out of what a client is shown.
    bool ShouldBeIgnored() override { return !GetWindow()->IsVisible(); }
    std::optional<Role> GetRole() const override { return Role::RadioButton; }
    Attributes GetOwnAttributes() const override { return {Attribute::Enabled, Attribute::Title, Attribute::Value}; }
    Value Answer(Attribute attribute) override;
    void Perform(Action action) override;
};

} // namespace UI::Accessibility
