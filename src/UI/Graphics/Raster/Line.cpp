/*
 * Draws lines one step at a time along their longer axis, testing each pixel against the clip and
 * the target. `DrawLine` sends plain lines to `DrawPlain` and the other modes to `DrawShaded`,
 * which works out distances that `Shade` turns into coverage or grey.
 */
#include "UI/Graphics/Raster/Line.h"

#include "UI/Graphics/Raster/Blend.h"
#include "UI/Graphics/Raster/Fill.h"

#include <cmath>

namespace UI::Raster
{
namespace
{

/// Coverage ends a pixel and a half from the line.
constexpr float kFallOff = 2.0f / 3.0f;
// Keeps the division in `DrawShaded` finite when both ends coincide.
constexpr float kShortestLength = 0.001f;

// Zero counts as forward, because the side pixels of a horizontal or vertical line still need a
// step across.
int DirectionOf(int difference)
{
    return difference < 0 ? -1 : 1;
}

// Gives null outside the clip or target. The walk goes on regardless, so clipping never changes a
// line's course.
uint32_t* PixelAt(const LineParams& line, const Point& point)
{
    const bool bInside = line.m_clip.Contains(point) && line.m_target.GetRect().Contains(point);
    return bInside ? &line.m_target.At(point.m_x, point.m_y) : nullptr;
}

void DrawPlain(const LineParams& line)
{
    const Point delta = line.m_to - line.m_from;
    if (delta.m_x == 0 || delta.m_y == 0)
    {
        FillRectSolid(line.m_target, line.m_clip, Rect::FromCorners(line.m_from, line.m_to), line.m_color,
                      line.m_alpha);
        return;
    }

    const int steps = std::max(std::abs(delta.m_x), std::abs(delta.m_y));
    // One subtraction is enough, as no difference exceeds `steps`. The longer axis moves every
    // time; the shorter one moves when its error fills up.
    const auto advance = [steps](int& position, int& error, int difference) {
        error += std::abs(difference);
        if (error >= steps)
        {
            position += DirectionOf(difference);
            error -= steps;
        }
    };

    Point point = line.m_from;
    // Starting half full centres the steps: (0, 0) to (4, 2) visits (0, 0), (1, 1), (2, 1), (3, 2)
    // and (4, 2).
    Point error{steps / 2, steps / 2};
    for (int step = 0; step <= steps; ++step)
    {
        if (uint32_t* pPixel = PixelAt(line, point))
            *pPixel = Blend(line.m_color, *pPixel, line.m_alpha);
        advance(point.m_x, error.m_x, delta.m_x);
        advance(point.m_y, error.m_y, delta.m_y);
    }
}

// At distance 0.75 the fall-off is 0.5, so alpha 255 loses 63 and blends with 192. Squaring drops
// the distance's sign, and past a pixel and a half the weight is held at 0.
uint32_t ShadeByCoverage(const LineParams& line, uint32_t pixel, float fallOff)
{
    const int lost = static_cast<int>(static_cast<float>(line.m_alpha) * fallOff * fallOff);
    return Blend(line.m_color, pixel, std::max(line.m_alpha - lost, 0));
}

// Overwrites the pixel whatever the line's colour and alpha; distance 0.75 gives grey 63.
uint32_t ShadeByDistance(float fallOff)
{
    const auto t = static_cast<double>(fallOff);
    const int grey = std::min<int>(static_cast<int>(t * kOpaque * t), kOpaque);
    return MakeColor(kOpaque, grey, grey, grey);
}

void Shade(const LineParams& line, const Point& point, float distance)
{
    if (uint32_t* pPixel = PixelAt(line, point))
    {
        const float fallOff = distance * kFallOff;
        *pPixel =
            line.m_mode == LineShading::Distance ? ShadeByDistance(fallOff) : ShadeByCoverage(line, *pPixel, fallOff);
    }
}

// Gupta and Sproull's walk: Bresenham's decision term also tells how far each pixel lies from the true line.
void DrawShaded(const LineParams& line)
{
    const Point delta = line.m_to - line.m_from;
    const bool bMostlyHorizontal = std::abs(delta.m_y) < std::abs(delta.m_x);
    const Point stepInX{DirectionOf(delta.m_x), 0};
    const Point stepInY{0, DirectionOf(delta.m_y)};
    const Point along = bMostlyHorizontal ? stepInX : stepInY;
    const Point across = bMostlyHorizontal ? stepInY : stepInX;
    const int major = std::max(std::abs(delta.m_x), std::abs(delta.m_y));
    const int minor = std::min(std::abs(delta.m_x), std::abs(delta.m_y));

    const auto length = static_cast<float>(std::hypot(major, minor));
    // `deviation` counts in units of half a pixel divided by the line's length; this factor turns
    // it into pixels.
    const float toPixels = 1.0f / (2.0f * std::max(length, kShortestLength));
    // How far one step across moves a pixel away from the line, measured at right angles to it.
    const float sideDistance = static_cast<float>(2 * major) * toPixels;

    Point point = line.m_from;
    int decision = 2 * minor - major;
    int deviation = 0;
    for (int step = 0; step <= major; ++step)
    {
        // Negative once the pixel has passed the line in the `across` direction, which is why the
        // two sides subtract and add it.
        const float distance = static_cast<float>(deviation) * toPixels;
        Shade(line, point, distance);
        Shade(line, point + across, sideDistance - distance);
        Shade(line, point - across, sideDistance + distance);

        if (decision >= 0)
        {
            // Must be read before `decision` changes. For (0, 0) to (4, 2), the first step gives
            // -4 and a distance of about -0.45 at (1, 1).
            deviation = decision - major;
            decision += 2 * (minor - major);
            point = point + across;
        }
        else
        {
            deviation = decision + major;
            decision += 2 * minor;
        }
        point = point + along;
    }
}

} // namespace

void DrawLine(const LineParams& line)
{
    if (line.m_mode == LineShading::Plain)
        DrawPlain(line);
    else
        DrawShaded(line);
}

void DrawLinePlain(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha)
{
    DrawLine({from, to, LineShading::Plain, color, alpha, target, clip});
}

void DrawLineAA(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha)
{
    DrawLine({from, to, LineShading::AntiAliased, color, alpha, target, clip});
}

void DrawLineDistance(PixelView target, const Rect& clip, Point from, Point to, uint32_t color, uint8_t alpha)
{
    DrawLine({from, to, LineShading::Distance, color, alpha, target, clip});
}

} // namespace UI::Raster
