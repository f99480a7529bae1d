/*
 * Builds the nodes of one frame's top-level windows on demand and answers a client's questions
 * about focus and screen positions by finding the window first and its node second. GetChildren
 * fills the cache, and lookups by window go through it too; Invalidate empties it. DumpDot reads
 * the cache as it stands, so it shows only what has been built so far.
 */
#include "UI/Accessibility/AccessibilityServerRootImpl.h"

#include "UI/Accessibility/Dot.h"
#include "UI/Accessibility/Kinds/ButtonNodes.h"
#include "UI/Accessibility/NodeFactory.h"
#include "UI/Accessibility/WindowTraits.h"
#include "UI/Core/Frame.h"
#include "UI/Native/HostWindow.h"
#include "UI/Widgets/Buttons/VelquinProperTab.h"

namespace UI::Accessibility
{

void AccessibilityServerRootImpl::Install()
{
    // Registered makers are asked before the standard ones, so the tab gets this node even if a
    // standard kind would match it.
    RegisterNodeMaker(MakeNodeFor<VelquinProperTab, QVAccessibleVelquinProperTab>);
    SetFactory([](Frame* pFrame) -> scoped_ptr<AccessibilityServerRoot> {
        return std::make_unique<AccessibilityServerRootImpl>(pFrame);
    });
}

AccessibilityServerRootImpl* AccessibilityServerRootImpl::Of(Frame* pFrame)
{
    return dynamic_cast<AccessibilityServerRootImpl*>(pFrame->GetAccessibilityRoot());
}

Nodes AccessibilityServerRootImpl::GetChildren()
{
    if (m_topLevelNodes.empty())
        m_topLevelNodes = CreateNodes(m_pFrame->GetTopLevelWindows(), nullptr);
    return m_topLevelNodes;
}

Nodes AccessibilityServerRootImpl::GetUnignoredChildren()
{
    const Native::HostWindow* pHost = m_pFrame->GetHostWindow();
    return pHost && !pHost->IsAccessible() ? Nodes() : QVAccessibleNode::Unignored(GetChildren());
}

NodePtr AccessibilityServerRootImpl::GetFocusedNode()
{
    const NodePtr pNode = FindNodeForWindow(GetFocusWindow(*m_pFrame));
    return pNode ? pNode->GetFocusedNode() : nullptr;
}

NodePtr AccessibilityServerRootImpl::HitTest(const Point& screenPos)
{
    // The windows, unlike the nodes, are in today's z-order.
    const std::vector<Window*>& windows = m_pFrame->GetTopLevelWindows();
    // Searched from the back, so the later of two overlapping windows is hit. The focus indicator
    // is passed over, or it would hide the window beneath it.
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [&](const Window* pWindow) {
        return pWindow->IsVisible() && pWindow != m_pFrame->GetFocusIndicator() &&
               GetWindowScreenRect(*pWindow).Contains(screenPos);
    });
    const NodePtr pNode = found == windows.rend() ? nullptr : FindNodeForWindow(*found);
    return pNode ? pNode->HitTest(screenPos) : nullptr;
}

void AccessibilityServerRootImpl::Notify(const NodePtr& pNode, Notification notification) const
{
    // A copy, since the listener may replace itself.
    if (const Listener listener = m_listener)
        listener(pNode, notification);
}

void AccessibilityServerRootImpl::OnFocusChanged(Window* pWindow)
{
    // The lookup builds the tree if there is none, even with no listener set.
    if (const NodePtr pNode = FindNodeForWindow(GetAccessibleWindow(pWindow)))
        Notify(pNode, Notification::FocusChanged);
}

void AccessibilityServerRootImpl::Invalidate()
{
    // A client may still hold a node, so each one is detached and not merely dropped. The cache is
    // emptied first, so that nothing called meanwhile can find an old node in it.
    for (const NodePtr& pNode : std::exchange(m_topLevelNodes, {}))
        pNode->Detach();
}

String AccessibilityServerRootImpl::DumpDot() const
{
    const Value view = m_pFrame->GetNativeView();
    String strDot = "digraph accessibility {\n" + Dot::Vertex(view, m_pFrame->GetName());
    for (const NodePtr& pNode : m_topLevelNodes)
    {
        pNode->AppendDotData(strDot);
        strDot += Dot::Edge(view, pNode);
    }
    return strDot + "}";
}

} // namespace UI::Accessibility
