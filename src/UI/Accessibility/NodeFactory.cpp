/*
 * Chooses the node for a window by asking a list of makers in turn: the first that returns a node
 * wins, and a window that none of them knows becomes a group. The order of the list is therefore
 * the rule wherever classes overlap. Makers for further widgets sit in front of the standard ones,
 * in one list for the whole process that has no lock.
 */
#include "UI/Accessibility/NodeFactory.h"

#include "UI/Accessibility/Kinds/ButtonNodes.h"
#include "UI/Accessibility/Kinds/ListNodes.h"
#include "UI/Accessibility/Kinds/ValueNodes.h"
#include "UI/Widgets/Buttons/CheckBox.h"
#include "UI/Widgets/Buttons/RadioButton.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "UI/Widgets/Lists/ComboBoxPopup.h"
#include "UI/Widgets/Lists/ListBox.h"
#include "UI/Widgets/Text.h"
#include "UI/Widgets/Values/Edit.h"
#include "UI/Widgets/Values/Knob.h"
#include "UI/Widgets/Values/Slider.h"

namespace UI::Accessibility
{

namespace
{

// A toggle button differs from others by its mode and not by its class, so MakeNodeFor cannot tell
// it. For other buttons this returns null, and the next maker in the list takes them.
NodePtr MakeToggleButtonNode(Window* pWindow, QVAccessibleNode* pParent)
{
    const auto* pButton = dynamic_cast<Button*>(pWindow);
    const bool bToggles = pButton && pButton->GetPressMode() == PressMode::Toggle;
    return bToggles ? std::make_shared<QVAccessibleToggleButton>(pWindow, pParent) : nullptr;
}

NodePtr MakeFileExplorerNode(Window* pWindow, QVAccessibleNode* pParent)
{
    // Asked by name, which spares including the explorer's header; the string has to follow if the
    // class is renamed.
    const bool bIsExplorer = pWindow->Inherits("UI::FileExplorerView");
    return bIsExplorer ? std::make_shared<QVAccessibleFileExplorer>(pWindow, pParent) : nullptr;
}

/// Subclasses come before their bases.
constexpr NodeMaker kStandardMakers[] = {MakeNodeFor<Edit, QVAccessibleEdit>,
                                         MakeNodeFor<CheckBox, QVAccessibleCheckBox>,
                                         MakeNodeFor<RadioButton, QVAccessibleRadioButton>,
                                         MakeToggleButtonNode,
                                         MakeNodeFor<Button, QVAccessibleButton>,
                                         MakeNodeFor<Knob, QVAccessibleKnob>,
                                         MakeNodeFor<Slider, QVAccessibleSlider>,
                                         MakeNodeFor<ListBox, QVAccessibleListBox>,
                                         MakeNodeFor<ListBoxItem, QVAccessibleListBoxItem>,
                                         MakeFileExplorerNode,
                                         MakeNodeFor<ComboBox, QVAccessibleComboBox>,
                                         MakeNodeFor<ComboBoxPopup, QVAccessibleComboBoxPopup>,
                                         MakeNodeFor<Text, QVAccessibleStaticText>};

// A static inside a function is filled at the first call, so a maker can be registered even while
// other statics are being set up.
std::vector<NodeMaker>& Makers()
{
    static std::vector<NodeMaker> makers(std::begin(kStandardMakers), std::end(kStandardMakers));
    return makers;
}

} // namespace

void RegisterNodeMaker(NodeMaker maker)
{
    // A new maker goes right before the standard ones, which stay the last 13. With two registered
    // there are 15, so a third goes in at index 2, behind the earlier two.
    if (std::ranges::count(Makers(), maker) == 0)
        Makers().insert(Makers().end() - std::ssize(kStandardMakers), maker);
}

NodePtr CreateNode(Window* pWindow, QVAccessibleNode* pParent)
{
    if (!pWindow)
        return nullptr;
    for (const NodeMaker maker : Makers())
    {
        if (NodePtr pNode = maker(pWindow, pParent))
            return pNode;
    }
    return std::make_shared<QVAccessibleGroup>(pWindow, pParent);
}

Nodes CreateNodes(const std::vector<Window*>& windows, QVAccessibleNode* pParent)
{
    // Keeps the order and the length of the input; a null window leaves a null node in its place.
    Nodes nodes;
    for (Window* pWindow : windows)
        nodes.push_back(CreateNode(pWindow, pParent));
    return nodes;
}

} // namespace UI::Accessibility
