/*
 * Shows one toggle of the note matrix and lays a glow of varying strength over it. Both
 * constructors share SetUp and differ in their images, their hit margins and whether a row is
 * stored. A press records the Command key, and the base class's toggle signal is then passed on
 * with the button's position and that flag.
 */
#include "editor/Controls/Buttons/GridOnOffButton.h"

#include "DSP/Fractavo/Gesture/Parameters.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Binding/FractavoParamControl.h"

namespace UI
{

// The images have margins for their glow, in which neighbours overlap.
constexpr Rect kCellFace{6, 26, 6, 18};
constexpr Rect kKeyFace{6, 16, 6, 26};

GridOnOffButton::GridOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                                 uint32_t uRow, uint32_t uColumn)
    : OnOffButton(pFrame, pParent, strName), m_pModel(pModel), m_row(uRow), m_uPlaceInRow(uColumn)
{
    SetUp("Rhythm", kCellFace);
}

GridOnOffButton::GridOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                                 uint32_t uKey)
    : OnOffButton(pFrame, pParent, strName), m_pModel(pModel), m_uPlaceInRow(uKey)
{
    SetUp("Pitch", kKeyFace);
}

// The family and state make up the file name: "Rhythm" with "On_Pressed" loads
// UI/png/ZevizevList/RhythmMatrixButton_On_Pressed.png.
void GridOnOffButton::SetUp(const char* imageFamily, const Rect& hitRect)
{
    const auto load = [imageFamily](const char* state) {
        return PNG::LoadResourceBitmap(String("UI/png/ZevizevList/%1MatrixButton_%2.png").Arg(imageFamily).Arg(state));
    };
    SetImages(load("On"), load("On_Pressed"), load("Off"), load("Off_Pressed"));
    m_pHighlight = load("Highlight");

    SetHitRect(hitRect);
    SetDesignRole(DesignRole::Internal);
    Connect(this, "2sigUserToggled()", this, "1slotUserToggled()");
}

void GridOnOffButton::slotUserToggled()
{
    // A valid row marks a cell, which reports row and column; a key has none and reports its index
    // through the shorter overload.
    if (m_row.IsValid())
        sigUserToggled(m_row.Value(), m_uPlaceInRow, m_bSolo);
    else
        sigUserToggled(m_uPlaceInRow, m_bSolo);
}

void GridOnOffButton::SetHighlight(bool bHighlighted, float fLevel)
{
    if (bHighlighted == m_bHighlighted && fLevel == m_fHighlightLevel)
        return;

    m_bHighlighted = bHighlighted;
    m_fHighlightLevel = fLevel;
    Invalidate();
}

void GridOnOffButton::Paint(DrawContext& dc)
{
    OnOffButton::Paint(dc);

    // The glow also needs this gesture parameter to be non-zero, whatever SetHighlight last
    // stored.
    constexpr GestureParamAddress kStutterSwitch = GestureElement{}.Bool(DSP::Fractavo::GestureParam::ZevizevActive);
    if (!m_bHighlighted || m_pModel->GetGestureManager()->GetGestureParam(kStutterSwitch) == 0.0f)
        return;

    const float fAlpha = m_fHighlightLevel * kOpaque;
    // The result stays between 1 and kOpaque, so a level of 0 still draws at alpha 1 and a level
    // above 1 cannot overflow the byte.
    const auto alpha = static_cast<uint8_t>(fAlpha >= 1.0f ? std::min<float>(fAlpha, kOpaque) : 1.0f);
    // The glow is aligned with the button's bottom edge, whatever the height of its image.
    DIBits::DrawAt(m_pHighlight, dc, {0, GetHeight() - DIBits::SizeOf(m_pHighlight).m_yHeight}, alpha);
}

bool GridOnOffButton::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    // Stored before the base class handles the press, because slotUserToggled receives no flags
    // and reads the modifier from here.
    m_bSolo = (uFlags & Modifier::kCommand) != 0;
    return OnOffButton::OnMouseDown(pos, uFlags);
}

} // namespace UI
