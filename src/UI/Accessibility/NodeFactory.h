#pragma once

#include "UI/Accessibility/Vocabulary.h"

namespace UI
{
class Window;
}

namespace UI::Accessibility
{

/// Makes the node of a window that it knows, and returns null for any other.
using NodeMaker = NodePtr (*)(Window* pWindow, QVAccessibleNode* pParent);

/// For widgets that bring a kind of their own. Makers are asked in the order of registration, before the standard
/// kinds. For the whole process; call it before the first tree is built. Registering one twice changes nothing.
void RegisterNodeMaker(NodeMaker maker);

/// Null for a null window.
NodePtr CreateNode(Window* pWindow, QVAccessibleNode* pParent);
Nodes CreateNodes(const std::vector<Window*>& windows, QVAccessibleNode* pParent);

/// The maker that gives every `Widget` a `Node`.
template <class Widget, class Node>
NodePtr MakeNodeFor(Window* pWindow, QVAccessibleNode* pParent)
{
    return dynamic_cast<Widget*>(pWindow) ? std::make_shared<Node>(pWindow, pParent) : nullptr;
}

} // namespace UI::Accessibility
