#pragma once

#include "UI/Graphics/PixelView.h"

namespace UI::Raster
{

enum class LineShading
{
    Plain,
    AntiAliased, ///< Three pixels wide, with coverage falling off over a pixel and a half.
    Distance     ///< The same pixels in grey: black on the line, white far from it.
};

struct LineParams
{
    Point m_from;
    Point m_to; ///< Drawn too.
    LineShading m_mode = LineShading::Plain;
    uint32_t m_color = 0;
    uint8_t m_alpha = 0;
    PixelView m_target;
    Rect m_clip;
};

void DrawLine(const LineParams& line);

void DrawLinePlain(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha);
void DrawLineAA(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha);
void DrawLineDistance(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha);

} // namespace UI::Raster
