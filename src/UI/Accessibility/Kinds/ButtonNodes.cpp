/*
 * Turns the state of buttons and tabs into attribute values, and actions into presses. The button
 * kinds share one Answer, which takes the value from GetState; a subclass replaces that to choose
 * both the state that is read and the type of the answer.
 */
#include "UI/Accessibility/Kinds/ButtonNodes.h"

#include "UI/Widgets/Buttons/CheckBox.h"
#include "UI/Widgets/Buttons/RadioButton.h"
#include "UI/Widgets/Buttons/VelquinProperTab.h"

namespace UI::Accessibility
{

Value QVAccessibleButton::Answer(Attribute attribute)
{
    return attribute == Attribute::Value ? GetState() : QVAccessibleNode::Answer(attribute);
}

void QVAccessibleButton::Perform(Action /*action*/)
{
    As<Button>().PerformClick();
}

Value QVAccessibleButton::GetState() const
{
    return As<Button>().IsPressed();
}

Value QVAccessibleToggleButton::GetState() const
{
    // A whole number, where the plain button answers with a bool and the check box with a float.
    return As<Button>().IsPressed() ? 1 : 0;
}

Value QVAccessibleCheckBox::GetState() const
{
    return As<CheckBox>().IsChecked() ? 1.0f : 0.0f;
}

Value QVAccessibleRadioButton::GetState() const
{
    return As<RadioButton>().IsChecked() ? 1.0f : 0.0f;
}

Value QVAccessibleVelquinProperTab::Answer(Attribute attribute)
{
    if (attribute == Attribute::Title)
        return As<VelquinProperTab>().GetText();
    if (attribute == Attribute::Value)
        return As<VelquinProperTab>().IsActive();
    return QVAccessibleNode::Answer(attribute);
}

void QVAccessibleVelquinProperTab::Perform(Action /*action*/)
{
    As<VelquinProperTab>().PerformPress();
}

} // namespace UI::Accessibility
