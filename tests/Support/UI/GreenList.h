/*
 * Gives a combo box a popup list whose geometry can be worked out by hand. With 3 items it is 100
 * wide and 30 high, and row 2 starts at y 20.
 */
#pragma once

#include "UI/Graphics/DrawContext.h"
#include "UI/Widgets/Lists/ComboBox.h"
#include "UI/Widgets/Lists/ComboBoxPopup.h"

namespace Testing
{

/// A combo box's list of green rows of 10 pixels, right below the box.
class GreenList : public UI::ComboBoxPopup
{
public:
    static constexpr uint32_t kGreen = 0x00FF00;

    // The box is asked for its popup host window at once, so it must not be null.
    explicit GreenList(UI::ComboBox* pBox) : UI::ComboBoxPopup(pBox->GetPopupHostWindow(), pBox) {}

    UI::Size GetListSize() const override { return {100, 10 * static_cast<int>(GetComboBox()->GetItemCount())}; }
    UI::Point GetListOffset() const override { return {0, 20}; }
    checked_uint GetCurrentItem() const override { return m_current; }
    void SetCurrentItem(const checked_uint& index) override { m_current = index; }
    UI::Rect GetItemRect(uint32_t uIndex) const override
    {
        return UI::Rect::FromXYWH(0, 10 * static_cast<int>(uIndex), 100, 10);
    }
    checked_uint ItemAt(const UI::Point& pos) const override
    {
        // Integer division finds the row: y 25 gives row 2. A position outside the bounds gives an
        // empty index.
        return GetBounds().Contains(pos) ? checked_uint(static_cast<uint>(pos.m_y / 10)) : checked_uint();
    }
    void Paint(UI::DrawContext& dc) override { dc.FillRect(GetBounds(), UI::FillMode::Filled, kGreen, UI::kOpaque); }

private:
    checked_uint m_current;
};

} // namespace Testing
