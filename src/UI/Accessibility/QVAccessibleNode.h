#pragma once

#include "UI/Accessibility/Vocabulary.h"
#include "UI/Core/Window.h"

#include <optional>

namespace UI::Accessibility
{

class ValueChangedNotifier;

/// One window as an assistive application sees it. A kind of node overrides the protected operations.
///
/// A client may keep a node for as long as it likes. Once its tree is dropped the node is detached: it is ignored and
/// disabled, answers nothing else and does nothing, so the protected operations always have their window. Points are
/// on the screen. UI thread only.
class QVAccessibleNode : public std::enable_shared_from_this<QVAccessibleNode>, noncopyable
{
public:
    /// A top-level node has no parent.
    QVAccessibleNode(Window* pWindow, QVAccessibleNode* pParent);
    virtual ~QVAccessibleNode();

    /// Null once detached.
    Window* GetWindow() const { return m_pWindow; }
    virtual void Detach();

    /// An ignored node is left out of what a client is shown, and its children take its place.
    bool IsIgnored() { return !m_pWindow || ShouldBeIgnored(); }
    /// `nodes` with each ignored one replaced in that way.
    static Nodes Unignored(const Nodes& nodes);

    std::vector<Attribute> GetAttributeNames();
    /// Some kinds also answer for attributes that they do not list.
    Value GetAttribute(Attribute attribute);
    /// Of an attribute that is a list of nodes: its length, and a stretch of it.
    size_t GetArrayCount(Attribute attribute) { return m_pWindow ? CountArray(attribute) : 0; }
    Nodes GetArrayValues(Attribute attribute, size_t uIndex, size_t uMaxCount);

    static bool IsAttributeSettable(Attribute attribute);
    /// The focus takes a bool; a value takes a text, and no number.
    void SetAttribute(Attribute attribute, const Value& value);

    virtual std::vector<Action> GetActionNames() const { return {}; }
    void PerformAction(Action action);

    Rect GetScreenRect() const { return m_pWindow ? MeasureOnScreen() : kEmptyRect; }
    /// The innermost node at the point, or with the focus; this one if there is none below it.
    virtual NodePtr HitTest(const Point& /*screenPos*/) { return shared_from_this(); }
    virtual NodePtr GetFocusedNode() { return shared_from_this(); }
    /// Null if neither this node nor one below it stands for the window.
    virtual NodePtr FindNodeForWindow(const Window* pWindow);
    static NodePtr FindAmong(const Nodes& nodes, const Window* pWindow);

    /// Tells the listener of the node's frame.
    void Post(Notification notification);

    /// The node's lines of a Graphviz document.
    virtual void AppendDotData(String& strDot);

protected:
    using Attributes = std::vector<Attribute>;

    /// A kind is only ever made for its own class of widget.
    template <class Widget>
    Widget& As() const
    {
        return static_cast<Widget&>(*m_pWindow);
    }

    /// Posts a change of value whenever the widget emits the signal.
    void AnnounceValueOn(const char* pszSignal);

    virtual bool ShouldBeIgnored();
    virtual std::optional<Role> GetRole() const { return {}; }
    /// What the kind lists behind the attributes that all nodes have.
    virtual Attributes GetOwnAttributes() const { return {}; }
    virtual Value Answer(Attribute attribute);
    virtual size_t CountArray(Attribute attribute);
    virtual Rect MeasureOnScreen() const;

    // These two may end with the node detached and its window gone.
    virtual void TakeFocus() { m_pWindow->SetFocus(); }
    virtual void Perform(Action /*action*/) {}

private:
    Value GetUnignoredAncestor() const;
    Nodes GetArray(Attribute attribute);

    Window* m_pWindow;
    QVAccessibleNode* m_pParent;
    scoped_ptr<ValueChangedNotifier> m_pValueChangedNotifier;
};

} // namespace UI::Accessibility
