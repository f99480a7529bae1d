#pragma once

#include "UI/Accessibility/QVAccessibleNode.h"

namespace UI::Accessibility
{

/// Turns a widget's signals into the notifications of its node, which owns it.
class ValueChangedNotifier : public Object
{
    OBJECT(UI::Accessibility::ValueChangedNotifier, Object);

public:
    explicit ValueChangedNotifier(QVAccessibleNode& node) : Object(node.GetWindow()->GetName()), m_node(node) {}

    SLOT(slotPostValueChanged) { m_node.Post(Notification::ValueChanged); }
    SLOT(slotPostTitleChanged) { m_node.Post(Notification::TitleChanged); }

private:
    QVAccessibleNode& m_node;
};

} // namespace UI::Accessibility
