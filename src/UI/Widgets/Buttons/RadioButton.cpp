#include "UI/Widgets/Buttons/RadioButton.h"

#include "UI/Widgets/Text.h"

namespace UI
{

RadioButton::RadioButton(Frame* pFrame, Window* pParent, const String& strName, const String& strLabel)
    : Button(pFrame, pParent, strName, PressMode::Momentary),
      m_pLabel(new Text(pFrame, pParent, String("RadioButton %1 Label Text").Arg(strName), strLabel,
                        {.m_role = DesignRole::Internal}))
{
    SetDesignRole(DesignRole::Compound);
    Connect(this, "2sigClicked()", this, "1slotToggle()");
}

void RadioButton::SetChecked(bool bChecked)
{
    if (std::exchange(m_bSelected, bChecked) == bChecked)
        return;
    Invalidate();
    sigToggled();
}

void RadioButton::UserSelect()
{
    if (m_bSelected)
        return;
    const WeakGuard alive(this);
    SetChecked(true);
    if (alive)
        sigUserToggled();
}

void RadioButton::SetLabelText(const String& strLabel)
{
    if (m_pLabel)
        m_pLabel->SetText(strLabel);
    FitToLabel();
}

String RadioButton::GetLabelText() const
{
    return m_pLabel ? m_pLabel->GetText() : String();
}

Text* RadioButton::GetLabel() const
{
    return m_pLabel.Get();
}

void RadioButton::SetLabelOffset(int offset)
{
    m_labelOffset = offset;
    FitToLabel();
}

void RadioButton::SetLabelGap(uint32_t uGap)
{
    m_uLabelGap = uGap;
    FitToLabel();
}

void RadioButton::FitToLabel()
{
    OnGeometryChanged();
    if (m_pLabel)
        SetSize(GetHeight() + static_cast<int>(m_uLabelGap) + m_pLabel->GetWidth(), GetHeight());
}

void RadioButton::OnShow()
{
    if (m_pLabel)
        m_pLabel->Show();
}

void RadioButton::OnHide()
{
    if (m_pLabel)
        m_pLabel->Hide();
}

void RadioButton::OnEnabledChanged(bool bEnabled)
{
    Button::OnEnabledChanged(bEnabled);
    if (m_pLabel)
        m_pLabel->SetTreeAlpha(GetTreeAlpha());
}

void RadioButton::OnAlphaChanged(uint8_t alpha)
{
    if (m_pLabel)
        m_pLabel->SetAlpha(alpha);
}

void RadioButton::OnGeometryChanged()
{
    if (!m_pLabel)
        return;
    const auto [width, height] = m_pLabel->GetSize();
    m_pLabel->SetGeometry(GetX() + GetHeight() + static_cast<int>(m_uLabelGap),
                          GetY() + GetHeight() / 2 - height / 2 + m_labelOffset + 1, width, height);
}

} // namespace UI
