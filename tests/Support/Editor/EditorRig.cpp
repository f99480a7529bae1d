/*
 * Dresses the canvas with the product's hooks, fonts and colours, and searches window trees by
 * name.
 */
#include "Support/Editor/EditorRig.h"

#include "editor/Controls/ColourScheme.h"

namespace Testing
{

EditorRig::EditorRig(const UI::Size& size, Sounds sounds) : ModelRig(sounds), UIRig(size)
{
    UI::InstallProductHooks();
    UI::RegisterFonts(canvas);
    UI::ApplyColourScheme(canvas);
}

UI::Window* EditorRig::FindWindow(const String& strName, const std::vector<UI::Window*>& windows)
{
    // Depth first: a match far below one window wins over that window's next sibling.
    for (UI::Window* pWindow : windows)
        if (UI::Window* pFound = pWindow->GetName() == strName ? pWindow : FindWindow(strName, pWindow->GetChildren()))
            return pFound;
    return nullptr;
}

} // namespace Testing
