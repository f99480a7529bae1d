#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Object.h"
#include "Util/Object/Pointers.h"
#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <vector>

namespace UI::Native
{

class Menu;

/// A slot to run for a menu command, with an argument if there is one.
struct MenuCommand
{
    /// Does nothing if the receiver is null or has died.
    void Invoke() const;

    WeakGuard<Object> pReceiver;
    checked_uint argument;
    String strSlot; ///< As "1slotOpen()" or "1slotOpen(uint)".
};

/// A list of items that the platform shows as a context menu, or that belongs to a command menu. An index beyond the
/// items does nothing and finds nothing.
class PopupMenu : noncopyable
{
public:
    /// An item as it is given to AddItem, and as the platform draws it.
    struct ItemInfo
    {
        bool bSeparator = false;
        String strTitle;
        bool bChecked = false;
        bool bEnabled = true;
        MenuCommand command;
        /// The shortcut: bits of UI::Modifier and a key code, 0 for none.
        uint32_t uModifiers = 0;
        uint32_t uKey = 0;
        /// The caller's own text for the shortcut; kept, not shown.
        String strShortcutText;
        shared_ptr<PopupMenu> pSubmenu;
        checked_uint itemData;
        /// Set by the menu: the id given to AddItem plus 1, or the number that a command menu gave. 0 for a separator.
        uint32_t uCommandId = 0;

        bool CanBeChosen() const { return !bSeparator && bEnabled && !pSubmenu; }
        /// As "Ctrl+Shift+S"; empty without a shortcut.
        String DescribeShortcut() const;
    };

    /// Mnemonic ampersands are taken out of the title. Without an id the item's index stands for one.
    void AddItem(ItemInfo item, const checked_uint& commandId = {});
    void AddItem(const String& strTitle, bool bChecked = false, const checked_uint& itemData = {},
                 const checked_uint& commandId = {});
    void AddSeparator() { AddItem(ItemInfo{.bSeparator = true}); }
    void RemoveAllItems();

    const std::vector<ItemInfo>& GetItems() const { return m_items; }
    void SetItemText(size_t uIndex, const String& strTitle);
    void SetItemEnabled(size_t uIndex, bool bEnabled);
    void SetItemChecked(size_t uIndex, bool bChecked);
    void SetItemShortcut(size_t uIndex, uint32_t uModifiers, uint32_t uKey, const String& strText);
    void ClearItemShortcut(size_t uIndex) { SetItemShortcut(uIndex, 0, 0, String()); }
    void SetItemData(size_t uIndex, const checked_uint& data);
    checked_uint GetItemData(size_t uIndex) const;
    uint32_t GetItemCommandId(size_t uIndex) const;
    shared_ptr<PopupMenu> GetSubmenu(size_t uIndex) const;

    /// The heading in a command menu.
    const String& GetTitle() const { return m_strTitle; }
    bool IsInMenuBar() const { return m_bInMenuBar; }

    /// Shows the menu until the user is done, and returns the id that the chosen item was added with. A menu that
    /// belongs to a command menu runs the command instead, and returns none. Timers go on meanwhile.
    checked_uint Popup(NativeView view, const Point& screenPos);

    /// Runs the command of the first item with this id, here or in a submenu. False if there is none.
    bool InvokeItem(uint32_t uCommandId) const;

private:
    friend class Menu;

    void SetTitle(const String& strTitle);
    void SetOwner(Menu* pOwner);

    std::vector<ItemInfo> m_items;
    String m_strTitle;
    bool m_bInMenuBar = true;
    Menu* m_pOwner = nullptr;
};

} // namespace UI::Native
