#pragma once

#include "UI/Native/PopupMenu.h"

#include <map>

namespace UI::Native
{

class HostWindow;

/// A window's command menu: popup menus whose items are numbered from 1 and run by number. It is only the model; the
/// desktop has no global menu bar to show it in.
class Menu : noncopyable
{
public:
    ~Menu();

    /// A menu that is not in the menu bar keeps the ids that its items were added with.
    void AddMenu(const String& strTitle, const shared_ptr<PopupMenu>& pMenu, bool bInMenuBar);
    /// Null beyond the last.
    shared_ptr<PopupMenu> GetMenu(size_t uIndex) const;

    /// Runs instead of the item's own command.
    void AddCommandHandler(uint32_t uCommandId, const MenuCommand& command) { m_handlers[uCommandId] = command; }
    /// False if no handler and no item has the id.
    bool InvokeCommand(uint32_t uCommandId);
    void RenumberCommands();

    HostWindow* GetHostWindow() const { return m_pHostWindow; }
    void SetHostWindow(HostWindow* pHostWindow) { m_pHostWindow = pHostWindow; }

private:
    static void AssignCommandIds(PopupMenu& menu, uint32_t& uNextId);

    std::vector<shared_ptr<PopupMenu>> m_menus;
    std::map<uint32_t, MenuCommand> m_handlers;
    HostWindow* m_pHostWindow = nullptr;
};

} // namespace UI::Native
