/*
 * Draws a strip in a lit or an unlit version, with a check box and a label on it. The check box is
 * bound to the model's link parameter and is the one source of the state: Paint asks it through
 * IsLocked each time. Both a click by the user and a call from the owner end in Refresh.
 */
#include "editor/Panels/LockView.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Bitmap.h"
#include "editor/Controls/Buttons/FractavoCheckBox.h"

namespace UI
{
namespace
{

struct Look
{
    const char* backgroundName;
    Skin skin;
    Point checkBoxPosition;
    Point labelOffset;
};

// The rows are indexed by the value of the style, so they must stay in the order of
// LockView::Style. Small and DelayBandpass differ only in their picture.
const Look& LookOf(LockView::Style style)
{
    static constexpr Look kLooks[] = {
        {"LockBackground_Small", Skin::Stutter, {384, 6}, {16, 3}},
        {"LockBackground_Large", Skin::Stutter, {8, 7}, {16, 3}},
        {"Noise_LockBackground", Skin::Generator, {377, 11}, {15, 3}},
        {"LockBackground_DelayBandpass", Skin::Stutter, {384, 6}, {16, 3}},
    };
    return kLooks[static_cast<size_t>(style)];
}

Image LoadBackground(LockView::Style style, const char* pszState)
{
    // Small with "On" gives "UI/png/Lock/LockBackground_Small_On.png".
    return PNG::LoadResourceBitmap(String("UI/png/Lock/%1_%2.png").Arg(LookOf(style).backgroundName).Arg(pszState));
}

} // namespace

LockView::LockView(Frame* pFrame, Window* pParent, const String& strName, Style style, Model::Fractavo* pModel,
                   DSP::Fractavo::ElementType elementType, uint32_t uElement, uint32_t uParam)
    : Window(pFrame, pParent, strName),
      m_style(style),
      m_pLitBackground(LoadBackground(style, "On")),
      m_pUnlitBackground(LoadBackground(style, "Off"))
{
    m_pCheckBox = new FractavoCheckBox(pFrame, this, "Lock CheckBox", LookOf(style).skin, "", pModel,
                                       GestureElement{elementType, uElement}.Bool(uParam));
    m_pCheckBox->SetDesignRole(DesignRole::Internal);
    Connect(m_pCheckBox, "2sigUserToggled()", this, "1slotLockToggled()");

    m_pLabel = new Bitmap(pFrame, this, "Lock Label Bitmap", String("UI/png/Labels/Label_Control_Lock_LR.png"), {},
                          DesignRole::Internal);

    // Comes after the check box and the label are made, because OnGeometryChanged moves both. The
    // lit picture sets the size for either state.
    Resize(*this, DIBits::SizeOf(m_pLitBackground));
    Refresh();
}

void LockView::Refresh()
{
    // The box is updated before the repaint is asked for, as it decides which background is drawn.
    m_pCheckBox->Refresh();
    Invalidate();
}

bool LockView::IsLocked() const
{
    return m_pCheckBox->IsChecked();
}

void LockView::Paint(DrawContext& dc)
{
    // A disabled strip stays unlit even when its sides are linked.
    DIBits::DrawAt(IsLocked() && IsEnabled() ? m_pLitBackground : m_pUnlitBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

void LockView::OnEnabledChanged(bool bEnabled)
{
    m_pCheckBox->SetEnabled(bEnabled);
    // The label is a plain picture, so it is dimmed through its alpha.
    m_pLabel->SetTreeAlpha(bEnabled ? kOpaque : kDimmedAlpha);
    Invalidate();
}

void LockView::OnGeometryChanged()
{
    const Look& look = LookOf(m_style);
    MoveTo(*m_pCheckBox, look.checkBoxPosition);
    // The label hangs on the check box: for Small it lands at 384 + 16 = 400 across and 6 + 3 = 9
    // down.
    MoveTo(*m_pLabel, look.checkBoxPosition + look.labelOffset);
}

} // namespace UI
