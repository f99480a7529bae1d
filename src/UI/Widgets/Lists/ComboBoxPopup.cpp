#include "UI/Widgets/Lists/ComboBoxPopup.h"

#include "UI/Core/Frame.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Lists/ComboBox.h"

namespace UI
{

ComboBoxPopup::ComboBoxPopup(Native::HostWindow* pHostWindow, ComboBox* pComboBox)
    : Window(pHostWindow->GetFrame(), nullptr, String("%1 Popup").Arg(pComboBox->GetName())),
      m_pHostWindow(pHostWindow),
      m_pComboBox(pComboBox)
{}

void ComboBoxPopup::ChooseItemAt(const Point& pos)
{
    ChooseAndClose(ItemAt(pos));
}

void ComboBoxPopup::ChooseAndClose(const checked_uint& index)
{
    const WeakGuard alive(this);
    if (index.IsValid())
        sigSelectComboBoxItem(index.Value());
    if (alive && Close())
        ReturnFocus();
}

void ComboBoxPopup::ClosePopup()
{
    if (Close() && !m_pComboBox->IsUserChangeRunning())
        ReturnFocus();
}

/// False if it was not open.
bool ComboBoxPopup::Close()
{
    if (!std::exchange(m_bOpen, false))
        return false;
    OnPopupClosed();
    m_pHostWindow->PostClose();
    return true;
}

// A frame gives the focus only while its window has the keyboard, so that comes first.
void ComboBoxPopup::ReturnFocus()
{
    const WeakGuard box(m_pComboBox);
    box->GetFrame()->ActivateHostWindow();
    if (box)
        box->GetFrame()->SetFocus(box.Get());
}

// The window lingers until the next pass of the run loop: a second press or a repeated key may still reach it.

bool ComboBoxPopup::OnMouseDown(const Point& pos, uint32_t)
{
    if (m_bOpen)
        ChooseItemAt(pos);
    return true;
}

bool ComboBoxPopup::OnKeyDown(uint32_t uKey, uint32_t, bool)
{
    switch (uKey)
    {
    case Key::kReturn:
    case Key::kKeypadEnter:
        if (m_bOpen)
            ChooseAndClose(GetCurrentItem());
        return true;
    case Key::kEscape:
        ChooseAndClose({});
        return true;
    case Key::kLeft:
    case Key::kUp:
    case Key::kRight:
    case Key::kDown:
        if (const checked_uint next = m_pComboBox->GetItemAfterKey(uKey, GetCurrentItem()); next.IsValid())
        {
            SetCurrentItem(next);
            sigUserSelectedItemChanged();
        }
        return true;
    default:
        return false;
    }
}

} // namespace UI
