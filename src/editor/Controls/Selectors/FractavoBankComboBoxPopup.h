#pragma once

#include "editor/Controls/Selectors/RowPopup.h"

namespace UI
{

class PresetExplorerView;

/// The bank selector's list: a browser of the preset folder, which is read anew each time it opens.
class FractavoBankComboBoxPopup : public RowPopup
{
    OBJECT(UI::FractavoBankComboBoxPopup, RowPopup);

public:
    /// The box must have a model.
    FractavoBankComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox);

    Size GetListSize() const override { return {kWideListWidth, kHeight}; }
    void OnPopupOpened() override;
    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override;

private:
    static constexpr int kHeight = 400;

    PresetExplorerView* m_pExplorer;
};

} // namespace UI
