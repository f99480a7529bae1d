#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Pointers.h"
#include "Util/Text/String.h"

#include <variant>
#include <vector>

/// A frame's windows as a tree of nodes that an assistive application can question and operate. It is tied to no
/// desktop service: a bridge to one would ask a frame's AccessibilityServerRootImpl and listen to it.
namespace UI::Accessibility
{

class QVAccessibleNode;

using NodePtr = shared_ptr<QVAccessibleNode>;
using Nodes = std::vector<NodePtr>;

enum class Role
{
    Group,
    Button,
    CheckBox,
    RadioButton,
    Slider,
    PopUpButton,
    List,
    StaticText
};

enum class Attribute
{
    Role,
    Description, ///< The spoken name.
    Parent,      ///< The nearest ancestor that is not ignored, or else the frame's view.
    Position,    ///< The top left corner on the screen.
    Size,
    Help,
    Window, ///< The frame's view, like the next.
    TopLevelUIElement,
    RoleDescription,
    Focused,
    BoundParameter,
    WindowType,
    Enabled,
    Title,
    Value,
    MinValue,
    MaxValue,
    ValueDescription,
    Orientation,
    Selected,
    Children,
    VisibleChildren,
    SelectedChildren
};

enum class Direction
{
    Horizontal,
    Vertical,
    Unknown
};

enum class Action
{
    Press,
    Increment,
    Decrement,
    ShowMenu
};

enum class Notification
{
    FocusChanged,
    ValueChanged,
    TitleChanged
};

/// The first alternative stands for "this node has none".
using Value =
    std::variant<std::monostate, bool, int, float, String, Role, Direction, Point, Size, NativeView, NodePtr, Nodes>;

/// What is spoken for them.
String Describe(Role role);
String Describe(Action action);

/// The name under which a service is to publish one of our own attributes; null for the standard ones.
String GetCustomName(Attribute attribute);

} // namespace UI::Accessibility
