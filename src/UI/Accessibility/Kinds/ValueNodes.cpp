/*
 * Reads and steps the widgets that hold a number or a text. Numbers are answered as floats, but
 * steps are worked out in 64-bit integers, limited to the widget's range and then set as the
 * user's position. An action on an edit opens its editor instead, and a static text has only its
 * text to give.
 */
#include "UI/Accessibility/Kinds/ValueNodes.h"

#include "UI/Accessibility/WindowTraits.h"
#include "UI/Widgets/Text.h"
#include "UI/Widgets/Values/Edit.h"
#include "UI/Widgets/Values/Knob.h"
#include "UI/Widgets/Values/Slider.h"

namespace UI::Accessibility
{

namespace
{
// The number of steps that a knob's range is divided into.
constexpr int64_t kKnobSteps = 100;
}

// Sliders

QVAccessibleNode::Attributes QVAccessibleSlider::GetOwnAttributes() const
{
    return {Attribute::Orientation, Attribute::Enabled,  Attribute::Value,
            Attribute::MinValue,    Attribute::MaxValue, Attribute::ValueDescription};
}

Value QVAccessibleSlider::Answer(Attribute attribute)
{
    const Slider& slider = As<Slider>();
    switch (attribute)
    {
    case Attribute::Orientation:
        return slider.GetOrientation() == Orientation::Horizontal ? Direction::Horizontal : Direction::Vertical;
    case Attribute::MinValue:
        // Positions start at zero, which the clamp in Perform relies on too.
        return 0.0f;
    case Attribute::MaxValue:
        return static_cast<float>(slider.GetMaximum());
    case Attribute::Value:
        return static_cast<float>(slider.GetPosition());
    case Attribute::ValueDescription:
        return String::Number(slider.GetPosition());
    default:
        return QVAccessibleNode::Answer(attribute);
    }
}

void QVAccessibleSlider::Perform(Action action)
{
    Slider& slider = As<Slider>();
    // Signed and wide, so that a step down from 0 gives -1, which the clamp turns back into 0. In
    // uint32_t it would wrap round to the largest number and end at the maximum.
    const int64_t position = int64_t{slider.GetPosition()} + (action == Action::Increment ? 1 : -1);
    SetUserPosition(slider, static_cast<uint32_t>(std::clamp<int64_t>(position, 0, slider.GetMaximum())));
}

// Knobs

QVAccessibleNode::Attributes QVAccessibleKnob::GetOwnAttributes() const
{
    return {Attribute::Orientation, Attribute::Enabled, Attribute::Value, Attribute::MinValue, Attribute::MaxValue};
}

Value QVAccessibleKnob::Answer(Attribute attribute)
{
    const Knob& knob = As<Knob>();
    switch (attribute)
    {
    case Attribute::RoleDescription:
        return String("knob");
    case Attribute::Orientation:
        // A knob turns, so neither direction fits.
        return Direction::Unknown;
    case Attribute::MinValue:
        return static_cast<float>(knob.GetRange().m_min);
    case Attribute::MaxValue:
        return static_cast<float>(knob.GetRange().m_max);
    case Attribute::Value:
        return static_cast<float>(knob.GetPosition());
    default:
        return QVAccessibleNode::Answer(attribute);
    }
}

void QVAccessibleKnob::Perform(Action action)
{
    Knob& knob = As<Knob>();
    // An integer division: a span of 1000 gives steps of 10, and one of 250 gives steps of 2.
    const int64_t step = knob.GetRange().Span() / kKnobSteps;
    const int64_t position = knob.GetPosition() + (action == Action::Increment ? step : -step);
    // First, since a receiver may delete the knob, and setting the position does not repaint.
    knob.Invalidate();
    // The clamp shortens the last step: in a range of 0 to 1000, going up by 10 from 995 ends at
    // 1000. The knob may be gone after this call, so nothing may use it below.
    knob.SetUserPosition(knob.GetRange().Clamp(position));
}

// Texts

QVAccessibleEdit::QVAccessibleEdit(Window* pWindow, QVAccessibleNode* pParent) : QVAccessibleNode(pWindow, pParent)
{
    AnnounceValueOn("2sigAccessibilityValueChanged()");
}

Value QVAccessibleEdit::Answer(Attribute attribute)
{
    return attribute == Attribute::Value ? As<Edit>().GetText() : QVAccessibleNode::Answer(attribute);
}

void QVAccessibleEdit::Perform(Action /*action*/)
{
    // While the editor is open an action does nothing, so it cannot begin a second edit on top of
    // the first.
    if (!As<Edit>().IsEditing())
        As<Edit>().BeginEdit();
}

Value QVAccessibleStaticText::Answer(Attribute attribute)
{
    return attribute == Attribute::Value ? As<Text>().GetText() : QVAccessibleNode::Answer(attribute);
}

} // namespace UI::Accessibility
