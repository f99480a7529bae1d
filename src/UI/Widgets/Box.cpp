/*
 * Paints a rectangle over its whole bounds in the window's colour, which comes from the options or
 * from a palette entry that is looked up again when the palette changes.
 */
#include "UI/Widgets/Box.h"

#include "UI/Widgets/FollowPaletteColor.h"

namespace UI
{
namespace
{

constexpr Size kDefaultSize{100, 100};

} // namespace

Box::Box(Frame* pFrame, Window* pParent, const String& strName, const BoxOptions& options)
    : Window(pFrame, pParent, strName),
      m_bFilled(options.m_style == FillMode::Filled),
      m_paletteColor(options.m_paletteColor)
{
    SetDesignRole(options.m_role);
    // Set before the palette is followed, so a colour found there replaces this one.
    if (options.m_color.IsValid())
        SetColor(options.m_color.Value());
    Box::OnPaletteChanged();
    SetEnabled(false);
    SetGeometry(options.m_rect.ValueOr(Rect::FromSize(kDefaultSize)));
}

void Box::Paint(DrawContext& dc)
{
    dc.FillRect(GetBounds(), m_bFilled ? FillMode::Filled : FillMode::Outline, GetColor(), GetPaintAlpha());
}

void Box::OnPaletteChanged()
{
    FollowPaletteColor(*this, m_paletteColor);
}

} // namespace UI
