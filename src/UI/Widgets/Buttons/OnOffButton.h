#pragma once

#include "UI/Widgets/Buttons/PixmapButton.h"
#include "UI/Widgets/Overlays/PulseOverlayTimer.h"

namespace UI
{

/// A two-state image button with a pair of images for each state. Over them it can draw a caption, an overlay for
/// each state and, while it is on, an overlay that pulses.
class OnOffButton : public PixmapButton, private PulseOverlayTimerClient
{
    OBJECT(UI::OnOffButton, PixmapButton);

public:
    struct CaptionColors
    {
        uint32_t onNormal = 0;
        uint32_t onPressed = 0;
        uint32_t offNormal = 0;
        uint32_t offPressed = 0;
    };

    OnOffButton(Frame* pFrame, Window* pParent, const String& strName);
    OnOffButton(Frame* pFrame, Window* pParent, const String& strName, const String& strOnPrefix,
                const String& strOffPrefix, bool bOn);
    OnOffButton(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pOnNormal,
                shared_ptr<DIBits> pOnPressed, shared_ptr<DIBits> pOffNormal, shared_ptr<DIBits> pOffPressed, bool bOn);
    ~OnOffButton() override;

    /// After sigToggled.
    SIGNAL(sigUserToggled);
    SIGNAL(sigToggled);
    SLOT(slotToggleOnOff);
    SLOT(slotClicked) { slotToggleOnOff(); }

    void SetOn(bool bOn);
    bool IsOn() const { return m_bOn; }

    void SetImages(shared_ptr<DIBits> pOnNormal, shared_ptr<DIBits> pOnPressed, shared_ptr<DIBits> pOffNormal,
                   shared_ptr<DIBits> pOffPressed);
    /// `offset` moves the caption from the centre.
    void SetCaption(const String& strCaption, const CaptionColors& colors, const Point& offset = {});
    const String& GetCaption() const { return m_strCaption; }
    void SetCaptionColors(const CaptionColors& colors);
    void SetCaptionFont(const checked_uint& font);
    void SetStateOverlays(shared_ptr<DIBits> pOff, shared_ptr<DIBits> pOn, const Point& offOffset,
                          const Point& onOffset);

    void SetPulse(PulseOverlayTimer* pTimer, shared_ptr<DIBits> pImage, shared_ptr<DIBits> pPressedImage,
                  const Point& offset, const Point& pressedOffset);
    /// Makes the button the timer's client if it is on, and not otherwise.
    void UpdatePulseRegistration();

    void Paint(DrawContext& dc) override;
    void OnPressedChanged() override;

private:
    struct Look
    {
        shared_ptr<DIBits> pNormal;
        shared_ptr<DIBits> pPressed;
        Overlay overlay;
    };

    void SetPulseState(PulseState state, uint8_t level) override;
    void OnPulseTimerDestroyed() override;

    const Look& GetLook() const { return m_bOn ? m_onLook : m_offLook; }
    void ShowLook();
    void PaintCaption(DrawContext& dc) const;
    void PaintPulse(DrawContext& dc) const;

    Look m_onLook;
    Look m_offLook;
    Overlay m_pulse;
    Overlay m_pressedPulse;
    checked_uint m_captionFont;
    String m_strCaption;
    CaptionColors m_captionColors;
    Point m_captionOffset;
    bool m_bOn = false;
    WeakGuard<PulseOverlayTimer> m_pPulseTimer;
};

} // namespace UI
