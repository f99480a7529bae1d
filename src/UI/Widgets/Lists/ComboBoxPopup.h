#pragma once

#include "UI/Core/Window.h"

namespace UI
{

namespace Native
{
class HostWindow;
}

class ComboBox;

/// The choosing and closing of a combo box's list. Subclasses paint it, size it and find its items.
class ComboBoxPopup : public Window
{
    OBJECT(UI::ComboBoxPopup, Window);

public:
    ComboBoxPopup(Native::HostWindow* pHostWindow, ComboBox* pComboBox);

    SIGNAL(sigSelectComboBoxItem, uint iItem);
    /// A key has moved the list's own current item; the box's stays until a choice.
    SIGNAL(sigUserSelectedItemChanged);
    SLOT(slotCloseHostWindow) { ClosePopup(); }

    Native::HostWindow* GetHostWindow() const { return m_pHostWindow; }
    ComboBox* GetComboBox() const { return m_pComboBox; }
    bool IsOpen() const { return m_bOpen; }

    /// Chooses the item at `pos`, if there is one, and closes either way.
    void ChooseItemAt(const Point& pos);
    /// Gives the focus back to the box, unless a choice is being announced.
    void ClosePopup();

    virtual Size GetListSize() const = 0;
    /// From the box's top left to the list's.
    virtual Point GetListOffset() const = 0;
    virtual checked_uint GetCurrentItem() const { return {}; }
    virtual void SetCurrentItem(const checked_uint& /*index*/) {}
    virtual Rect GetItemRect(uint32_t uIndex) const = 0;
    virtual void SelectItem(uint32_t uIndex) { sigSelectComboBoxItem(uIndex); }
    virtual checked_uint ItemAt(const Point& pos) const = 0;
    virtual void OnPopupOpened() {}
    virtual void OnPopupClosed() {}

    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    friend class ComboBox;

    void ChooseAndClose(const checked_uint& index);
    bool Close();
    void ReturnFocus();

    Native::HostWindow* m_pHostWindow;
    ComboBox* m_pComboBox;
    bool m_bOpen = false;
};

} // namespace UI
