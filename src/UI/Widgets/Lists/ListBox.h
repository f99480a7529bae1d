#pragma once

#include "UI/Widgets/Lists/ListBoxItem.h"
#include "UI/Widgets/Scrolling/ScrollView.h"

#include <string>

namespace UI
{

/// A scrolling column of items of which one can be current. The items paint themselves; a subclass paints what lies
/// behind them. Only the user's changes emit signals, and an index out of range is ignored.
class ListBox : public Window
{
    OBJECT(UI::ListBox, Window);

public:
    enum class Scroll
    {
        No,
        IntoView
    };

    ListBox(Frame* pFrame, Window* pParent, const String& strName, const ListBoxColors& colors = {},
            ScrollBar* pHorizontalBar = nullptr, ScrollBar* pVerticalBar = nullptr);

    SIGNAL(sigUserCurrentChanged, const checked_uint& iCurrent);
    SIGNAL(sigItemDoubleClicked, uint iItem);
    SIGNAL(sigItemEdited, uint iItem, const String& strPreEditText);
    /// For subclasses to emit.
    SIGNAL(sigDeletePressed);
    /// `fDelta` counts notches.
    SIGNAL(sigItemWheelAdjusted, uint iItem, float fDelta);
    SLOT(slotEditItem, uint iItem) { EditItem(iItem); }

    // Items. The window tree owns them; remove one only through the list.

    /// Without an index, at the end.
    void AddItem(const String& strText, const checked_uint& index = {});
    void RemoveItem(uint32_t uIndex);
    void ClearItems();
    uint32_t GetItemCount() const { return static_cast<uint32_t>(m_pScrollView->GetPaneCount()); }
    ListBoxItem* GetItem(uint32_t uIndex) const { return static_cast<ListBoxItem*>(m_pScrollView->GetPane(uIndex)); }
    String GetItemText(uint32_t uIndex) const;
    std::vector<String> GetItemTexts() const;
    checked_uint FindItem(const String& strText) const;
    checked_uint ItemIndexAt(const Point& pos) const;

    void SetItemText(uint32_t uIndex, const String& strText);
    /// Lasts until the item's text changes.
    void SetItemToolTip(uint32_t uIndex, const String& strToolTip);
    void SetItemFont(uint32_t uIndex, uint32_t uFont);
    /// Only the mark, not the current item.
    void SetItemSelected(uint32_t uIndex, bool bSelected);
    void SetItemHighlighted(uint32_t uIndex, bool bHighlighted);
    void SetItemTextIndent(uint32_t uIndex, int indent);
    void SetItemSwatch(uint32_t uIndex, const checked_uint& color);
    void SetItemNumber(uint32_t uIndex, const checked_uint& number);
    /// Both are for all items, and ask for no repaint.
    void SetItemColors(const ListBoxColors& colors);
    void SetItemFillInset(int inset);

    // The current item

    void SetCurrentItem(uint32_t uIndex, Scroll scroll = Scroll::IntoView);
    void SetCurrentItemByText(const String& strText, Scroll scroll = Scroll::IntoView);
    const checked_uint& GetCurrentItem() const { return m_current; }
    /// Leaves the selected marks as they are.
    void ClearCurrent();
    bool IsItemSelected(uint32_t uIndex) const;
    /// Both append the current item, if there is one.
    void GetSelectedItems(std::vector<ListBoxItem*>& items) const;
    void GetSelectedIndices(std::vector<uint32_t>& indices) const;
    /// Without an index, both take the current item.
    void ScrollToItem(const checked_uint& index = {});
    void EditItem(const checked_uint& index = {});
    /// Presses and releases the mouse at the item's centre.
    virtual void ClickItem(uint32_t uIndex);

    // Options

    /// The characters that the inline editor refuses.
    void SetEditCharacterList(const std::string& characters) { m_editCharacters = characters; }
    void SetScrollBarPolicy(ScrollPolicy policy);
    ScrollPolicy GetScrollBarPolicy() const { return m_pScrollView->GetVScrollPolicy(); }
    bool IsScrollBarShown() const;
    /// Takes effect when the current item is next set.
    void SetDimAfterCurrent(bool bDim);
    /// Makes the wheel with Control and Shift emit sigItemWheelAdjusted instead of scrolling.
    void SetWheelAdjust(bool bAdjust);

    void Paint(DrawContext& dc) override = 0;
    void OnGeometryChanged() override { m_pScrollView->SetGeometry(GetBounds()); }
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    template <class Setter, class Value>
    void ChangeItem(uint32_t uIndex, Setter set, const Value& value);
    ListBoxItem* GetItemOrCurrent(const checked_uint& index) const;
    checked_value<int> GetStepForKey(uint32_t uKey) const;

    checked_uint m_current;
    ListBoxItemOptions m_itemOptions;
    ScrollView* m_pScrollView; ///< Its panes are the items.
    std::string m_editCharacters;
    bool m_bDimAfterCurrent = false;
    bool m_bWheelAdjust = false;
};

} // namespace UI
