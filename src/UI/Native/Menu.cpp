/*
 * Holds the popup menus of a command menu and runs their items by number. Each added menu points
 * back to this object, so that a later change to its items renumbers them all; an id therefore
 * lasts only until the next change.
 */
#include "UI/Native/Menu.h"

namespace UI::Native
{

Menu::~Menu()
{
    // Others may share the menus.
    for (const auto& pMenu : m_menus)
        pMenu->SetOwner(nullptr);
}

void Menu::AddMenu(const String& strTitle, const shared_ptr<PopupMenu>& pMenu, bool bInMenuBar)
{
    pMenu->SetTitle(strTitle);
    pMenu->SetOwner(this);
    pMenu->m_bInMenuBar = bInMenuBar;
    m_menus.push_back(pMenu);
    RenumberCommands();
}

shared_ptr<PopupMenu> Menu::GetMenu(size_t uIndex) const
{
    return uIndex < m_menus.size() ? m_menus[uIndex] : nullptr;
}

bool Menu::InvokeCommand(uint32_t uCommandId)
{
    // The handlers are asked first, and one may answer an id that no item has.
    if (const auto handler = m_handlers.find(uCommandId); handler != m_handlers.end())
    {
        handler->second.Invoke();
        return true;
    }
    for (const auto& pMenu : m_menus)
    {
        if (pMenu->InvokeItem(uCommandId))
            return true;
    }
    return false;
}

void Menu::RenumberCommands()
{
    uint32_t uNextId = 1;
    for (const auto& pMenu : m_menus)
    {
        if (pMenu->IsInMenuBar())
            AssignCommandIds(*pMenu, uNextId);
    }
}

void Menu::AssignCommandIds(PopupMenu& menu, uint32_t& uNextId)
{
    for (PopupMenu::ItemInfo& item : menu.m_items)
    {
        // An item comes before its submenu: New, Recent (A, B), Quit get 1, 2, 3, 4, 5. Separators
        // use up no number.
        if (!item.bSeparator)
            item.uCommandId = uNextId++;
        if (item.pSubmenu)
            AssignCommandIds(*item.pSubmenu, uNextId);
    }
}

} // namespace UI::Native
