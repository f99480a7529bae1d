#pragma once

#include "UI/Widgets/Buttons/OnOffButton.h"
#include "editor/Controls/Buttons/LabelImages.h"

namespace UI
{

class Text;

/// A two-state button with a caption or a picture in its middle. It is bound to nothing; its owner listens and sets it.
class FractavoOnOffButton : public OnOffButton
{
    OBJECT(UI::FractavoOnOffButton, OnOffButton);

public:
    /// In the product's standard skin, and off.
    FractavoOnOffButton(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption);
    FractavoOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Image pOn, Image pOnPressed, Image pOff,
                        Image pOffPressed, bool bOn);

    /// Shown from the next paint on.
    void SetLabelBitmaps(Image pLabel, Image pPressedLabel)
    {
        m_labels = {std::move(pLabel), std::move(pPressedLabel)};
    }

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override { CentreCaption(); }

private:
    void CentreCaption();

    Text* m_pCaption;
    LabelImages m_labels;
};

} // namespace UI
