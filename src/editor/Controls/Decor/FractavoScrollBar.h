#pragma once

#include "UI/Widgets/Scrolling/ScrollBar.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// The look of every scroll bar of the product. It is as thick as its arrows.
class FractavoScrollBar : public ScrollBar
{
    OBJECT(UI::FractavoScrollBar, ScrollBar);

public:
    enum class Style
    {
        Gray,
        Blue
    };

    FractavoScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation,
                      Style style = Style::Gray);

    Rect GetDecreaseArrowRect() const override { return Section(0, LengthOf(m_pFirstArrow)); }
    Rect GetIncreaseArrowRect() const override
    {
        return Section(GetLength() - LengthOf(m_pSecondArrow), LengthOf(m_pSecondArrow));
    }
    Rect GetTrackRect() const override;
    int GetMinimumThumbLength() const override { return LengthOf(m_pThumbStart) + LengthOf(m_pThumbEnd); }

    void Paint(DrawContext& dc) override;

private:
    // Lengths and places are measured along the bar, whichever way it runs.
    int Along(const Size& size) const { return IsHorizontal() ? size.m_xWidth : size.m_yHeight; }
    int GetLength() const { return Along(GetSize()); }
    int LengthOf(const Image& pImage) const { return std::max(Along(DIBits::SizeOf(pImage)), 0); }
    Rect Section(int start, int length) const;
    /// Draws the image at every pixel from `start` up to `end`.
    void Draw(DrawContext& dc, const Image& pImage, int start, int end) const;

    Image m_pFirstArrow;
    Image m_pSecondArrow;
    Image m_pTrackFill;
    Image m_pThumbStart;
    Image m_pThumbEnd;
    Image m_pThumbFill;
};

} // namespace UI
