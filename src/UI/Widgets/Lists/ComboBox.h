#pragma once

#include "UI/Core/Window.h"

namespace UI
{

namespace Native
{
class HostWindow;
}

class ComboBoxPopup;
class ScrollBar;
class ScrollView;
class Text;

/// The behaviour of a drop-down selector. Its list opens in a host window of its own, inside a scroll view; the user
/// chooses by a click there, by press, drag and release, or by keys. Subclasses paint the box and supply the list.
class ComboBox : public Window
{
    OBJECT(UI::ComboBox, Window);

public:
    /// A label text makes a sibling to the left. The last three arguments go to the popup's scroll view.
    ComboBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel = String(),
             ScrollBar* pHorizontalBar = nullptr, ScrollBar* pVerticalBar = nullptr,
             const checked_uint& frameColor = {});
    ~ComboBox() override;

    /// Every choice of the user emits these three in this order, even if the item stays the same.
    SIGNAL(sigUserSelectedItemChanged);
    SIGNAL(sigUserItemSelected, uint iItem);
    SIGNAL(sigUserFloatValueChanged);
    SIGNAL(sigRenamed, const String& strName);
    SIGNAL(sigAltClicked);
    SLOT(slotUserReset);
    SLOT(slotSelectItem, uint iItem) { UserSelectItem(iItem); }

    // Items. An index out of range is ignored.

    void AddItem(const String& strText, const checked_float& value = {});
    void InsertItem(uint32_t uIndex, const String& strText, const checked_float& value = {});
    void SetItem(uint32_t uIndex, const String& strText, const checked_float& value = {});
    void RemoveItem(uint32_t uIndex);
    void SetItems(const std::vector<String>& texts);
    /// Clears the placeholder too.
    void ClearItems();
    uint32_t GetItemCount() const { return static_cast<uint32_t>(m_items.size()); }
    String GetItemText(uint32_t uIndex) const;

    // The current item

    /// Emits nothing.
    virtual void SetSelectedItem(const checked_uint& index);
    const checked_uint& GetSelectedItem() const { return m_currentItem; }
    void UserSelectItem(uint32_t uIndex);
    /// As the user's choice of the first item that contains the text, in either case.
    bool SelectItemByText(const String& strText);
    /// What an Alt click restores.
    void SetResetItem(const checked_uint& index) { m_resetItem = index; }
    bool IsUserChangeRunning() const { return m_bUserChangeRunning; }
    /// Where an arrow key leads from `from`, wrapping round; none if that is nowhere new.
    checked_uint GetItemAfterKey(uint32_t uKey, const checked_uint& from) const;

    /// The placeholder if no item is current.
    String GetCurrentText() const;
    void SetPlaceholderText(const String& strText);
    /// The current item's value, or else the current text as a number.
    checked_float GetFloatValue() const;
    /// Both select the first item with that number; if there is none, the number becomes the placeholder.
    void SetFloatValue(float fValue);
    void SetValueText(const String& strText);
    void SetValuePrecision(uint32_t uDecimals) { m_uValuePrecision = uDecimals; }
    /// For subclasses to heed when they paint.
    void SetBlankWhenDisabled(bool bBlank);
    bool IsBlankWhenDisabled() const { return m_bBlankWhenDisabled; }

    // The label

    void SetLabelText(const String& strLabel);
    String GetLabelText() const;
    uint32_t GetLabelWidth() const;
    void SetLabelSpacing(uint32_t uSpacing);
    Text* GetLabel() const;

    // The popup

    /// Takes a list that was made for this box and its popup host window, in place of any other.
    void SetPopup(ComboBoxPopup* pPopup);
    ComboBoxPopup* GetPopup() const;
    /// Does nothing without items or a list. If `bByMouse`, the box follows the press that began at `pos`.
    void ShowPopup(const Point& pos, bool bByMouse);
    /// As by the keyboard.
    void OpenPopup();
    bool IsPopupOpen() const;
    /// Neither flips the popup above the box nor fits it to the screens.
    void SetPopupPlacedAsAsked(bool bAsAsked) { m_bPopupPlacedAsAsked = bAsAsked; }
    /// None while the bar is hidden.
    checked_uint GetPopupScrollBarWidth() const;
    Native::HostWindow* GetPopupHostWindow() const { return m_pPopupHostWindow.get(); }
    ScrollView* GetPopupScrollView() const { return m_pPopupScrollView; }
    /// From the box's coordinates to the list's, and whether such a point is over the popup's host window.
    Point MapToPopup(const Point& pos) const;
    bool IsOverPopup(const Point& pos) const;

    // Inline editing

    /// Makes a press inside GetEditRect edit the text instead of opening the popup.
    void SetInlineEditable(bool bEditable);
    /// Starts from the current item's text unless another is given. The box may be gone afterwards.
    bool EditText(String& strResult, const checked_value<String>& initial = {});

    /// The value that the box stands for, for assistive applications.
    virtual String GetValueText() const { return {}; }
    /// For a look that has small step buttons.
    virtual void SetMiniButtons(bool /*bShown*/, bool /*bInverted*/) {}
    virtual int GetPreferredWidth() const { return 0; }
    virtual int GetPreferredHeight() const { return 0; }
    virtual int GetMaxPopupHeight() const { return kMaxPopupHeight; }
    virtual Rect GetEditRect() const { return kEmptyRect; }

    void OnShow() override;
    void OnHide() override;
    void OnGeometryChanged() override;
    void OnTimer(uint32_t uTimerId) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    struct Item
    {
        String strText;
        checked_float value;
    };

    static constexpr int kMaxPopupHeight = 150;
    static constexpr uint32_t kDefaultLabelSpacing = 3;

    bool IsInlineEditable() const { return m_editCursorTimer.IsValid(); }
    void SelectOrShowAsPlaceholder(const checked_uint& index, const String& strText);
    checked_uint FindValue(float fValue) const;
    void EditCurrentText();
    Point MapToScreen(const Point& pos) const;
    Rect PlacePopup(const Size& size) const;
    void ShowPopupHostWindow(const Rect& rect);
    void ClosePopupWithOwnWindow();

    std::vector<Item> m_items;
    checked_uint m_currentItem;
    checked_uint m_resetItem;
    String m_strPlaceholder;
    WeakGuard<Text> m_pLabel;
    bool m_bBlankWhenDisabled = true;
    scoped_ptr<Native::HostWindow> m_pPopupHostWindow;
    WeakGuard<ComboBoxPopup> m_pPopup;
    ScrollView* m_pPopupScrollView;
    bool m_bPopupPlacedAsAsked = false;
    uint32_t m_uValuePrecision = 1;
    checked_value<Point> m_pressPoint; ///< Of the press that opened the popup, while it lasts.
    bool m_bDragChoiceArmed = false;
    uint32_t m_uLabelSpacing = kDefaultLabelSpacing;
    bool m_bUserChangeRunning = false;
    checked_uint m_editCursorTimer;
};

} // namespace UI
