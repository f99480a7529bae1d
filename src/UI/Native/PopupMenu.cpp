/*
 * Keeps the items of a popup menu, has the platform show them and acts on the choice. A menu on
 * its own stores each id plus 1 and Popup takes the 1 off again. A menu with an owner reports
 * added and removed items to it for renumbering, and hands it the chosen id to run. Submenus share
 * the owner of the menu that holds them.
 */
#include "UI/Native/PopupMenu.h"

#include "UI/Native/Keys.h"
#include "UI/Native/Menu.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "Util/Object/ObjectInvokeImpl.h"

namespace UI::Native
{

namespace
{

// The order here is the order in the text, whatever the values of the bits. The command bit is
// shown as Ctrl and the control bit as Super.
constexpr std::pair<uint32_t, const char*> kModifierNames[] = {{Modifier::kCommand, "Ctrl+"},
                                                               {Modifier::kControl, "Super+"},
                                                               {Modifier::kOption, "Alt+"},
                                                               {Modifier::kShift, "Shift+"}};

String WithoutMnemonics(const String& strTitle)
{
    return strTitle.Replace("&", "");
}

/// A title that escapes an ampersand is taken to have no mnemonics.
String CleanTitle(const String& strTitle)
{
    // "&Open" becomes "Open" and "Cut && Paste" becomes "Cut & Paste". In "&Cut && Paste" the
    // first ampersand stays.
    return strTitle.Find("&&").IsValid() ? strTitle.Replace("&&", "&") : WithoutMnemonics(strTitle);
}

} // namespace

void MenuCommand::Invoke() const
{
    if (!pReceiver)
        return;
    if (argument.IsValid())
        Util::ObjectInvokeImpl(pReceiver.Get(), strSlot.GetCString(), argument.Value());
    else
        Util::ObjectInvokeImpl(pReceiver.Get(), strSlot.GetCString());
}

String PopupMenu::ItemInfo::DescribeShortcut() const
{
    const String strKey = GetKeyName(uKey);
    // Modifiers without a named key make no shortcut, so they are not shown alone.
    if (strKey.IsEmpty())
        return {};

    String strModifiers;
    for (const auto& [uModifier, pszName] : kModifierNames)
    {
        if ((uModifiers & uModifier) != 0)
            strModifiers += pszName;
    }
    return strModifiers + strKey;
}

void PopupMenu::AddItem(ItemInfo item, const checked_uint& commandId)
{
    if (item.bSeparator)
    {
        // Drops whatever else the caller filled in, so a separator has no submenu and its id stays
        // 0.
        item = ItemInfo{.bSeparator = true};
    }
    else
    {
        item.strTitle = CleanTitle(item.strTitle);
        // Must come before the item is stored, while the size is still its index. The third item
        // without an id gets 3, and one added with 41 gets 42. In a menu bar the owner's number
        // then replaces this.
        item.uCommandId = commandId.ValueOr(static_cast<uint>(m_items.size())) + 1;
    }
    if (item.pSubmenu)
        item.pSubmenu->SetOwner(m_pOwner);

    // Stored before the owner renumbers, so that the new item is numbered with the rest.
    m_items.push_back(std::move(item));
    if (m_pOwner)
        m_pOwner->RenumberCommands();
}

void PopupMenu::AddItem(const String& strTitle, bool bChecked, const checked_uint& itemData,
                        const checked_uint& commandId)
{
    AddItem(ItemInfo{.strTitle = strTitle, .bChecked = bChecked, .itemData = itemData}, commandId);
}

void PopupMenu::RemoveAllItems()
{
    for (const ItemInfo& item : m_items)
    {
        // Someone else may still hold the submenu, which must no longer report to this owner.
        if (item.pSubmenu)
            item.pSubmenu->SetOwner(nullptr);
    }
    m_items.clear();
    if (m_pOwner)
        m_pOwner->RenumberCommands();
}

void PopupMenu::SetTitle(const String& strTitle)
{
    m_strTitle = WithoutMnemonics(strTitle);
}

void PopupMenu::SetItemText(size_t uIndex, const String& strTitle)
{
    if (uIndex < m_items.size())
        m_items[uIndex].strTitle = WithoutMnemonics(strTitle);
}

void PopupMenu::SetItemEnabled(size_t uIndex, bool bEnabled)
{
    if (uIndex < m_items.size())
        m_items[uIndex].bEnabled = bEnabled;
}

void PopupMenu::SetItemChecked(size_t uIndex, bool bChecked)
{
    if (uIndex < m_items.size())
        m_items[uIndex].bChecked = bChecked;
}

void PopupMenu::SetItemShortcut(size_t uIndex, uint32_t uModifiers, uint32_t uKey, const String& strText)
{
    if (uIndex >= m_items.size())
        return;
    m_items[uIndex].uModifiers = uModifiers;
    m_items[uIndex].uKey = uKey;
    m_items[uIndex].strShortcutText = strText;
}

void PopupMenu::SetItemData(size_t uIndex, const checked_uint& data)
{
    if (uIndex < m_items.size())
        m_items[uIndex].itemData = data;
}

checked_uint PopupMenu::GetItemData(size_t uIndex) const
{
    return uIndex < m_items.size() ? m_items[uIndex].itemData : checked_uint();
}

uint32_t PopupMenu::GetItemCommandId(size_t uIndex) const
{
    return uIndex < m_items.size() ? m_items[uIndex].uCommandId : 0;
}

shared_ptr<PopupMenu> PopupMenu::GetSubmenu(size_t uIndex) const
{
    return uIndex < m_items.size() ? m_items[uIndex].pSubmenu : nullptr;
}

checked_uint PopupMenu::Popup(NativeView view, const Point& screenPos)
{
    const ItemInfo* pChosen = PlatformSupportFactory::GetInstance().TrackPopupMenu(*this, view, screenPos);
    // Whatever the platform returns, a disabled item, a separator or an item with a submenu counts
    // as no choice.
    if (!pChosen || !pChosen->CanBeChosen())
        return {};
    // Undoes the 1 that AddItem added: 42 goes back to the caller as 41.
    if (!m_pOwner)
        return pChosen->uCommandId - 1;

    // Asks the owner and not the item, because a handler registered for the id goes first.
    m_pOwner->InvokeCommand(pChosen->uCommandId);
    return {};
}

bool PopupMenu::InvokeItem(uint32_t uCommandId) const
{
    for (const ItemInfo& item : m_items)
    {
        // Separators have the id 0 and must not match it. A match ends the search even if its
        // command has no live receiver, so true means found, not that a slot ran.
        if (!item.bSeparator && item.uCommandId == uCommandId)
        {
            item.command.Invoke();
            return true;
        }
        if (item.pSubmenu && item.pSubmenu->InvokeItem(uCommandId))
            return true;
    }
    return false;
}

// Reaches submenus at every depth, so that a change in any of them gets to the owner. Ids are left
// alone here; the code that attaches a menu renumbers afterwards.
void PopupMenu::SetOwner(Menu* pOwner)
{
    m_pOwner = pOwner;
    for (const ItemInfo& item : m_items)
    {
        if (item.pSubmenu)
            item.pSubmenu->SetOwner(pOwner);
    }
}

} // namespace UI::Native
