/*
 * Joins a module's light button to its enable parameter. A user's toggle goes to the current
 * gesture through SetValue, and a change of gesture comes back through Refresh and ShowValue to
 * the button.
 */
#include "editor/Controls/Buttons/EffectView.h"

#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Buttons/FractavoOnOffButton.h"

namespace UI
{

constexpr Size kNaturalSize{230, 80};
constexpr Point kTitleOffset{-3, 6}; ///< From the light's top right.

EffectView::EffectView(Frame* pFrame, Window* pParent, const String& strName, Skin skin, Model::Fractavo* pModel,
                       const GestureParamAddress& enableSwitch, Image pTitle)
    : Window(pFrame, pParent, strName), FractavoParamControl(pModel, enableSwitch), m_pTitle(std::move(pTitle))
{
    const auto light = [skin](const char* state) {
        return PNG::LoadResourceBitmap(String("UI/png/Module/%1/Light_%2.png").Arg(SkinName(skin)).Arg(state));
    };
    m_pEnableButton = new FractavoOnOffButton(pFrame, this, "Enable Button", light("On_Normal"), light("On_Pressed"),
                                              light("Off_Normal"), light("Off_Pressed"), false);

    Connect(m_pEnableButton, "2sigUserToggled()", this, "1slotEnableToggled()");
    // Uses the gesture manager whether or not the switch is bound, so this view needs a model in
    // any case.
    Connect(&Gestures(), "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Resize(*this, kNaturalSize);
    // Comes after the button is made, since ShowValue uses it; it gives the light its first state.
    FractavoParamControl::Refresh();
}

void EffectView::slotEnableToggled()
{
    SetValue(m_pEnableButton->IsOn() ? 1.0f : 0.0f);
}

void EffectView::ShowValue(float fValue)
{
    m_pEnableButton->SetOn(fValue > 0.0f);
}

void EffectView::SetLightOn(bool bOn)
{
    m_bLightOn = bOn;
    Invalidate();
}

// The title starts 3 left of the button's right edge and 6 down. Its dimming follows m_bLightOn,
// which SetLightOn sets, and not the button's own state.
void EffectView::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pTitle, dc, Point{m_pEnableButton->GetWidth(), 0} + kTitleOffset,
                   m_bLightOn ? GetPaintAlpha() : kDimmedAlpha);
    Window::Paint(dc);
}

} // namespace UI
