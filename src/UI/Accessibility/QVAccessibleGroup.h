#pragma once

#include "UI/Accessibility/QVAccessibleNode.h"

namespace UI::Accessibility
{

/// A node with nodes below it. They are made when first asked for, and kept until the tree is dropped.
class QVAccessibleContainer : public QVAccessibleNode
{
public:
    using QVAccessibleNode::QVAccessibleNode;

    /// Ignored ones included; none while the window is hidden.
    Nodes GetChildren();

    void Detach() override;
    /// Of children that overlap, the lowest wins.
    NodePtr HitTest(const Point& screenPos) override;
    NodePtr FindNodeForWindow(const Window* pWindow) override;

protected:
    virtual Nodes MakeChildren() = 0;
    Value Answer(Attribute attribute) override;
    Nodes GetChildrenMadeSoFar() const { return m_children.value_or(Nodes()); }

private:
    std::optional<Nodes> m_children;
};

/// The node of every window that has no kind of its own. With fewer than two members to show, it is ignored.
class QVAccessibleGroup : public QVAccessibleContainer
{
public:
    using QVAccessibleContainer::QVAccessibleContainer;

    NodePtr GetFocusedNode() override;
    void AppendDotData(String& strDot) override;

protected:
    bool ShouldBeIgnored() override;
    std::optional<Role> GetRole() const override { return Role::Group; }
    Attributes GetOwnAttributes() const override { return {Attribute::Children}; }
    Nodes MakeChildren() override;

private:
    std::optional<size_t> m_uUnignoredChildCount; ///< Counted once, so that the group stays in or out of the tree.
};

} // namespace UI::Accessibility
