#pragma once

#include "UI/Widgets/Lists/ComboBoxPopup.h"

namespace UI
{

class FractavoComboBox;

/// What the lists of the product's combo boxes share: a black plate with one row for each item of the box, of which
/// the one under the mouse is current. Opening it expands the box.
class RowPopup : public ComboBoxPopup
{
    OBJECT(UI::RowPopup, ComboBoxPopup);

public:
    SLOT(slotScrollViewMouseWheeled, const Point& /*pos*/) {}

    /// Chooses and closes, unless there is no item at `pos`.
    bool ChooseItemAtPoint(const Point& pos);

    Point GetListOffset() const override;
    checked_uint GetCurrentItem() const override { return m_currentItem; }
    void SetCurrentItem(const checked_uint& index) override;
    Rect GetItemRect(uint32_t uIndex) const override;
    checked_uint ItemAt(const Point& pos) const override;
    void OnPopupOpened() override;
    void OnPopupClosed() override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;

protected:
    struct Rows
    {
        int height;
        int margin; ///< Above the first, and at both sides.
    };

    static constexpr uint32_t kHighlightColor = 0xFF262626;
    /// Of the lists that are wider than their box's face.
    static constexpr int kWideListWidth = 325;
    static constexpr Rows kWideListRows{.height = 18, .margin = 0};

    RowPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox, const Rows& rows);

    FractavoComboBox& Box() const { return *m_pBox; }
    bool IsCurrent(uint32_t uRow) const { return m_currentItem.IsValid() && m_currentItem.Value() == uRow; }
    bool IsInClip(DrawContext& dc, uint32_t uRow) const;
    void PaintPlate(DrawContext& dc) const;

private:
    FractavoComboBox* m_pBox;
    Rows m_rows;
    checked_uint m_currentItem;
};

} // namespace UI
