/*
 * Hosts a preset explorer inside the popup of a bank box. The explorer takes its preset manager
 * and preferences from the box's model during construction, and is reloaded after the base class
 * has handled the opening.
 */
#include "editor/Controls/Selectors/FractavoBankComboBoxPopup.h"

#include "Model/Fractavo.h"
#include "editor/Controls/Selectors/FractavoComboBox.h"
#include "editor/Presets/PresetExplorerView.h"

namespace UI
{

constexpr int kMargin = 10;

FractavoBankComboBoxPopup::FractavoBankComboBoxPopup(Native::HostWindow* pHostWindow, FractavoComboBox* pBox)
    : RowPopup(pHostWindow, pBox, kWideListRows),
      m_pExplorer(new PresetExplorerView(pBox->GetModel()->GetPresetManager(), GetFrame(), this, "Preset FileExplorer",
                                         pBox->GetModel()->GetPreferences()))
{}

void FractavoBankComboBoxPopup::OnPopupOpened()
{
    RowPopup::OnPopupOpened();
    m_pExplorer->Reload();
}

void FractavoBankComboBoxPopup::Paint(DrawContext& dc)
{
    // The plate goes first, since it fills the whole popup and would cover anything painted
    // earlier.
    PaintPlate(dc);
    Window::Paint(dc);
}

void FractavoBankComboBoxPopup::OnGeometryChanged()
{
    m_pExplorer->SetGeometry(GetBounds().Inset(kMargin));
}

} // namespace UI
