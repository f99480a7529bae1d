#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Skin.h"

namespace UI
{

class SingleSlider;

/// The framed box of a setting that does not sweep: one slider under a labelled tab. Its owner refreshes the slider.
class SingleSliderGroup : public Window
{
    OBJECT(UI::SingleSliderGroup, Window);

public:
    SingleSliderGroup(Frame* pFrame, Window* pParent, const String& strName, Image pLabel, Model::Fractavo* pModel,
                      const ParamBinding& binding);

    SingleSlider* GetSlider() const { return m_pSlider; }

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;

private:
    Image m_pLabel;
    StretchableBits m_tab;
    StretchableBits m_bottom;
    SingleSlider* m_pSlider;
};

} // namespace UI
