#include "UI/Core/ZOrder.h"

#include "UI/Core/Window.h"

#include <algorithm>

namespace UI::ZOrder
{

Window* At(const List& windows, size_t uIndex)
{
    return uIndex < windows.size() ? windows[uIndex] : nullptr;
}

Window* FindByName(const List& windows, const String& strName)
{
    const auto found =
        std::ranges::find_if(windows, [&](const Window* pWindow) { return pWindow->GetName() == strName; });
    return found != windows.end() ? *found : nullptr;
}

checked_uint IndexOf(const List& windows, const Window* pWindow)
{
    const auto found = std::ranges::find(windows, pWindow);
    if (found == windows.end())
        return {};
    return static_cast<uint>(found - windows.begin());
}

void Raise(List& windows, Window* pWindow, const Window* pSibling)
{
    if (std::erase(windows, pWindow) == 0)
        return;
    const auto sibling = std::ranges::find(windows, pSibling);
    windows.insert(sibling != windows.end() ? sibling + 1 : windows.end(), pWindow);
}

void Lower(List& windows, Window* pWindow, const Window* pSibling)
{
    if (std::erase(windows, pWindow) == 0)
        return;
    const auto sibling = std::ranges::find(windows, pSibling);
    windows.insert(sibling != windows.end() ? sibling : windows.begin(), pWindow);
}

void DeleteAll(List& windows)
{
    // Each window takes itself out of the list as it goes.
    while (!windows.empty())
        delete windows.front();
}

} // namespace UI::ZOrder
