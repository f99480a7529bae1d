/*
 * Draws a pair of brackets whose place and opacity come from a hidden child window. The animations
 * change that child, its handlers invalidate the set, and Paint reads the values back. The caption
 * belongs to the set's parent, so visibility, position and colour are passed on to it by hand. It
 * is held weakly, because it can be deleted before the set.
 */
#include "UI/Widgets/Dialog/BracketSet.h"

#include "UI/Core/AnimationHandler.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Widgets/Text.h"

namespace UI
{

namespace
{
constexpr Size kDefaultSize{100, 100};
constexpr uint32_t kDefaultColor = 0xFF808080;
constexpr uint32_t kCaptionFont = 1;
constexpr int kBarWidth = 6;
constexpr int kArmLength = 14;
} // namespace

BracketSetWindow::BracketSetWindow(BracketSet* pBracketSet)
    : Window(pBracketSet->GetFrame(), pBracketSet, "Bracket Window")
{
    // It stays hidden because it only holds values; the set does the drawing.
    Hide();
}

BracketSet::BracketSet(Frame* pFrame, Window* pParent, const String& strName, const String& strCaption)
    : Window(pFrame, pParent, strName),
      m_pBracketWindow(new BracketSetWindow(this)),
      m_pCaption(new Text(pFrame, pParent, "Caption Text", strCaption,
                          {.m_font = kCaptionFont, .m_role = DesignRole::Internal}))
{
    SetDesignRole(DesignRole::Compound);
    // Colour and geometry are set once both children exist, since their change handlers reach for
    // them.
    SetColor(kDefaultColor);
    SetGeometry(Rect::FromSize(kDefaultSize));
}

String BracketSet::GetCaption() const
{
    return m_pCaption ? m_pCaption->GetText() : String();
}

void BracketSet::SetCaption(const String& strCaption)
{
    if (m_pCaption)
        m_pCaption->SetText(strCaption);
    // A new text can change the caption's size, so it is centred again.
    OnGeometryChanged();
}

void BracketSet::SetCaptionFont(uint32_t uFont)
{
    if (m_pCaption)
        m_pCaption->SetFont(uFont);
}

void BracketSet::AnimateBracketIn(const AnimationOptions& timing)
{
    // The start is a column one pixel wide: a set 100 wide opens from x = 50 to its full bounds.
    GetFrame()->GetAnimationHandler().AnimateAlphaAndGeometry(m_pBracketWindow, kTransparent, kOpaque,
                                                              GetCentreColumn(), GetBounds(), timing);
}

void BracketSet::AnimateBracketOut(const AnimationOptions& timing)
{
    GetFrame()->GetAnimationHandler().AnimateAlphaAndGeometry(m_pBracketWindow, kOpaque, kTransparent, GetBounds(),
                                                              GetCentreColumn(), timing);
}

void BracketSet::AnimateCaptionIn(const AnimationOptions& timing)
{
    if (m_pCaption)
        GetFrame()->GetAnimationHandler().AnimateAlpha(m_pCaption.Get(), kTransparent, kOpaque, timing);
}

void BracketSet::AnimateCaptionOut(const AnimationOptions& timing)
{
    if (m_pCaption)
        GetFrame()->GetAnimationHandler().AnimateAlpha(m_pCaption.Get(), kOpaque, kTransparent, timing);
}

void BracketSet::Paint(DrawContext& dc)
{
    const Rect area = m_pBracketWindow->GetGeometry();
    // m_right is the last column inside. For an area of columns 0 to 99 the bars start at 0 and
    // 94, and the arms cover 6 to 19 and 80 to 93.
    const int rightBar = area.m_right + 1 - kBarWidth;
    const auto fill = [&](const Rect& rect) {
        dc.FillRect(rect, FillMode::Filled, GetColor(), m_pBracketWindow->GetPaintAlpha());
    };

    for (const int x : {area.m_left, rightBar})
        fill(Rect::FromXYWH(x, area.m_top, kBarWidth, area.Height()));
    for (const int x : {area.m_left + kBarWidth, rightBar - kArmLength})
    {
        fill(Rect::FromXYWH(x, area.m_top, kArmLength, 1));
        fill(Rect::FromXYWH(x, area.m_bottom, kArmLength, 1));
    }
    Window::Paint(dc);
}

void BracketSet::OnShow()
{
    if (m_pCaption)
        m_pCaption->Show();
}

void BracketSet::OnHide()
{
    if (m_pCaption)
        m_pCaption->Hide();
}

void BracketSet::OnGeometryChanged()
{
    m_pBracketWindow->SetGeometry(GetBounds());
    if (!m_pCaption)
        return;
    const auto [width, height] = m_pCaption->GetSize();
    // These are the parent's coordinates, hence GetX and GetY. A set at x = 20, 100 wide, puts a
    // caption of 40 by 12 at x = 50, with 6 of its rows above the top edge.
    m_pCaption->SetGeometry(GetX() + GetWidth() / 2 - width / 2, GetY() - height / 2, width, height);
}

void BracketSet::OnColorChanged(uint32_t uColor)
{
    if (m_pCaption)
        m_pCaption->SetColor(uColor);
}

} // namespace UI
