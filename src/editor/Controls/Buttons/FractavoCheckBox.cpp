/*
 * Draws a check box from skin pictures and ties its state to a gesture parameter. A user's toggle
 * is written through slotToggled, and Refresh brings the model's value back through ShowValue. A
 * sibling proxy window is kept in step with the box's visibility, enabling and geometry by the
 * event handlers, which test its weak guard before use.
 */
#include "editor/Controls/Buttons/FractavoCheckBox.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/MultiText.h"
#include "UI/Widgets/Overlays/MouseProxyWindow.h"

namespace UI
{

constexpr int kInitialWidth = 80;
constexpr Point kProxyOffset{-2, -2};
constexpr Size kProxyMargin{2, 4};
constexpr Point kLabelImageOffset{-2, 3}; ///< Of its top right, from the box's top left.
constexpr uint8_t kDisabledTreeAlpha = 145;

// Any skin other than Stutter takes the Generator pictures.
static Image BoxImage(Skin skin, const char* state)
{
    return PNG::LoadResourceBitmap(
        String(skin == Skin::Stutter ? "UI/png/CheckBox/CheckBox_%1.png" : "UI/png/CheckBox/Generator_CheckBox_%1.png")
            .Arg(state));
}

FractavoCheckBox::FractavoCheckBox(Frame* pFrame, Window* pParent, const String& strName, Skin skin,
                                   const String& strLabel, Model::Fractavo* pModel, const ParamBinding& binding,
                                   Image pLabelImage)
    : CheckBox(pFrame, pParent, strName, strLabel),
      FractavoParamControl(pModel, binding),
      m_pLabelImage(std::move(pLabelImage)),
      m_pOff(BoxImage(skin, "Off")),
      m_pOffPressed(BoxImage(skin, "Off_Pressed")),
      m_pOn(BoxImage(skin, "On")),
      m_pOnPressed(BoxImage(skin, "On_Pressed")),
      m_pMouseProxy(new MouseProxyWindow(pFrame, pParent, this))
{
    if (MultiText* pLabel = GetLabel())
        pLabel->Hide();

    m_pMouseProxy->m_offset = kProxyOffset;
    m_pMouseProxy->m_sizeMargin = kProxyMargin;
    m_pMouseProxy->LowerBelow();

    // The height comes from the box picture, and Resize then keeps it while setting the starting
    // width.
    SetHeight(DIBits::SizeOf(m_pOff).m_yHeight);
    Resize(*this, {kInitialWidth, GetHeight()});
    Connect(this, "2sigUserToggled()", this, "1slotToggled()");
    // Named with the class because a virtual call from a constructor would not reach a derived
    // class's override.
    FractavoCheckBox::FitToLabel();
    FractavoCheckBox::OnPaletteChanged();
}

void FractavoCheckBox::FitToLabel()
{
    if (!m_pLabelImage)
        CheckBox::FitToLabel();
}

// Measured from one picture for all states, so the box keeps its place when the state changes. One
// pixel stays free on the right: in a window 80 wide, a box 16 wide starts at 63.
Rect FractavoCheckBox::GetBoxRect() const
{
    const Size size = DIBits::SizeOf(m_pOnPressed);
    return Rect::FromPointAndSize({GetWidth() - 1 - size.m_xWidth, 0}, size);
}

// A disabled box shows the pressed, unchecked picture even if it is checked.
const Image& FractavoCheckBox::GetBoxImage() const
{
    if (!IsEnabled())
        return m_pOffPressed;
    if (IsPressed())
        return IsChecked() ? m_pOnPressed : m_pOffPressed;
    return IsChecked() ? m_pOn : m_pOff;
}

void FractavoCheckBox::Paint(DrawContext& dc)
{
    const Point box = GetBoxRect().TopLeft();
    DIBits::DrawAt(GetBoxImage(), dc, box, GetPaintAlpha());
    // The picture is placed by its right edge, 2 left of the box: with the box at 63, a picture 40
    // wide spans 21 to 61.
    DIBits::DrawAt(m_pLabelImage, dc, box + kLabelImageOffset - Point{DIBits::SizeOf(m_pLabelImage).m_xWidth, 0},
                   GetPaintAlpha());
}

void FractavoCheckBox::OnShow()
{
    if (m_pMouseProxy)
        m_pMouseProxy->Show();
    // Without a picture the base handler runs; with one it is skipped, while OnHide runs it in
    // both cases.
    if (!m_pLabelImage)
        CheckBox::OnShow();
}

void FractavoCheckBox::OnHide()
{
    if (m_pMouseProxy)
        m_pMouseProxy->Hide();
    CheckBox::OnHide();
}

void FractavoCheckBox::OnEnabledChanged(bool bEnabled)
{
    if (m_pMouseProxy)
        m_pMouseProxy->SetEnabled(bEnabled);
    CheckBox::OnEnabledChanged(bEnabled);

    // The dimming comes first, as the label then takes over this window's tree alpha.
    DimUnlessEnabled(*this, kDisabledTreeAlpha);
    if (MultiText* pLabel = GetLabel())
        pLabel->SetTreeAlpha(GetTreeAlpha());
}

// The proxy is placed in the parent's coordinates. For a window at (10, 20) of 80 by 16 it lies at
// (8, 18) and measures 82 by 20: 2 more on the left, above and below, and flush on the right. The
// hit rectangle is renewed too, because the box moves with the width.
void FractavoCheckBox::OnGeometryChanged()
{
    if (m_pMouseProxy)
        m_pMouseProxy->SetGeometry(GetX() + kProxyOffset.m_x, GetY() + kProxyOffset.m_y,
                                   GetWidth() + kProxyMargin.m_xWidth, GetHeight() + kProxyMargin.m_yHeight);
    SetHitRect(GetBoxRect());
    CheckBox::OnGeometryChanged();
}

void FractavoCheckBox::OnPaletteChanged()
{
    SetColor(GetPaletteColor("CheckBoxColor").Value());
    SetFillWhenChecked(GetPaletteBool("CheckBoxFillWhenCheckedBool").Value());
    SetLabelOffsetX(GetPaletteInt("CheckBoxLabelXOffsetInt").Value());
    SetLabelOffsetY(GetPaletteInt("CheckBoxLabelYOffsetInt").Value());
}

} // namespace UI
