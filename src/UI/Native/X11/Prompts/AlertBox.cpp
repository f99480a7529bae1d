/*
 * Wraps a message to a pixel width, lays it out beside a round badge and runs it as a dialog with
 * one button per label. The constructor does the wrapping, so Run can size the window from the
 * finished lines. Each button's callback stores its index through Choose and ends the loop, and
 * Run returns the stored index.
 */
#include "UI/Native/X11/Prompts/AlertBox.h"

#include "Util/Text/PlatformString.h"
#include "Util/Text/Unicode.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kPadding = 20;
constexpr int kBadgeSize = 36;
constexpr float kBadgeFontSize = 22.0f;
constexpr int kTextLeft = kPadding + kBadgeSize + Theme::kMargin;
constexpr int kMinTextWidth = 260;
constexpr int kMaxTextWidth = 400;
constexpr int kLinePitch = 18;
/// More would push the buttons off a small screen.
constexpr size_t kMaxLines = 30;

struct Badge
{
    const char* pszSign;
    uint32_t color;
};

Badge BadgeOf(AlertStyle style)
{
    switch (style)
    {
    case AlertStyle::Critical:
        return {"!", Theme::kDanger};
    case AlertStyle::Warning:
        return {"!", Theme::kAccent};
    case AlertStyle::Question:
        return {"?", Theme::kInformation};
    default:
        return {"i", Theme::kInformation};
    }
}

FontDescription BadgeFont()
{
    FontDescription font = Theme::TextFont();
    font.m_size = kBadgeFontSize;
    font.m_bBold = true;
    return font;
}

/// Up to the last blank that fits or, in a long path, up to the last character that does.
size_t MeasureLine(const Font& font, std::string_view text)
{
    // Counts bytes but steps by whole characters, so a cut never splits a UTF-8 sequence. The uEnd
    // > 0 test lets the first character through even when it is too wide; otherwise Wrap might
    // never advance.
    size_t uEnd = 0;
    while (uEnd < text.size() && text[uEnd] != '\n')
    {
        const size_t uNext = Util::Unicode::NextCharacterStart(text, uEnd);
        if (uEnd > 0 && font.GetTextWidth(String(text.substr(0, uNext))) > kMaxTextWidth)
        {
            // The search includes uEnd itself, so a word that ends exactly at the limit stays on
            // this line.
            const size_t uBlank = text.rfind(' ', uEnd);
            return uBlank != std::string_view::npos ? uBlank : uEnd;
        }
        uEnd = uNext;
    }
    return uEnd;
}

std::vector<String> Wrap(const Font& font, std::string_view text)
{
    std::vector<String> lines;
    while (!text.empty() && lines.size() < kMaxLines)
    {
        const size_t uLength = MeasureLine(font, text);
        lines.push_back(String(text.substr(0, uLength)).Replace('\t', ' ').Replace("\r", ""));
        text.remove_prefix(uLength);
        // Drops just the one blank or newline that ended the line. "ab\n\ncd" thus gives "ab", an
        // empty line and "cd".
        if (text.starts_with(' ') || text.starts_with('\n'))
            text.remove_prefix(1);
    }
    // Text is left over only when kMaxLines was reached, so lines is not empty here. The thirtieth
    // line gives way to the ellipsis.
    if (!text.empty())
        lines.back() = "…";
    return lines;
}

} // namespace

// m_uAnswer starts as the escape button, so Escape, the close button and a window that fails to
// open all give that answer without further code.
AlertBox::AlertBox(shared_ptr<Desktop> pDesktop, const Alert& alert)
    : Dialog(std::move(pDesktop), alert.parentView),
      m_alert(alert),
      m_badgeFont(BadgeFont()),
      m_lines(Wrap(GetFont(), Util::ToPlatformText(alert.strMessage))),
      m_uAnswer(alert.uEscapeButton)
{}

size_t AlertBox::Run()
{
    // Added from the left, for Tab.
    std::vector<Button*> buttons(m_alert.buttons.size());
    // PlaceButtons puts index 0 rightmost, so adding from the last index down makes the Tab order
    // run from left to right.
    for (size_t i = buttons.size(); i-- > 0;)
        buttons[i] =
            &Add<Button>(Button::Look{.strLabel = m_alert.buttons[i], .bDefault = i == 0}, [this, i] { Choose(i); });

    int textWidth = kMinTextWidth;
    for (const String& strLine : m_lines)
        textWidth = std::max(textWidth, GetFont().GetTextWidth(strLine));
    const Size size{kTextLeft + textWidth + kPadding, kPadding + std::max(GetTextHeight(), kBadgeSize) + kPadding +
                                                          Theme::kControlHeight + Theme::kMargin};

    PlaceButtons(buttons, size);
    RunDialog(m_alert.strTitle, size);
    return m_uAnswer;
}

void AlertBox::PaintBackdrop(const Painter& painter)
{
    const Badge badge = BadgeOf(m_alert.style);
    const Rect disc = Rect::FromXYWH(kPadding, kPadding, kBadgeSize, kBadgeSize);
    painter.FillRounded(disc, badge.color, kBadgeSize / 2);
    painter.With(m_badgeFont).Text(disc, badge.pszSign, Theme::kPage, Painter::Align::Centre);

    // Text lower than the badge is centred on it: one line of 18 starts at 20 + (36 - 18) / 2 =
    // 29. From two lines on it starts level with the badge at 20.
    const int top = kPadding + std::max(kBadgeSize - GetTextHeight(), 0) / 2;
    Rect line{kTextLeft, GetBounds().m_right, top, top + kLinePitch - 1};
    for (const String& strLine : m_lines)
    {
        painter.Text(line, strLine, Theme::kText);
        line = line.Offset({0, kLinePitch});
    }
}

void AlertBox::Choose(size_t uButton)
{
    m_uAnswer = uButton;
    End();
}

int AlertBox::GetTextHeight() const
{
    return static_cast<int>(m_lines.size()) * kLinePitch;
}

} // namespace UI::Native::X11
