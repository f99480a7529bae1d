#include "UI/Widgets/Buttons/CheckBox.h"

#include "UI/Native/Keys.h"
#include "UI/Widgets/MultiText.h"

namespace UI
{

namespace
{
constexpr Size kDefaultSize{100, 10};
constexpr int kLabelLineSpacing = -3;
constexpr int kFocusInset = 2;
constexpr uint8_t kHalfPulseLevel = 128;
} // namespace

CheckBox::CheckBox(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel, bool bChecked)
    : Button(pFrame, pParent, strName, PressMode::Momentary),
      m_bChecked(bChecked),
      m_pLabel(new MultiText(pFrame, pParent, String("CheckBox %1 Label Text").Arg(strName), strLabel,
                             {.m_bFitToText = true}))
{
    m_pLabel->SetLineSpacing(kLabelLineSpacing);
    m_pLabel->SetDesignRole(DesignRole::Internal);
    m_pLabel->FitHeightToLines();
    SetGeometry(Rect::FromSize(kDefaultSize));
    m_pLabel->SetEnabled(true);

    Connect(m_pLabel.Get(), "2sigClicked()", this, "1slotLabelClicked()");
    Connect(m_pLabel.Get(), "2sigDoubleClicked()", this, "1slotLabelClicked()");
    Connect(this, "2sigClicked()", this, "1slotUserToggle()");
    Connect(this, "2sigAltClicked()", this, "1slotUserReset()");
}

CheckBox::~CheckBox()
{
    LeavePulseTimer();
}

// The state

void CheckBox::SetChecked(bool bChecked)
{
    if (std::exchange(m_bChecked, bChecked) == bChecked)
        return;
    UpdateLabelColor();
    UpdatePulse();
    Invalidate();
    sigToggled();
}

void CheckBox::UserToggle()
{
    const WeakGuard alive(this);
    SetChecked(!m_bChecked);
    if (alive)
        sigUserToggled();
    if (alive)
        sigUserToggled(bool{m_bChecked});
    if (alive)
        OnUserToggled();
}

void CheckBox::slotLabelClicked()
{
    if (IsAltDown())
        slotUserReset();
    else if (FocusForClick())
        UserToggle();
}

void CheckBox::slotUserReset()
{
    if (m_resetState.ValueOr(m_bChecked) != m_bChecked)
        UserToggle();
}

// Colours and the pulse

void CheckBox::SetCheckedColor(const checked_uint& color)
{
    if (std::exchange(m_checkedColor, color) == color)
        return;
    UpdatePulse();
    ShowPulse();
}

void CheckBox::SetFillWhenChecked(bool bFill, const checked_uint& color)
{
    m_bFillWhenChecked = bFill;
    if (color.IsValid())
        m_fillColor = color;
}

checked_uint CheckBox::GetPulseColor() const
{
    if (!m_checkedColor.IsValid() || !m_inFirstHalfOfPulse.IsValid())
        return {};
    return m_inFirstHalfOfPulse.Value() ? m_checkedColor.Value() : GetColor();
}

void CheckBox::UpdateLabelColor()
{
    const bool bLit = m_bChecked && m_checkedColor.IsValid() && IsEnabled();
    if (m_pLabel)
        m_pLabel->SetColor(bLit ? GetPulseColor().ValueOr(m_checkedColor.Value()) : GetColor());
}

void CheckBox::SetPulseTimer(PulseOverlayTimer* pTimer)
{
    if (pTimer == m_pPulseTimer.Get())
        return;
    LeavePulseTimer();
    m_pPulseTimer = pTimer;
    if (pTimer)
        UpdatePulse();
    else
        ShowPulse();
}

void CheckBox::UpdatePulse()
{
    if (!m_pPulseTimer)
        return;

    if (!m_bChecked || !m_checkedColor.IsValid() || !IsShownUpTo())
    {
        LeavePulseTimer();
    }
    else if (!m_inFirstHalfOfPulse.IsValid())
    {
        m_pPulseTimer->AddClient(this, true);
        m_inFirstHalfOfPulse = m_pPulseTimer->GetAlpha(this) < kHalfPulseLevel;
    }
    ShowPulse();
}

void CheckBox::LeavePulseTimer()
{
    if (m_pPulseTimer)
        m_pPulseTimer->RemoveClient(this);
    m_inFirstHalfOfPulse.Invalidate();
}

void CheckBox::SetPulseState(PulseState state, uint8_t level)
{
    const checked_value<bool> inFirstHalf = level < kHalfPulseLevel;
    if (state != PulseState::Idle && std::exchange(m_inFirstHalfOfPulse, inFirstHalf) != inFirstHalf)
        ShowPulse();
}

void CheckBox::ShowPulse()
{
    UpdateLabelColor();
    OnPulseChanged();
    Invalidate();
}

// The label

MultiText* CheckBox::GetLabel() const
{
    return m_pLabel.Get();
}

void CheckBox::SetLabelText(const String& strLabel)
{
    if (m_pLabel)
        m_pLabel->SetText(strLabel);
    FitToLabel();
}

String CheckBox::GetLabelText() const
{
    return m_pLabel ? m_pLabel->GetText() : String();
}

void CheckBox::SetLabelOffsetX(int offset)
{
    m_labelOffset.m_x = offset;
    FitToLabel();
}

void CheckBox::SetLabelOffsetY(int offset)
{
    m_labelOffset.m_y = offset;
    FitToLabel();
}

void CheckBox::SetLabelGap(uint32_t uGap)
{
    m_uLabelGap = uGap;
    FitToLabel();
}

void CheckBox::SetLabelOverBox(bool bOverBox)
{
    m_bLabelOverBox = bOverBox;
    if (m_pLabel)
        m_pLabel->SetEnabled(IsEnabled() && !bOverBox);
    FitToLabel();
}

void CheckBox::FitToLabel()
{
    if (!m_pLabel)
        return;

    m_pLabel->FitWidthToLines();
    m_pLabel->FitHeightToLines();
    if (!m_bLabelOverBox)
    {
        const int labelRoom = m_pLabel->GetText().IsEmpty() ? 0 : static_cast<int>(m_uLabelGap) + m_pLabel->GetWidth();
        SetSize(GetHeight() + labelRoom, GetHeight());
    }
    OnGeometryChanged();
}

void CheckBox::OnGeometryChanged()
{
    if (!m_pLabel)
        return;
    if (m_bLabelOverBox)
        m_pLabel->FitWidthToLines();

    const Size size = m_pLabel->GetSize();
    const Point inBox{m_bLabelOverBox ? GetWidth() / 2 - (size.m_xWidth + 1) / 2
                                      : GetHeight() + static_cast<int>(m_uLabelGap),
                      GetHeight() / 2 - size.m_yHeight / 2 + 1};
    m_pLabel->SetGeometry(Rect::FromPointAndSize(GetGeometry().TopLeft() + inBox + m_labelOffset, size));
}

Rect CheckBox::GetRect() const
{
    const Rect own = GetAbsoluteRect();
    if (!m_pLabel || m_pLabel->GetLines().size() <= 1)
        return own;
    const Rect label = m_pLabel->GetAbsoluteRect().Inset(kFocusInset);
    return {own.m_left, own.m_right, label.m_top, label.m_bottom};
}

void CheckBox::OnShow()
{
    if (m_pLabel)
        m_pLabel->Show();
}

void CheckBox::OnHide()
{
    if (m_pLabel)
        m_pLabel->Hide();
}

void CheckBox::OnEnabledChanged(bool bEnabled)
{
    if (m_pLabel)
        m_pLabel->SetEnabled(bEnabled && !m_bLabelOverBox);
    UpdateLabelColor();
    Button::OnEnabledChanged(bEnabled);
}

void CheckBox::OnColorChanged(uint32_t)
{
    UpdateLabelColor();
}

void CheckBox::OnAlphaChanged(uint8_t alpha)
{
    if (m_pLabel)
        m_pLabel->SetAlpha(alpha);
}

} // namespace UI
