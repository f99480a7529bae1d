#pragma once

#include "UI/Widgets/Scrolling/ScrollBar.h"

namespace UI
{

/// A scroll bar of flat grey rectangles, for where no product supplies its own.
class PlainScrollBar : public ScrollBar
{
    OBJECT(UI::PlainScrollBar, ScrollBar);

public:
    /// Also the length of an arrow and of the smallest thumb.
    static constexpr int kThickness = 10;

    PlainScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation);

    Rect GetDecreaseArrowRect() const override { return Section(0, kThickness); }
    Rect GetIncreaseArrowRect() const override { return Section(GetLength() - kThickness, kThickness); }
    Rect GetTrackRect() const override { return Section(kThickness, GetLength() - 2 * kThickness); }
    int GetMinimumThumbLength() const override { return kThickness; }

    void Paint(DrawContext& dc) override;

private:
    int GetLength() const { return IsHorizontal() ? GetWidth() : GetHeight(); }
    Rect Section(int start, int length) const;
};

} // namespace UI
