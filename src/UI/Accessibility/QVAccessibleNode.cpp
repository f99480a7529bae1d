#include "UI/Accessibility/QVAccessibleNode.h"

#include "UI/Accessibility/AccessibilityServerRootImpl.h"
#include "UI/Accessibility/Dot.h"
#include "UI/Accessibility/ValueChangedNotifier.h"
#include "UI/Accessibility/WindowTraits.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/CanvasUICodeToken.h"
#include "UI/Core/Frame.h"

namespace UI::Accessibility
{

namespace
{

constexpr Attribute kCommonAttributes[] = {Attribute::Role,
                                           Attribute::Description,
                                           Attribute::Parent,
                                           Attribute::Position,
                                           Attribute::Size,
                                           Attribute::Help,
                                           Attribute::Window,
                                           Attribute::TopLevelUIElement,
                                           Attribute::RoleDescription,
                                           Attribute::Focused};

Value NoneIfEmpty(const String& strText)
{
    return strText.IsEmpty() ? Value() : Value(strText);
}

} // namespace

QVAccessibleNode::QVAccessibleNode(Window* pWindow, QVAccessibleNode* pParent) : m_pWindow(pWindow), m_pParent(pParent)
{}

QVAccessibleNode::~QVAccessibleNode() = default;

// The tree

void QVAccessibleNode::Detach()
{
    m_pWindow = nullptr;
    m_pParent = nullptr;
}

bool QVAccessibleNode::ShouldBeIgnored()
{
    return !m_pWindow->IsVisible() || !IsLeafWindowClass(*m_pWindow);
}

Nodes QVAccessibleNode::Unignored(const Nodes& nodes)
{
    Nodes shown;
    for (const NodePtr& pNode : nodes)
        std::ranges::move(pNode->IsIgnored() ? pNode->GetArray(Attribute::Children) : Nodes{pNode},
                          std::back_inserter(shown));
    return shown;
}

Value QVAccessibleNode::GetUnignoredAncestor() const
{
    for (QVAccessibleNode* pNode = m_pParent; pNode; pNode = pNode->m_pParent)
    {
        if (!pNode->IsIgnored())
            return pNode->shared_from_this();
    }
    return m_pWindow->GetFrame()->GetNativeView();
}

NodePtr QVAccessibleNode::FindNodeForWindow(const Window* pWindow)
{
    return pWindow && pWindow == m_pWindow ? shared_from_this() : nullptr;
}

NodePtr QVAccessibleNode::FindAmong(const Nodes& nodes, const Window* pWindow)
{
    for (const NodePtr& pNode : nodes)
    {
        if (NodePtr pFound = pNode->FindNodeForWindow(pWindow))
            return pFound;
    }
    return nullptr;
}

Rect QVAccessibleNode::MeasureOnScreen() const
{
    return GetWindowScreenRect(*m_pWindow);
}

// Attributes

std::vector<Attribute> QVAccessibleNode::GetAttributeNames()
{
    Attributes names(std::begin(kCommonAttributes), std::end(kCommonAttributes));
    for (const Attribute attribute : {Attribute::BoundParameter, Attribute::WindowType})
    {
        if (GetAttribute(attribute) != Value())
            names.push_back(attribute);
    }
    std::ranges::copy(GetOwnAttributes(), std::back_inserter(names));
    return names;
}

Value QVAccessibleNode::GetAttribute(Attribute attribute)
{
    if (!m_pWindow)
        return attribute == Attribute::Enabled ? Value(false) : Value();

    Value value = Answer(attribute);
    // Clients are promised UTF-8, and names that come from files can be anything.
    if (String* pText = std::get_if<String>(&value); pText && !pText->IsValidUTF8())
        *pText = "";
    return value;
}

Value QVAccessibleNode::Answer(Attribute attribute)
{
    const std::optional<Role> role = GetRole();
    switch (attribute)
    {
    case Attribute::Role:
        return role ? Value(*role) : Value();
    case Attribute::RoleDescription:
        return role ? Value(Describe(*role)) : Value();
    case Attribute::Description:
        return GetDescription(*m_pWindow);
    case Attribute::Help:
        return NoneIfEmpty(GetHelp(*m_pWindow));
    case Attribute::Parent:
        return GetUnignoredAncestor();
    case Attribute::Position:
        return MeasureOnScreen().TopLeft();
    case Attribute::Size:
        return m_pWindow->GetSize();
    case Attribute::Focused:
        return GetFocusWindow(*m_pWindow->GetFrame()) == m_pWindow;
    case Attribute::Enabled:
        return m_pWindow->IsEnabled();
    case Attribute::Window:
    case Attribute::TopLevelUIElement:
        return m_pWindow->GetFrame()->GetNativeView();
    case Attribute::BoundParameter:
        return NoneIfEmpty(GetBoundParameter(*m_pWindow));
    case Attribute::WindowType:
        return NoneIfEmpty(GetWindowType(*m_pWindow));
    default:
        return {};
    }
}

Nodes QVAccessibleNode::GetArray(Attribute attribute)
{
    Value value = GetAttribute(attribute);
    Nodes* pNodes = std::get_if<Nodes>(&value);
    return pNodes ? std::move(*pNodes) : Nodes();
}

size_t QVAccessibleNode::CountArray(Attribute attribute)
{
    return GetArray(attribute).size();
}

Nodes QVAccessibleNode::GetArrayValues(Attribute attribute, size_t uIndex, size_t uMaxCount)
{
    Nodes nodes = GetArray(attribute);
    nodes.erase(nodes.begin(), nodes.begin() + static_cast<ptrdiff_t>(std::min(uIndex, nodes.size())));
    nodes.resize(std::min(uMaxCount, nodes.size()));
    return nodes;
}

// Changes. They reach the model, so they hold the token as a mouse event does, and they may drop this node's tree.

bool QVAccessibleNode::IsAttributeSettable(Attribute attribute)
{
    return attribute == Attribute::Focused || attribute == Attribute::Value;
}

void QVAccessibleNode::SetAttribute(Attribute attribute, const Value& value)
{
    if (!m_pWindow)
        return;

    const NodePtr pKeepAlive = shared_from_this();
    const UICodeScope scope(m_pWindow->GetCanvas()->GetUICodeToken());
    const String* pText = std::get_if<String>(&value);
    if (attribute == Attribute::Focused && value == Value(true))
        TakeFocus();
    else if (attribute == Attribute::Value && (pText || value == Value()))
        SetWindowValue(*m_pWindow, pText ? *pText : "");
}

void QVAccessibleNode::PerformAction(Action action)
{
    if (!m_pWindow)
        return;

    const NodePtr pKeepAlive = shared_from_this();
    const UICodeScope scope(m_pWindow->GetCanvas()->GetUICodeToken());
    Perform(action);
}

// Notifications

void QVAccessibleNode::AnnounceValueOn(const char* pszSignal)
{
    m_pValueChangedNotifier = std::make_unique<ValueChangedNotifier>(*this);
    Object::Connect(m_pWindow, pszSignal, m_pValueChangedNotifier.get(), "1slotPostValueChanged()");
}

void QVAccessibleNode::Post(Notification notification)
{
    if (const auto* pRoot = m_pWindow ? AccessibilityServerRootImpl::Of(m_pWindow->GetFrame()) : nullptr)
        pRoot->Notify(shared_from_this(), notification);
}

void QVAccessibleNode::AppendDotData(String& strDot)
{
    if (!m_pWindow)
        return;

    const Value self = shared_from_this();
    const Value parent = m_pParent ? Value(m_pParent->shared_from_this()) : GetUnignoredAncestor();
    strDot += Dot::Vertex(self, GetDescription(*m_pWindow), IsIgnored() ? "black" : "red");
    if (!IsIgnored())
        strDot += Dot::Edge(self, GetUnignoredAncestor(), "color=red style=dotted");
    strDot += Dot::Edge(self, parent, "style=dotted");
}

} // namespace UI::Accessibility
