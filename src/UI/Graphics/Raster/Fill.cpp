/*
 * Fills and outlines rectangles, cropping each area to the clip and the target before touching
 * pixels.
 */
#include "UI/Graphics/Raster/Fill.h"

#include "UI/Graphics/Raster/Blend.h"
#include "Vec/Memory.h"
#include "Vec/Pixels.h"

namespace UI::Raster
{
namespace
{

constexpr uint32_t kWholeWeight = 256;

} // namespace

void FillRectOpaque(PixelView target, const Rect& clip, const Rect& rect, uint32_t color)
{
    const PixelView area = target.Crop(Rect::Intersect(rect, clip));
    for (int y = 0; y < area.m_size.m_yHeight; ++y)
        Vec::Set_32u(area.Row(y).size(), area.Row(y).data(), color);
}

void FillRectSolid(PixelView target, const Rect& clip, const Rect& rect, uint32_t color, uint8_t alpha)
{
    if (alpha == kOpaque)
    {
        FillRectOpaque(target, clip, rect, color);
        return;
    }

    const PixelView area = target.Crop(Rect::Intersect(rect, clip));
    const auto [width, height] = area.m_size;
    // Alpha 0 would keep 256 parts, which does not fit a byte, hence the cap at 255.
    const auto kept = static_cast<uint8_t>(std::min<uint32_t>(kWholeWeight - alpha, kOpaque));
    // A channel of 200 at alpha 128 becomes 25600 / 255, rounded down to 100.
    const auto dim = [alpha](uint32_t channel) { return channel * alpha / kOpaque; };
    const uint32_t added = MakeColor(kOpaque, dim(RedOf(color)), dim(GreenOf(color)), dim(BlueOf(color)));

    // Scaling has to come first, or the added colour would be dimmed a second time.
    Vec::ScaleC_ARGB(kept, area.m_pPixels, area.m_stride, width, height);
    Vec::AddC_ARGB_Sat(added, area.m_pPixels, area.m_stride, width, height);
}

void FrameRect(PixelView target, const Rect& clip, const Rect& rect, uint32_t color, uint8_t alpha)
{
    if (rect.IsEmpty() || alpha == kTransparent)
        return;

    const auto drawEdge = [&](const Rect& edge) {
        TransformPixels(target.Crop(Rect::Intersect(edge, clip)), [=](uint32_t pixel) {
            // Weights 255 and 1 would not reproduce the colour exactly, so full alpha stores it
            // directly.
            return alpha == kOpaque ? color : Mix(color, alpha, pixel, kWholeWeight - alpha);
        });
    };

    // Right and bottom are inclusive. The horizontal edges own the corners: for rows 5 to 8 the
    // sides cover only 6 and 7. The inequality tests keep a rectangle one pixel high or wide from
    // being blended twice.
    const auto [left, right, top, bottom] = rect;
    drawEdge({left, right, top, top});
    if (bottom != top)
        drawEdge({left, right, bottom, bottom});
    drawEdge({left, left, top + 1, bottom - 1});
    if (right != left)
        drawEdge({right, right, top + 1, bottom - 1});
}

} // namespace UI::Raster
