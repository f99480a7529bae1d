#pragma once

#include "UI/Widgets/Buttons/CheckBox.h"
#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Skin.h"

namespace UI
{

class MouseProxyWindow;

/// The skinned check box, for one bool parameter or for none. The box stands at the window's right end, and a picture
/// to its left takes the place of the label, whose text is only read out. The owner refreshes it.
class FractavoCheckBox : public CheckBox, public FractavoParamControl
{
    OBJECT(UI::FractavoCheckBox, CheckBox);

public:
    FractavoCheckBox(Frame* pFrame, Window* pParent, const String& strName, Skin skin, const String& strLabel,
                     Model::Fractavo* pModel = nullptr, const ParamBinding& binding = {}, Image pLabelImage = nullptr);

    /// Never emitted.
    SIGNAL(sigUserBoolParamChanged);
    SIGNAL(sigPostUndoEvent, const String& strDescription);
    SLOT(slotPostUndoEvent) {}
    SLOT(slotToggled) { SetValue(IsChecked() ? 1.0f : 0.0f); }

    /// With a picture, the width is left to the layout.
    void FitToLabel() override;

    void Paint(DrawContext& dc) override;
    void OnShow() override;
    void OnHide() override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    void OnPaletteChanged() override;

private:
    void ShowValue(float fValue) override { SetChecked(fValue > 0.0f); }
    Rect GetBoxRect() const;
    const Image& GetBoxImage() const;

    Image m_pLabelImage;
    Image m_pOff;
    Image m_pOffPressed;
    Image m_pOn;
    Image m_pOnPressed;
    WeakGuard<MouseProxyWindow> m_pMouseProxy; ///< A sibling that makes the small box easier to hit.
};

} // namespace UI
