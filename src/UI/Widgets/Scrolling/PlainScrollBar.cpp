#include "UI/Widgets/Scrolling/PlainScrollBar.h"

#include "UI/Graphics/DrawContext.h"

namespace UI
{

namespace
{
constexpr uint32_t kArrowColor = 0xFF606060;
constexpr uint32_t kTrackColor = 0xFF303030;
constexpr uint32_t kThumbColor = 0xFF909090;
} // namespace

PlainScrollBar::PlainScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation)
    : ScrollBar(pFrame, pParent, strName, orientation)
{
    if (IsHorizontal())
        SetHeight(kThickness);
    else
        SetWidth(kThickness);
}

Rect PlainScrollBar::Section(int start, int length) const
{
    return IsHorizontal() ? Rect::FromXYWH(start, 0, length, GetHeight())
                          : Rect::FromXYWH(0, start, GetWidth(), length);
}

void PlainScrollBar::Paint(DrawContext& dc)
{
    dc.FillRect(GetTrackRect(), FillMode::Filled, kTrackColor, GetPaintAlpha());
    dc.FillRect(Section(kThickness + GetThumbOffset(), GetThumbLength()), FillMode::Filled, kThumbColor,
                GetPaintAlpha());
    for (const Rect& arrow : {GetDecreaseArrowRect(), GetIncreaseArrowRect()})
        dc.FillRect(arrow, FillMode::Filled, kArrowColor, GetPaintAlpha());
}

} // namespace UI
