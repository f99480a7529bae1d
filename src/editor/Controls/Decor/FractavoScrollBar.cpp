/*
 * Draws a scroll bar from six images, with one set of code for both orientations. Positions are
 * computed along the bar, and Section turns them into rectangles. The arrow images fix the bar's
 * thickness and, through GetTrackRect, the room left for the thumb.
 */
#include "editor/Controls/Decor/FractavoScrollBar.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"

namespace UI
{

FractavoScrollBar::FractavoScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation,
                                     Style style)
    : ScrollBar(pFrame, pParent, strName, orientation)
{
    const auto load = [&](const char* horizontal, const char* vertical) {
        return PNG::LoadResourceBitmap(String("UI/png/ScrollBar/%1/FractavoScrollBar_%2.png")
                                           .Arg(style == Style::Blue ? "Blue" : "Gray")
                                           .Arg(IsHorizontal() ? horizontal : vertical));
    };
    m_pFirstArrow = load("ArrowLeft", "ArrowUp");
    m_pSecondArrow = load("ArrowRight", "ArrowDown");
    m_pTrackFill = load("TrackHFill", "TrackVFill");
    m_pThumbStart = load("ThumbLeft", "ThumbTop");
    m_pThumbEnd = load("ThumbRight", "ThumbBottom");
    m_pThumbFill = load("ThumbHFill", "ThumbVFill");

    // Without the arrow image there is no thickness to take over, so the bar keeps the one it has.
    if (!m_pFirstArrow)
        return;
    if (IsHorizontal())
        SetHeight(m_pFirstArrow->GetHeight());
    else
        SetWidth(m_pFirstArrow->GetWidth());
}

// On a vertical bar 12 wide, start 20 and length 5 give a rectangle at (0, 20), 12 wide and 5
// high.
Rect FractavoScrollBar::Section(int start, int length) const
{
    return IsHorizontal() ? Rect::FromXYWH(start, 0, length, GetHeight())
                          : Rect::FromXYWH(0, start, GetWidth(), length);
}

Rect FractavoScrollBar::GetTrackRect() const
{
    // A bar 200 long with arrows of 12 has a track that starts at 12 and is 176 long.
    return Section(LengthOf(m_pFirstArrow), GetLength() - LengthOf(m_pFirstArrow) - LengthOf(m_pSecondArrow));
}

void FractavoScrollBar::Draw(DrawContext& dc, const Image& pImage, int start, int end) const
{
    // Nothing is drawn when `end` is not beyond `start`, as when the caps leave no room for a
    // fill.
    for (int at = start; at < end; ++at)
        DIBits::DrawAt(pImage, dc, Section(at, 1).TopLeft(), GetPaintAlpha());
}

void FractavoScrollBar::Paint(DrawContext& dc)
{
    const auto drawCapped = [&](const Image& pStart, const Image& pFill, const Image& pEnd, int start, int length) {
        // A thumb at 20, 40 long with caps of 5, has its fill from 25 to 54 and its end cap at 55.
        const int fillEnd = start + length - LengthOf(pEnd);
        Draw(dc, pStart, start, start + 1);
        Draw(dc, pFill, start + LengthOf(pStart), fillEnd);
        Draw(dc, pEnd, fillEnd, fillEnd + 1);
    };

    drawCapped(m_pFirstArrow, m_pTrackFill, m_pSecondArrow, 0, GetLength());
    if (HasRange() && GetThumbLength() > 0)
        drawCapped(m_pThumbStart, m_pThumbFill, m_pThumbEnd, LengthOf(m_pFirstArrow) + GetThumbOffset(),
                   GetThumbLength());
}

} // namespace UI
