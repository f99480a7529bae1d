#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "UI/Widgets/Buttons/PushButton.h"
#include "editor/Controls/Binding/ElementParamControl.h"
#include "editor/Controls/Buttons/LabelImages.h"

namespace UI
{

/// The product's push button: a stretching skin that lights up under the mouse, with a caption or a picture on it.
/// The editor binds none to a parameter, and listens to sigClicked.
class FractavoPushButton : public PushButton, public ElementParamControl
{
    OBJECT(UI::FractavoPushButton, PushButton);

public:
    enum class Style
    {
        Gray,
        GrayWithRedCaption,
        Blue
    };

    FractavoPushButton(Frame* pFrame, Window* pParent, const String& strName, Style style = Style::Gray,
                       const String& strCaption = "");

    /// Only while bound.
    SIGNAL(sigUserEnumParamChanged);
    SIGNAL(sigPostUndoEvent, const String& strDescription);
    SIGNAL(sigDoubleClicked);
    /// Steps a bound parameter through its values, wrapping round.
    SLOT(slotCycle, bool bForward);
    SLOT(slotResetDefault) { ResetToDefault(); }

    /// Shown from the next paint on.
    void SetLabelBitmaps(Image pLabel, Image pPressedLabel)
    {
        m_labels = {std::move(pLabel), std::move(pPressedLabel)};
    }
    /// Ignored if the canvas has no such font.
    void SetFontIndex(uint32_t uIndex);

    /// The name of the bound parameter, for the accessibility tree; empty while unbound.
    String GetValueText() const override;

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override;
    void OnTimer(uint32_t /*uTimerId*/) override { UpdateHover(); }

private:
    void ShowParamValue(const checked_float& /*value*/) override {}
    void OnParamValueSet(float /*fValue*/) override { sigUserEnumParamChanged(); }
    void ShowValue(float /*fValue*/) override {}

    bool IsUnderIdleMouse() const;
    void UpdateHover();
    void PaintCaption(DrawContext& dc) const;

    bool m_bHover = false;
    StretchableBits m_normalSkin;
    StretchableBits m_pressedSkin;
    StretchableBits m_hoverSkin;
    LabelImages m_labels;
    checked_uint m_fontIndex;
};

} // namespace UI
