#include "UI/Widgets/Values/Edit.h"

#include "UI/Native/InlineEditor.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Text.h"

#include <cmath>

namespace UI
{

namespace
{
constexpr Size kDefaultSize{100, 20};
constexpr int kTextMargin = 3;
constexpr Point kEditorNudge{-2, -1};
constexpr uint8_t kDisabledAlpha = 120;
} // namespace

Edit::Edit(Frame* pFrame, Window* pParent, const String& strName, const String& strText)
    : Window(pFrame, pParent, strName),
      m_pLabel(new Text(pFrame, this, "Edit Text", strText, {.m_role = DesignRole::Internal})),
      m_strText(strText)
{
    SetCursor(Cursor(Cursor::CursorType::IBeam));
    SetGeometry(Rect::FromSize(kDefaultSize));
}

void Edit::SetText(const String& strText)
{
    String strShown = strText;
    ParseValue(strShown, m_value);
    if (strShown == m_strText)
        return;
    ShowText(strShown);
    SetToolTipText(strShown);
    sigAccessibilityValueChanged();
}

void Edit::SetValue(float fValue)
{
    m_value = fValue;
    ShowText(FormatValue());
}

void Edit::SetAlignment(Alignment alignment)
{
    m_alignment = alignment;
    OnGeometryChanged();
}

void Edit::ShowText(const String& strText)
{
    m_strText = strText;
    m_pLabel->SetText(strText);
    OnGeometryChanged();
}

String Edit::Format(const checked_float& value) const
{
    return value.IsValid() ? String::Number(value.Value(), static_cast<int>(m_uDecimals)) : String();
}

float Edit::Clamp(float fValue) const
{
    return std::clamp(fValue, m_range.m_min, m_range.m_max);
}

void Edit::ParseValue(String& strText, checked_float& value) const
{
    value.Invalidate();
    if (strText.IsEmpty() || m_range.m_max < m_range.m_min)
        return;

    // ToFloat reads "0x1F" and "nan" too, neither of which is a decimal number.
    bool bOk = false;
    const float fNumber = strText.ToFloat(&bOk);
    if (bOk && !std::isnan(fNumber) && !strText.Find('x', 0, String::Case::Insensitive).IsValid())
        value = Clamp(fNumber);

    if (!value.IsValid() && m_bHexadecimalInput)
        ParseHexadecimal(strText, value);
    else
        strText = Format(value);
}

void Edit::ParseHexadecimal(String& strText, checked_float& value) const
{
    const String strLower = strText.ToLower();
    const String strPrefix = strLower.StartsWith("0x") ? "0x" : "$";
    if (!strLower.StartsWith(strPrefix))
        return;

    bool bOk = false;
    const unsigned uNumber = strLower.Replace(strPrefix, "").ToUInt(&bOk, String::kHexadecimal);
    if (bOk)
        value = Clamp(static_cast<float>(uNumber));
    strText = bOk ? String("0x%1").Arg(uNumber, String::kHexadecimal) : String();
}

void Edit::EditInline()
{
    if (!m_bEditable || std::exchange(m_bEditing, true))
        return;

    const WeakGuard alive(this);
    const Point centre = GetAbsolutePosition() + Point{GetWidth() / 2, GetHeight() / 2} + kEditorNudge;
    String strText = m_strText;
    const bool bAccepted = Native::RunInlineEditor(GetFrame(), strText, {.centre = centre, .width = GetWidth()});
    if (!alive)
        return;
    m_bEditing = false;
    if (!bAccepted)
        return;

    ParseValue(strText, m_value);
    ShowText(strText);
    SetToolTipText(strText);
    sigDialogEdited();
}

void Edit::OnEnabledChanged(bool bEnabled)
{
    if (m_bDimWhenDisabled)
        SetTreeAlpha(bEnabled ? kOpaque : kDisabledAlpha);
}

void Edit::OnGeometryChanged()
{
    const auto [width, height] = m_pLabel->GetSize();
    const int room = GetWidth() - m_pLabel->GetTextWidth(m_pLabel->GetText());
    int x = kTextMargin;
    if (m_alignment == Alignment::Centre)
        x = room / 2;
    else if (m_alignment == Alignment::Right)
        x = room - kTextMargin;
    m_pLabel->SetGeometry(x, GetHeight() / 2 - height / 2, width, height);
}

void Edit::OnColorChanged(uint32_t uColor)
{
    m_pLabel->SetColor(uColor);
}

void Edit::OnAlphaChanged(uint8_t alpha)
{
    m_pLabel->SetAlpha(alpha);
}

bool Edit::OnMouseDown(const Point&, uint32_t)
{
    if (IsAltDown() && m_bAltClickSignals)
    {
        sigAltClicked();
    }
    else if (IsAltDown() && m_defaultValue.IsValid())
    {
        SetValue(m_defaultValue.Value());
        sigDialogEdited();
    }
    else
    {
        const WeakGuard alive(this);
        SetFocus();
        if (alive)
            EditInline();
    }
    return true;
}

bool Edit::OnKeyDown(uint32_t uKey, uint32_t, bool)
{
    if (uKey != Key::kF2 && uKey != Key::kKeypadEnter)
        return false;
    EditInline();
    return true;
}

} // namespace UI
