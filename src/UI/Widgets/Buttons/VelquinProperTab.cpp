/*
 * Draws a tab from two tinted bitmaps plus code-drawn fill and lines, and reports a press through
 * sigClicked without changing its own state. The constructor loads an edge and a fill image for
 * both states; a palette change tints them, and Paint picks one pair by m_bActive. The layout is
 * worked out for an upright tab, and Row mirrors its y values when the tab faces down. State,
 * alpha and palette changes all end in ApplyColors, which keeps the label in step.
 */
#include "UI/Widgets/Buttons/VelquinProperTab.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Text.h"

namespace UI
{

namespace
{

constexpr Size kDefaultSize{100, 17};
constexpr int kTextMargin = 7;
constexpr int kCornerWidth = 3;

shared_ptr<DIBits> LoadImage(const char* pszName, VelquinProperTab::Facing facing)
{
    const shared_ptr<DIBits> pImage = PNG::LoadResourceBitmap(pszName);
    return facing == VelquinProperTab::Facing::Up ? pImage : DIBits::Mirrored(pImage, DIBits::Mirror::Vertical);
}

uint8_t FadedAlphaOf(uint32_t uColor, uint8_t alpha)
{
    // The shortfalls from opaque add up rather than multiply. If kOpaque is 255, a colour alpha of
    // 200 and a window alpha of 155 give 100, and sums below kOpaque are cut to 0 before the
    // narrowing cast.
    return static_cast<uint8_t>(std::max(0, AlphaOf(uColor) + alpha - kOpaque));
}

} // namespace

VelquinProperTab::VelquinProperTab(Frame* pFrame, Window* pParent, const String& strName, const String& strText,
                                   int textIndent, Facing facing)
    : Window(pFrame, pParent, strName),
      m_pLabel(new Text(pFrame, this, "VelquinProperTab Text", strText, {.m_role = DesignRole::Internal})),
      m_activeLook{LoadImage("UI/png/VelquinProperTab_Left_Edge_Active.png", facing),
                   LoadImage("UI/png/VelquinProperTab_Left_Fill_Active.png", facing)},
      m_inactiveLook{LoadImage("UI/png/VelquinProperTab_Left_Edge_Inactive.png", facing),
                     LoadImage("UI/png/VelquinProperTab_Left_Fill_Inactive.png", facing)},
      m_facing(facing)
{
    SetGeometry(Rect::FromSize(kDefaultSize));
    SetFixedHeight(true);
    const auto [width, height] = m_pLabel->GetSize();
    m_pLabel->SetGeometry(textIndent + kTextMargin, (GetHeight() + 1 - height) / 2 + 1, width, height);
    SetDesignRole(DesignRole::Compound);
    OnPaletteChanged();
}

void VelquinProperTab::SetActive(bool bActive)
{
    if (std::exchange(m_bActive, bActive) == bActive)
        return;
    ApplyColors();
    Invalidate();
}

void VelquinProperTab::SetText(const String& strText)
{
    m_pLabel->SetText(strText);
}

String VelquinProperTab::GetText() const
{
    return m_pLabel->GetText();
}

bool VelquinProperTab::PerformPress()
{
    // A receiver of sigClicked may delete the tab, so the release is sent only if it still exists.
    const WeakGuard alive(this);
    const Point centre{GetWidth() / 2, GetHeight() / 2};
    OnMouseDown(centre, 0);
    return alive && OnMouseUp(centre, 0);
}

bool VelquinProperTab::OnMouseDown(const Point&, uint32_t)
{
    sigClicked();
    return true;
}

bool VelquinProperTab::OnKeyDown(uint32_t uKey, uint32_t, bool)
{
    if (uKey != Key::kKeypadEnter)
        return false;
    sigClicked();
    return true;
}

void VelquinProperTab::OnAlphaChanged(uint8_t)
{
    // The label has an alpha of its own that must be recomputed here; the body reads GetPaintAlpha
    // when it paints.
    ApplyColors();
}

void VelquinProperTab::OnPaletteChanged()
{
    Tint(m_activeLook, "TabLineActiveColor", "TabFillActiveColor");
    Tint(m_inactiveLook, "TabLineInactiveColor", "TabFillInactiveColor");
    ApplyColors();
}

void VelquinProperTab::Tint(Look& look, const char* pszLineColor, const char* pszFillColor) const
{
    // The colours are stored as well as applied, because the code-drawn parts must match the
    // tinted bitmaps.
    look.uLineColor = GetPaletteColor(pszLineColor).Value();
    look.uFillColor = GetPaletteColor(pszFillColor).Value();
    if (look.pEdge)
        look.pEdge->SetRGB(look.uLineColor);
    if (look.pFill)
        look.pFill->SetRGB(look.uFillColor);
}

void VelquinProperTab::ApplyColors()
{
    const uint32_t uColor = GetPaletteColor(m_bActive ? "TabTextActiveColor" : "TabTextInactiveColor").Value();
    m_pLabel->SetColor(uColor);
    m_pLabel->SetAlpha(FadedAlphaOf(uColor, GetAlpha()));
}

void VelquinProperTab::Paint(DrawContext& dc)
{
    const Look& look = m_bActive ? m_activeLook : m_inactiveLook;
    PaintBody(dc, look);
    PaintOutline(dc, look);
    Window::Paint(dc);
}

void VelquinProperTab::PaintBody(DrawContext& dc, const Look& look) const
{
    const uint8_t alpha = FadedAlphaOf(look.uFillColor, GetPaintAlpha());
    // The slanted end is as wide as the tab is high: at 100 by 17 the shoulder is column 83.
    const int shoulder = GetWidth() - GetHeight();
    const int base = Row(GetHeight() - 1);

    DIBits::DrawAt(look.pFill, dc, {}, alpha);
    // Facing down, Row(1) is 15 and base is 0, so min and max put the rows back in ascending
    // order.
    dc.FillRect({look.pFill ? look.pFill->GetWidth() : 0, shoulder, std::min(Row(1), base), std::max(Row(1), base)},
                FillMode::Filled, look.uFillColor, alpha);

    // Upside down, the fill reaches under the slanted edge.
    const int gap = m_facing == Facing::Up ? 1 : 0;
    // At 100 by 17 this fills columns 84 to 98. Upright, column 84 starts at row 2, one below the
    // slanted line.
    for (int x = shoulder + 1; x < GetWidth() - 1; ++x)
        dc.DrawLine({x, base}, {x, Row(x - shoulder + gap)}, look.uFillColor, LineMode::Plain, alpha);
}

void VelquinProperTab::PaintOutline(DrawContext& dc, const Look& look) const
{
    const uint8_t alpha = FadedAlphaOf(look.uLineColor, GetPaintAlpha());
    const int shoulder = GetWidth() - GetHeight();

    DIBits::DrawAt(look.pEdge, dc, {}, alpha);
    dc.DrawLine({kCornerWidth, Row(0)}, {shoulder, Row(0)}, look.uLineColor, LineMode::Plain, alpha);
    // At 100 by 17 the slant runs from (99, 16) to (84, 1), one row per column.
    dc.DrawLine({GetWidth() - 1, Row(GetHeight() - 1)}, {shoulder + 1, Row(1)}, look.uLineColor, LineMode::Plain,
                alpha);
}

} // namespace UI
