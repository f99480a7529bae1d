#include "UI/Native/X11/Controls/Buttons.h"

#include "UI/Native/Keys.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kMinButtonWidth = 80;
constexpr int kLabelPadding = 14;
constexpr int kFocusRingWidth = 2;
constexpr int kBoxSize = 16;

struct Face
{
    uint32_t normal;
    uint32_t hovered;
    uint32_t pressed;
    uint32_t text;
};

constexpr Face kPlainFace{Theme::kOutline, Theme::kRaised, Theme::kPage, Theme::kText};
constexpr Face kDefaultFace{Theme::kAccent, Theme::kBrightAccent, Theme::kDarkAccent, Theme::kPage};
constexpr Face kDisabledFace{Theme::kPanel, Theme::kPanel, Theme::kPanel, Theme::kDisabledText};

void PaintFocusRing(const Painter& painter, const Rect& rect)
{
    painter.FillRounded(rect.Inset(-kFocusRingWidth), Theme::kDimText, Theme::kCornerRadius + kFocusRingWidth);
    painter.FillRounded(rect.Inset(-1), Theme::kPanel, Theme::kCornerRadius + 1);
}

} // namespace

int Button::GetPreferredWidth(const Font& font) const
{
    return std::max(kMinButtonWidth, font.GetTextWidth(m_look.strLabel) + 2 * kLabelPadding);
}

void Button::Paint(const Painter& painter, const State& state)
{
    const Face& face = !IsEnabled() ? kDisabledFace : m_look.bDefault ? kDefaultFace : kPlainFace;
    const uint32_t fill = state.bPressed ? face.pressed : state.bHovered ? face.hovered : face.normal;
    if (state.bFocused)
        PaintFocusRing(painter, GetRect());
    painter.Plate(GetRect(), fill, !IsEnabled() ? Theme::kOutline : m_look.bDefault ? fill : Theme::kEdge);

    Rect label = GetRect();
    if (m_look.symbol)
    {
        Rect square = GetRect();
        square.m_left = square.m_right + 1 - square.Height();
        painter.Draw(*m_look.symbol, square, face.text);
        label = {label.m_left + Theme::kGap, square.m_left, label.m_top, label.m_bottom};
    }
    if (!m_look.strLabel.IsEmpty())
        painter.Text(label, m_look.strLabel, face.text, m_look.symbol ? Painter::Align::Left : Painter::Align::Centre);
}

void Button::OnMouse(const MouseInput& input)
{
    if (input.type == MouseEvent::Up && GetRect().Contains(input.pos))
        m_action();
}

bool Button::OnKeyDown(const KeyInput& input)
{
    if (input.uKey != Key::kSpace)
        return false;
    if (!input.bRepeat)
        m_action();
    return true;
}

bool Button::OnReturn()
{
    m_action();
    return true;
}

CheckBox::CheckBox(const String& strLabel, bool bOn, std::function<void(bool bOn)> onToggled)
    : Button({.strLabel = strLabel},
             [this, onToggled = std::move(onToggled)] {
                 m_bOn = !m_bOn;
                 if (onToggled)
                     onToggled(m_bOn);
             }),
      m_bOn(bOn)
{}

void CheckBox::Paint(const Painter& painter, const State& state)
{
    const Rect& rect = GetRect();
    const Rect box = Rect::FromXYWH(rect.m_left, rect.m_top + (rect.Height() - kBoxSize) / 2, kBoxSize, kBoxSize);
    const uint32_t onColor = IsEnabled() ? Theme::kAccent : Theme::kDisabledText;
    const uint32_t edge = !IsEnabled() ? Theme::kOutline : state.bHovered ? Theme::kDimText : Theme::kEdge;
    if (state.bFocused)
        PaintFocusRing(painter, box);
    painter.Plate(box, m_bOn ? onColor : Theme::kWell, m_bOn ? onColor : edge);
    if (m_bOn)
        painter.Draw(Symbol::Check, box, Theme::kPage);
    painter.Text({box.m_right + 1 + Theme::kGap, rect.m_right, rect.m_top, rect.m_bottom}, GetLabel(),
                 IsEnabled() ? Theme::kText : Theme::kDisabledText);
}

} // namespace UI::Native::X11
