/*
 * Converts between images and plain values that a test can write down and compare. The comparisons
 * of colour ignore alpha.
 */
#include "Support/UI/Pixels.h"

namespace Testing
{

shared_ptr<UI::DIBits> MakeImage(int width, const Pixels& pixels, bool bHasAlpha)
{
    // The height follows from the count: 6 pixels at width 3 make 2 rows. The width must divide
    // the count and not be zero.
    shared_ptr<UI::DIBits> pImage = UI::DIBits::Create({width, static_cast<int>(pixels.size()) / width});
    std::ranges::copy(pixels, pImage->View().m_pPixels);
    pImage->SetHasAlpha(bHasAlpha);
    return pImage;
}

Pixels PixelsOf(UI::ConstPixelView view)
{
    Pixels pixels;
    for (int y = 0; y < view.m_size.m_yHeight; ++y)
        pixels.insert(pixels.end(), view.Row(y).begin(), view.Row(y).end());
    return pixels;
}

Picture PictureOf(UI::ConstPixelView view, uint32_t background)
{
    Picture picture(view.m_size.m_yHeight);
    for (int y = 0; y < view.m_size.m_yHeight; ++y)
        for (const uint32_t pixel : view.Row(y))
            picture[y] += UI::RGBOf(pixel) == UI::RGBOf(background) ? '.' : '#';
    return picture;
}

UI::Rect BoundsOf(UI::ConstPixelView view, uint32_t color)
{
    // Stays as it is if nothing matches. Matches at 1,2 and 4,3 give left 1, right 4, top 2 and
    // bottom 3, as the edges are inclusive.
    UI::Rect bounds;
    for (int y = 0; y < view.m_size.m_yHeight; ++y)
        for (int x = 0; x < view.m_size.m_xWidth; ++x)
            if (UI::RGBOf(view.At(x, y)) == UI::RGBOf(color))
                bounds = UI::Rect::Union(bounds, {x, x, y, y});
    return bounds;
}

} // namespace Testing
