#include "UI/Accessibility/Vocabulary.h"

namespace UI::Accessibility
{

String Describe(Role role)
{
    constexpr const char* kTexts[] = {"group",  "button",        "checkbox", "radio button",
                                      "slider", "pop up button", "list",     "text"};
    return kTexts[static_cast<size_t>(role)];
}

String Describe(Action action)
{
    constexpr const char* kTexts[] = {"press", "increment", "decrement", "show menu"};
    return kTexts[static_cast<size_t>(action)];
}

String GetCustomName(Attribute attribute)
{
    if (attribute == Attribute::BoundParameter)
        return "QVBoundParameter";
    return attribute == Attribute::WindowType ? "QVWindowType" : String();
}

} // namespace UI::Accessibility
