#include "UI/Accessibility/WindowTraits.h"

#include "UI/Core/Frame.h"
#include "UI/Widgets/Buttons/CheckBox.h"
#include "UI/Widgets/Buttons/RadioButton.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "UI/Widgets/Values/Edit.h"
#include "UI/Widgets/Values/Slider.h"

namespace UI::Accessibility
{

namespace
{

struct LeafClass
{
    const char* pszName;
    const char* pszType = "";
    std::array<const char*, 2> suffixes{"", ""};
};

/// Subclasses come before their bases.
constexpr LeafClass kLeafClasses[] = {{"UI::CheckBox", "CheckBox", {" Button", ""}},
                                      {"UI::PushButton", "PushButton", {" PushButton", " Button"}},
                                      {"UI::RadioButton", "RadioButton"},
                                      {"UI::Button", "Button", {" Button", ""}},
                                      {"UI::Edit", "Edit", {" Edit", " Text"}},
                                      {"UI::Slider", "Slider", {" Slider", " SliderGroup"}},
                                      {"UI::Knob", "Knob", {" Knob", ""}},
                                      {"UI::ListBox", "ListBox", {" ListBox", ""}},
                                      {"UI::ComboBox", "ComboBox", {" ComboBox", ""}},
                                      {"UI::Text", "", {" Label", ""}},
                                      {"UI::ComboBoxPopup"},
                                      {"UI::FileExplorerView"}};

const LeafClass* FindLeafClass(const Window& window)
{
    const LeafClass* pFound =
        std::ranges::find_if(kLeafClasses, [&](const LeafClass& leaf) { return window.Inherits(leaf.pszName); });
    return pFound == std::end(kLeafClasses) ? nullptr : pFound;
}

String WithoutSuffix(const String& strText, const String& strSuffix)
{
    const bool bHasSuffix = strText.EndsWith(strSuffix, String::Case::Insensitive);
    return bHasSuffix ? strText.Left(strText.GetLength() - strSuffix.GetLength()) : strText;
}

// Any signal's receiver may delete the widget, hence the guards.

void EnterText(const WeakGuard<Edit>& edit, const String& strValue)
{
    edit->SetText(strValue);
    if (edit)
        edit->sigDialogEdited();
}

void EnterPosition(Slider& slider, const String& strValue)
{
    bool bIsNumber = false;
    const uint32_t uPosition = strValue.ToUInt(&bIsNumber);
    if (bIsNumber)
        SetUserPosition(slider, uPosition);
}

void EnterState(const WeakGuard<CheckBox>& box, const String& strValue)
{
    const bool bChecked = strValue == "true";
    if (!bChecked && strValue != "false")
        return;
    box->SetChecked(bChecked);
    if (box)
        box->sigUserToggled();
    if (box)
        box->sigUserToggled(bChecked);
}

} // namespace

bool IsLeafWindowClass(const Window& window)
{
    return FindLeafClass(window) != nullptr;
}

String GetWindowType(const Window& window)
{
    const LeafClass* pClass = FindLeafClass(window);
    return pClass ? pClass->pszType : "";
}

String GetDescription(const Window& window)
{
    if (const auto* pRadioButton = dynamic_cast<const RadioButton*>(&window))
        return pRadioButton->GetLabelText();

    String strName = window.GetName();
    if (const LeafClass* pClass = FindLeafClass(window))
    {
        for (const char* pszSuffix : pClass->suffixes)
            strName = WithoutSuffix(strName, pszSuffix);
    }
    return strName;
}

String GetBoundParameter(const Window& window)
{
    if (const auto* pButton = dynamic_cast<const Button*>(&window))
        return pButton->GetValueText();
    if (const auto* pSlider = dynamic_cast<const Slider*>(&window))
        return pSlider->GetAccessibleText();
    if (const auto* pEdit = dynamic_cast<const Edit*>(&window))
        return pEdit->GetExtraText();
    if (const auto* pComboBox = dynamic_cast<const ComboBox*>(&window))
        return pComboBox->GetValueText();
    return {};
}

String GetHelp(const Window& window)
{
    const Window* pSource = window.GetToolTipSource();
    return (pSource ? pSource : &window)->GetToolTipText();
}

Rect GetWindowScreenRect(const Window& window)
{
    const auto* pButton = dynamic_cast<const Button*>(&window);
    const Rect rect = pButton ? pButton->GetHitRect() : window.GetBounds();
    return rect.Offset(window.GetAbsolutePosition() + window.GetFrame()->GetScreenOrigin());
}

Window* GetAccessibleWindow(Window* pWindow)
{
    return dynamic_cast<Slider*>(pWindow) && pWindow->GetParent() ? pWindow->GetParent() : pWindow;
}

Window* GetFocusWindow(const Frame& frame)
{
    return GetAccessibleWindow(frame.GetFocus());
}

void SetWindowValue(Window& window, const String& strValue)
{
    if (auto* pEdit = dynamic_cast<Edit*>(&window))
        EnterText(pEdit, strValue);
    else if (auto* pSlider = dynamic_cast<Slider*>(&window))
        EnterPosition(*pSlider, strValue);
    else if (auto* pComboBox = dynamic_cast<ComboBox*>(&window))
        pComboBox->SelectItemByText(strValue);
    else if (auto* pCheckBox = dynamic_cast<CheckBox*>(&window))
        EnterState(pCheckBox, strValue.ToLower());
}

void SetUserPosition(Slider& slider, uint32_t uPosition)
{
    const WeakGuard alive(&slider);
    slider.SetPosition(uPosition);
    if (alive)
        slider.sigUserPositionChanged(slider.GetPosition());
}

} // namespace UI::Accessibility
