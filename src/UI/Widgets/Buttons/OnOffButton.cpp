#include "UI/Widgets/Buttons/OnOffButton.h"

#include "UI/Core/Canvas.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/Font.h"

namespace UI
{

namespace
{
/// A pulse that has no pressed image never fades further than this.
constexpr int kLowestSinglePulseLevel = 95;
} // namespace

OnOffButton::OnOffButton(Frame* pFrame, Window* pParent, const String& strName) : PixmapButton(pFrame, pParent, strName)
{
    Connect(this, "2sigClicked()", this, "1slotClicked()");
}

OnOffButton::OnOffButton(Frame* pFrame, Window* pParent, const String& strName, const String& strOnPrefix,
                         const String& strOffPrefix, bool bOn)
    : OnOffButton(pFrame, pParent, strName, LoadNormalImage(strOnPrefix), LoadPressedImage(strOnPrefix),
                  LoadNormalImage(strOffPrefix), LoadPressedImage(strOffPrefix), bOn)
{}

OnOffButton::OnOffButton(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pOnNormal,
                         shared_ptr<DIBits> pOnPressed, shared_ptr<DIBits> pOffNormal, shared_ptr<DIBits> pOffPressed,
                         bool bOn)
    : OnOffButton(pFrame, pParent, strName)
{
    m_bOn = bOn;
    SetImages(std::move(pOnNormal), std::move(pOnPressed), std::move(pOffNormal), std::move(pOffPressed));
}

OnOffButton::~OnOffButton()
{
    if (m_pPulseTimer)
        m_pPulseTimer->RemoveClient(this);
}

void OnOffButton::slotToggleOnOff()
{
    const WeakGuard alive(this);
    SetOn(!m_bOn);
    if (alive)
        sigUserToggled();
}

void OnOffButton::SetOn(bool bOn)
{
    if (std::exchange(m_bOn, bOn) == bOn)
        return;
    ShowLook();
    UpdatePulseRegistration();
    sigToggled();
}

void OnOffButton::ShowLook()
{
    PixmapButton::SetImages(GetLook().pNormal, GetLook().pPressed);
}

void OnOffButton::SetImages(shared_ptr<DIBits> pOnNormal, shared_ptr<DIBits> pOnPressed, shared_ptr<DIBits> pOffNormal,
                            shared_ptr<DIBits> pOffPressed)
{
    m_onLook.pNormal = std::move(pOnNormal);
    m_onLook.pPressed = std::move(pOnPressed);
    m_offLook.pNormal = std::move(pOffNormal);
    m_offLook.pPressed = std::move(pOffPressed);
    ShowLook();
}

void OnOffButton::SetCaption(const String& strCaption, const CaptionColors& colors, const Point& offset)
{
    m_strCaption = strCaption;
    m_captionOffset = offset;
    SetCaptionColors(colors);
}

void OnOffButton::SetCaptionColors(const CaptionColors& colors)
{
    m_captionColors = colors;
    Invalidate();
}

void OnOffButton::SetCaptionFont(const checked_uint& font)
{
    m_captionFont = font;
    Invalidate();
}

void OnOffButton::SetStateOverlays(shared_ptr<DIBits> pOff, shared_ptr<DIBits> pOn, const Point& offOffset,
                                   const Point& onOffset)
{
    m_offLook.overlay = {std::move(pOff), offOffset};
    m_onLook.overlay = {std::move(pOn), onOffset};
    Invalidate();
}

void OnOffButton::SetPulse(PulseOverlayTimer* pTimer, shared_ptr<DIBits> pImage, shared_ptr<DIBits> pPressedImage,
                           const Point& offset, const Point& pressedOffset)
{
    if (m_pPulseTimer)
        m_pPulseTimer->RemoveClient(this);
    m_pPulseTimer = pTimer;
    m_pulse = {std::move(pImage), offset};
    m_pressedPulse = {std::move(pPressedImage), pressedOffset};
    UpdatePulseRegistration();
    Invalidate();
}

void OnOffButton::UpdatePulseRegistration()
{
    if (!m_pPulseTimer)
        return;
    if (m_bOn)
        m_pPulseTimer->AddClient(this, false);
    else
        m_pPulseTimer->RemoveClient(this);
}

void OnOffButton::SetPulseState(PulseState, uint8_t)
{
    Invalidate();
}

void OnOffButton::OnPulseTimerDestroyed()
{
    m_pPulseTimer = nullptr;
    Invalidate();
}

void OnOffButton::OnPressedChanged()
{
    if (m_pulse.pImage)
        Invalidate();
}

void OnOffButton::Paint(DrawContext& dc)
{
    PixmapButton::Paint(dc);
    PaintCaption(dc);
    DIBits::DrawAt(GetLook().overlay.pImage, dc, GetLook().overlay.offset, GetPaintAlpha());
    PaintPulse(dc);
}

void OnOffButton::PaintCaption(DrawContext& dc) const
{
    const Font* pFont = GetCanvas()->GetFont(m_captionFont);
    if (m_strCaption.IsEmpty() || !pFont)
        return;

    const uint32_t uNormal = m_bOn ? m_captionColors.onNormal : m_captionColors.offNormal;
    const uint32_t uPressed = m_bOn ? m_captionColors.onPressed : m_captionColors.offPressed;
    const Point centred{(GetWidth() - pFont->GetTextWidth(m_strCaption)) / 2,
                        (GetHeight() - pFont->GetLineHeight()) / 2};
    dc.DrawText(*pFont, centred + m_captionOffset, m_strCaption, IsPressed() ? uPressed : uNormal, GetPaintAlpha());
}

void OnOffButton::PaintPulse(DrawContext& dc) const
{
    if (!m_bOn || !m_pulse.pImage || !m_pPulseTimer || m_pPulseTimer->GetState(this) == PulseState::Idle)
        return;

    const int level = std::max<int>(m_pPulseTimer->GetAlpha(this), m_pressedPulse.pImage ? 0 : kLowestSinglePulseLevel);
    const auto alpha = static_cast<uint8_t>(std::max(0, GetPaintAlpha() + level - kOpaque));
    const Overlay& overlay = IsPressed() ? m_pressedPulse : m_pulse;
    if (alpha != kTransparent)
        DIBits::DrawAt(overlay.pImage ? overlay.pImage : m_pulse.pImage, dc, overlay.offset, alpha);
}

} // namespace UI
