#pragma once

#include "editor/Controls/Selectors/RowPopup.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// The plain list of a combo box's item texts.
class FractavoComboBoxPopup : public RowPopup
{
    OBJECT(UI::FractavoComboBoxPopup, RowPopup);

public:
    FractavoComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox, Skin skin);

    Size GetListSize() const override;
    void Paint(DrawContext& dc) override;

private:
    uint32_t m_uHighlightColor;
};

} // namespace UI
