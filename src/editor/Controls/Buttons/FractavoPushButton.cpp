/*
 * Draws a push button from three stretchable skins and steps a bound parameter when it is clicked.
 * Left and right clicks both end in slotCycle, which moves the value one way or the other and does
 * nothing while there is no valid range. A repeating timer drives UpdateHover, and the flag it
 * keeps picks the idle skin in Paint. Paint lays skin, caption, label picture and children over
 * one another in that order.
 */
#include "editor/Controls/Buttons/FractavoPushButton.h"

#include "DSP/Element/Element.h"
#include "DSP/Element/ElementMetadata.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"
#include "Util/Object/SignalProxy.h"
#include "editor/Controls/ColourScheme.h"

#include <array>

namespace UI
{

constexpr Size kNaturalSize{65, 20};
constexpr uint32_t kRedCaption = 0xFFFF0000;
constexpr uint8_t kPressedCaptionAlpha = 0x77;
/// With its terminating zero; a longer name is cut.
constexpr uint32_t kParamNameSize = 100;

// The red-caption style shares the gray skin, as only Blue has its own. Blue with "Hover" loads
// UI/png/Button/FractavoPushButton_Blue_Hover.png.
static StretchableBits LoadSkin(FractavoPushButton::Style style, const char* state)
{
    const char* colour = style == FractavoPushButton::Style::Blue ? "Blue" : "Gray";
    return {String("UI/png/Button/FractavoPushButton_%1_%2.png").Arg(colour).Arg(state), 7, 7, 7, 7};
}

FractavoPushButton::FractavoPushButton(Frame* pFrame, Window* pParent, const String& strName, Style style,
                                       const String& strCaption)
    : PushButton(pFrame, pParent, strName, strCaption),
      ElementParamControl(DSP::ElementParamInfo::Type::UInt, nullptr, {}),
      m_normalSkin(LoadSkin(style, "Normal")),
      m_pressedSkin(LoadSkin(style, "Pressed")),
      m_hoverSkin(LoadSkin(style, "Hover"))
{
    Resize(*this, kNaturalSize);
    SetAcceptsRightClicks(true);
    // The click signals carry no argument, so each proxy supplies the direction: true steps
    // forward, false steps back.
    new Util::SignalProxy(this, "2sigClicked()", this, "1slotCycle(bool)", true);
    new Util::SignalProxy(this, "2sigRightClicked()", this, "1slotCycle(bool)", false);
    Connect(this, "2sigAltClicked()", this, "1slotResetDefault()");

    SetFontIndex(ProductFont::Normal);
    SetTextColor(style == Style::GrayWithRedCaption ? kRedCaption : kWhite);

    // No event tells a window that the mouse has left it, so the button looks on every tick.
    pFrame->SetTimer(this, 0, TimerMode::Repeating);
}

void FractavoPushButton::slotCycle(bool bForward)
{
    const auto range = GetParamRange();
    if (!range.IsValid())
        return;

    // Both ends belong to the range. With 0 to 3, a forward step from 3 gives 0 and a backward
    // step from 0 gives 3.
    const auto [fFirst, fLast] = range.Value();
    const float fValue = GetParamValue().Value();
    if (bForward)
        SetParamValue(fValue < fLast ? fValue + 1.0f : fFirst);
    else
        SetParamValue(fValue > fFirst ? fValue - 1.0f : fLast);
}

String FractavoPushButton::GetValueText() const
{
    if (!IsBound() || GetParamIndex().Value() >= GetElement()->GetNumUIntParams())
        return {};
    std::array<char, kParamNameSize> name{};
    GetElement()->GetMetadata()->GetUIntParamName(GetParamIndex().Value(), name.size(), name.data());
    return name.data();
}

void FractavoPushButton::SetFontIndex(uint32_t uIndex)
{
    // Only an exact match is accepted; otherwise the earlier index stays in force.
    if (GetCanvas()->GetFont(uIndex, Canvas::FontMatch::Exact))
        m_fontIndex = uIndex;
}

bool FractavoPushButton::IsUnderIdleMouse() const
{
    // The mouse position is made relative to the frame's origin before the test. While a window
    // holds the capture, the button does not light up.
    const Frame& frame = *GetFrame();
    return IsEnabled() && !IsPressed() && !frame.GetCapture() && frame.HasNativeView() &&
           GetAbsoluteRect().Contains(frame.GetMousePosition() - frame.GetOrigin());
}

void FractavoPushButton::UpdateHover()
{
    // Asking for the mouse is a round trip to the display, which a hidden button is spared.
    const bool bHover = IsShownUpTo() && IsUnderIdleMouse();
    // The exchange stores the new state and yields the old one, so a tick without a change causes
    // no repaint.
    if (std::exchange(m_bHover, bHover) != bHover)
        Invalidate();
}

void FractavoPushButton::Paint(DrawContext& dc)
{
    const StretchableBits& idleSkin = m_bHover ? m_hoverSkin : m_normalSkin;
    DIBits::DrawAt((IsPressed() ? m_pressedSkin : idleSkin).GetBits(), dc, {}, GetPaintAlpha());
    PaintCaption(dc);
    m_labels.Paint(dc, *this);
    Window::Paint(dc); // NOLINT(bugprone-parent-virtual-call): only the children, since the skin replaces the base.
}

void FractavoPushButton::PaintCaption(DrawContext& dc) const
{
    const Font* pFont = GetCanvas()->GetFont(m_fontIndex);
    if (!pFont || GetText().IsEmpty())
        return;

    const Point topLeft{(GetWidth() - pFont->GetTextWidth(GetText())) / 2 + 1,
                        (GetHeight() + 1 - pFont->GetLineHeight()) / 2};
    const uint32_t uColor = GetTextColor().IsValid() ? GetTextColor().Value() : GetColor();
    // Pressing can only lower the opacity: a paint alpha of 0xFF drops to 0x77, but one of 0x50
    // stays.
    dc.DrawText(*pFont, topLeft, GetText(), uColor,
                IsPressed() ? std::min(kPressedCaptionAlpha, GetPaintAlpha()) : GetPaintAlpha());
}

void FractavoPushButton::OnGeometryChanged()
{
    // All three skins follow the size together, because Paint may switch between them without a
    // resize.
    for (StretchableBits* pSkin : {&m_normalSkin, &m_pressedSkin, &m_hoverSkin})
        pSkin->SetSize(GetWidth(), GetHeight());
    Invalidate();
}

} // namespace UI
