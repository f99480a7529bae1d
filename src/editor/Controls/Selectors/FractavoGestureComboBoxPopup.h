#pragma once

#include "editor/Controls/GestureDots.h"
#include "editor/Controls/Selectors/RowPopup.h"

namespace UI
{

class Font;

/// The key selector's list: the gesture of every note from the highest down, with a rule below each C.
class FractavoGestureComboBoxPopup : public RowPopup
{
    OBJECT(UI::FractavoGestureComboBoxPopup, RowPopup);

public:
    FractavoGestureComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox);

    /// The note of a row; none for a rule, or beyond the list.
    static checked_uint EntryAt(uint32_t uRow);
    /// The row of a note.
    static checked_uint FindItem(uint32_t uNote);

    Size GetListSize() const override;
    void Paint(DrawContext& dc) override;

private:
    void PaintNote(DrawContext& dc, const Font& font, uint32_t uRow, uint32_t uNote) const;
    void PaintRule(DrawContext& dc, uint32_t uRow) const;
    void PaintOctaveLabels(DrawContext& dc, const Font& font) const;

    GestureDots m_dots;
    Image m_pOctaveLabel;
};

} // namespace UI
