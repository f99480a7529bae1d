#include "UI/Widgets/Buttons/PushButton.h"

#include "UI/Widgets/Buttons/PixmapButton.h"
#include "UI/Widgets/Text.h"

namespace UI
{

namespace
{
constexpr Size kDefaultSize{100, 20};
constexpr int kLabelGap = 3;
} // namespace

PushButton::PushButton(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption,
                       const String& strLabel)
    : Button(pFrame, pParent, strName, PressMode::Momentary), m_strCaption(strCaption)
{
    if (!strLabel.IsEmpty())
        SetLabelText(strLabel);
    SetGeometry(Rect::FromSize(kDefaultSize));
}

void PushButton::SetText(const String& strCaption)
{
    m_strCaption = strCaption;
    Invalidate();
}

void PushButton::SetTextColor(uint32_t uColor)
{
    m_textColor = uColor;
    Invalidate();
}

void PushButton::SetLabelText(const String& strLabel)
{
    if (m_pLabel)
        m_pLabel->SetText(strLabel);
    else
        m_pLabel = new Text(GetFrame(), GetParent(), String("%1 Label Text").Arg(GetName()), strLabel,
                            {.m_role = DesignRole::Internal});
    OnGeometryChanged();
}

String PushButton::GetLabelText() const
{
    return m_pLabel ? m_pLabel->GetText() : String();
}

uint32_t PushButton::GetLabelWidth() const
{
    return m_pLabel ? static_cast<uint32_t>(m_pLabel->GetWidth()) : 0;
}

Text* PushButton::GetLabel() const
{
    return m_pLabel.Get();
}

void PushButton::SetImagePrefix(const String& strPrefix, bool bPressedImageForBoth)
{
    if (strPrefix.IsEmpty())
    {
        m_pNormalImage = m_pPressedImage = nullptr;
        return;
    }
    m_pPressedImage = PixmapButton::LoadPressedImage(strPrefix);
    m_pNormalImage = bPressedImageForBoth ? m_pPressedImage : PixmapButton::LoadNormalImage(strPrefix);
}

void PushButton::OnShow()
{
    if (m_pLabel)
        m_pLabel->Show();
}

void PushButton::OnHide()
{
    if (m_pLabel)
        m_pLabel->Hide();
}

void PushButton::OnGeometryChanged()
{
    if (!m_pLabel)
        return;
    const auto [width, height] = m_pLabel->GetSize();
    m_pLabel->SetGeometry(GetX() - kLabelGap - width, GetY() + (GetHeight() - height) / 2, width, height);
}

} // namespace UI
