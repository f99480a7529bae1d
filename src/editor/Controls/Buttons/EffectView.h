#pragma once

#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Skin.h"

namespace UI
{

class FractavoOnOffButton;

/// The head of one module: its on/off light, which follows the current gesture, and its title.
/// The module's other controls are not its children; the owner places them and enables them.
class EffectView : public Window, public FractavoParamControl
{
    OBJECT(UI::EffectView, Window);

public:
    EffectView(Frame* pFrame, Window* pParent, const String& strName, Skin skin, Model::Fractavo* pModel,
               const GestureParamAddress& enableSwitch, Image pTitle = nullptr);

    SLOT(slotEnableToggled);
    SLOT(slotCurrentGestureChanged, uint /*iGesture*/) { Refresh(); }

    /// Off dims the title.
    void SetLightOn(bool bOn);
    FractavoOnOffButton* GetEnableButton() const { return m_pEnableButton; }

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool /*bEnabled*/) override { DimUnlessEnabled(*this); }

private:
    void ShowValue(float fValue) override;

    bool m_bLightOn = true;
    Image m_pTitle;
    FractavoOnOffButton* m_pEnableButton = nullptr;
};

} // namespace UI
