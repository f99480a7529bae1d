#pragma once

#include "UI/Accessibility/QVAccessibleNode.h"
#include "UI/Core/FrameObservers.h"

#include <functional>

namespace UI::Accessibility
{

/// Where a client enters the accessible tree of one frame. Nothing is built until it asks, and all is dropped whenever
/// a window comes or goes. UI thread only.
class AccessibilityServerRootImpl final : public Native::AccessibilityServerRoot, noncopyable
{
public:
    /// Is called from inside the toolkit operation that made the change.
    using Listener = std::function<void(const NodePtr& pNode, Notification notification)>;

    /// Lets all frames of the process have a tree, with every kind of node that the toolkit knows.
    static void Install();
    /// Null before Install.
    static AccessibilityServerRootImpl* Of(Frame* pFrame);

    explicit AccessibilityServerRootImpl(Frame* pFrame) : m_pFrame(pFrame) {}
    ~AccessibilityServerRootImpl() override { Invalidate(); }

    /// One node for each top-level window, ignored or not.
    Nodes GetChildren();
    /// What a client is shown inside the frame's view; nothing if its host window is not accessible.
    Nodes GetUnignoredChildren();
    /// These three return null where the view itself is the answer.
    NodePtr FindNodeForWindow(const Window* pWindow) { return QVAccessibleNode::FindAmong(GetChildren(), pWindow); }
    NodePtr GetFocusedNode();
    NodePtr HitTest(const Point& screenPos);

    void SetListener(Listener listener) { m_listener = std::move(listener); }
    void Notify(const NodePtr& pNode, Notification notification) const;

    /// The tree as a Graphviz document, for debugging. What a client is shown is red.
    String DumpDot() const;

    void OnWindowCreated(Window* /*pWindow*/) override { Invalidate(); }
    void OnWindowRemoved(Window* /*pWindow*/) override { Invalidate(); }
    void OnFocusChanged(Window* pWindow) override;
    void Invalidate() override;
    void OnFrameClosing() override { Invalidate(); }

private:
    Frame* m_pFrame;
    Nodes m_topLevelNodes;
    Listener m_listener;
};

} // namespace UI::Accessibility
