/*
 * Paints a straight line between two opposite corners of its window, in a fixed colour or one
 * taken from the palette.
 */
#include "UI/Widgets/Line.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Widgets/FollowPaletteColor.h"

namespace UI
{
namespace
{

constexpr Size kDefaultSize{100, 100};

} // namespace

Line::Line(Frame* pFrame, Window* pParent, const String& strName, const LineOptions& options)
    : Window(pFrame, pParent, strName), m_paletteColor(options.m_paletteColor)
{
    SetEnabled(false);
    SetDesignRole(options.m_role);
    if (options.m_color.IsValid())
        SetColor(options.m_color.Value());
    // Applied after the fixed colour, so a palette name wins if both are given; without a name it
    // changes nothing.
    Line::OnPaletteChanged();
    SetGeometry(options.m_rect.ValueOr(Rect::FromSize(kDefaultSize)));
}

void Line::Paint(DrawContext& dc)
{
    dc.DrawLine({0, 0}, {GetWidth() - 1, GetHeight() - 1}, GetColor(), LineMode::Plain, GetPaintAlpha());
}

void Line::OnPaletteChanged()
{
    FollowPaletteColor(*this, m_paletteColor);
}

} // namespace UI
