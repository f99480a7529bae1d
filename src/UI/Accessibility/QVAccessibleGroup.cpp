#include "UI/Accessibility/QVAccessibleGroup.h"

#include "UI/Accessibility/Dot.h"
#include "UI/Accessibility/NodeFactory.h"
#include "UI/Accessibility/WindowTraits.h"

namespace UI::Accessibility
{

Nodes QVAccessibleContainer::GetChildren()
{
    if (!GetWindow() || !GetWindow()->IsVisible())
        return {};
    if (!m_children)
        m_children = MakeChildren();
    return *m_children;
}

void QVAccessibleContainer::Detach()
{
    for (const NodePtr& pChild : GetChildrenMadeSoFar())
        pChild->Detach();
    m_children.reset();
    QVAccessibleNode::Detach();
}

NodePtr QVAccessibleContainer::HitTest(const Point& screenPos)
{
    for (const NodePtr& pChild : Unignored(GetChildren()))
    {
        if (pChild->GetScreenRect().Contains(screenPos))
            return pChild->HitTest(screenPos);
    }
    return shared_from_this();
}

NodePtr QVAccessibleContainer::FindNodeForWindow(const Window* pWindow)
{
    if (NodePtr pSelf = QVAccessibleNode::FindNodeForWindow(pWindow))
        return pSelf;
    return FindAmong(GetChildren(), pWindow);
}

Value QVAccessibleContainer::Answer(Attribute attribute)
{
    return attribute == Attribute::Children ? Unignored(GetChildren()) : QVAccessibleNode::Answer(attribute);
}

Nodes QVAccessibleGroup::MakeChildren()
{
    return CreateNodes(GetWindow()->GetChildren(), this);
}

bool QVAccessibleGroup::ShouldBeIgnored()
{
    if (!GetWindow()->IsVisible())
        return true;
    if (!m_uUnignoredChildCount)
        m_uUnignoredChildCount = Unignored(GetChildren()).size();
    return *m_uUnignoredChildCount <= 1;
}

NodePtr QVAccessibleGroup::GetFocusedNode()
{
    for (const NodePtr& pChild : GetChildren())
    {
        const Window* pFocus = GetFocusWindow(*GetWindow()->GetFrame());
        if (pChild->GetWindow() == pFocus)
            return pChild;
        if (pChild->GetWindow()->IsAncestorOf(pFocus))
            return pChild->GetFocusedNode();
    }
    return shared_from_this();
}

void QVAccessibleGroup::AppendDotData(String& strDot)
{
    QVAccessibleNode::AppendDotData(strDot);
    for (const NodePtr& pChild : GetChildrenMadeSoFar())
    {
        pChild->AppendDotData(strDot);
        strDot += Dot::Edge(shared_from_this(), pChild);
    }
    for (const NodePtr& pShown : Unignored(GetChildren()))
        strDot += Dot::Edge(shared_from_this(), pShown, "color=red");
}

} // namespace UI::Accessibility
