#pragma once

#include "UI/Widgets/Buttons/Button.h"
#include "UI/Widgets/Overlays/PulseOverlayTimer.h"

namespace UI
{

class MultiText;

/// A two-state box with a label beside it. The box is the square at the left; the label is a sibling, and a click on
/// it counts too. Subclasses paint the box.
class CheckBox : public Button, private PulseOverlayTimerClient
{
    OBJECT(UI::CheckBox, Button);

public:
    CheckBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel, bool bChecked = false);
    ~CheckBox() override;

    /// A user's toggle emits sigToggled and then these two.
    SIGNAL(sigUserToggled);
    SIGNAL(sigUserToggled, bool bChecked);
    SIGNAL(sigToggled);
    SLOT(slotUserToggle) { UserToggle(); }
    SLOT(slotLabelClicked);
    SLOT(slotUserReset);

    void SetChecked(bool bChecked);
    bool IsChecked() const { return m_bChecked; }
    void UserToggle();
    /// What an Alt click restores.
    void SetResetState(const checked_value<bool>& state) { m_resetState = state; }

    void SetLabelText(const String& strLabel);
    String GetLabelText() const;
    MultiText* GetLabel() const;
    void SetLabelOffsetX(int offset);
    void SetLabelOffsetY(int offset);
    void SetLabelGap(uint32_t uGap);
    /// Centres the label on the window, which then keeps its size, and lets clicks through it.
    void SetLabelOverBox(bool bOverBox);

    /// The label's colour while the box is checked and enabled. With a pulse timer the label blinks in it.
    void SetCheckedColor(const checked_uint& color);
    const checked_uint& GetCheckedColor() const { return m_checkedColor; }
    void SetPulseTimer(PulseOverlayTimer* pTimer);
    /// The colour of the current half of the blink; none unless the box pulses.
    checked_uint GetPulseColor() const;

    /// Only for subclasses to paint with. Without a colour the previous one stays.
    void SetFillWhenChecked(bool bFill, const checked_uint& color = {});
    bool FillsWhenChecked() const { return m_bFillWhenChecked; }
    const checked_uint& GetFillColor() const { return m_fillColor; }

    virtual void OnUserToggled() {}
    virtual void OnPulseChanged() {}
    /// Sizes the label to its text, and the window to box and label.
    virtual void FitToLabel();

    Rect GetRect() const override;
    void OnShow() override;
    void OnHide() override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    void OnColorChanged(uint32_t uColor) override;
    void OnAlphaChanged(uint8_t alpha) override;

protected:
    void UpdateLabelColor();
    void UpdatePulse();

private:
    static constexpr uint32_t kDefaultLabelGap = 4;

    void SetPulseState(PulseState state, uint8_t level) override;
    void OnPulseTimerDestroyed() override { SetPulseTimer(nullptr); }
    void LeavePulseTimer();
    void ShowPulse();

    bool m_bChecked;
    bool m_bLabelOverBox = false;
    bool m_bFillWhenChecked = false;
    WeakGuard<MultiText> m_pLabel;
    checked_uint m_checkedColor;
    checked_uint m_fillColor;
    WeakGuard<PulseOverlayTimer> m_pPulseTimer;
    checked_value<bool> m_inFirstHalfOfPulse; ///< Valid while the box is the timer's client.
    Point m_labelOffset;
    uint32_t m_uLabelGap = kDefaultLabelGap;
    checked_value<bool> m_resetState;
};

} // namespace UI
