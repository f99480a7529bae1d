/*
 * Builds shared shapes out of Picture's basic calls, with colours from the palette or the caller.
 * The functions keep no state of their own, so a result depends on the arguments and the constants
 * here. Later calls paint over earlier ones, which is why a face is filled before its edge is
 * drawn.
 */
#include "Motifs.h"

namespace Skin
{

void DrawFace(Picture& picture, const Box& box, Colour fill, Colour edge, double radius)
{
    picture.Fill(box, fill, radius);
    picture.Outline(box, edge, radius);
}

void DrawPlate(Picture& picture, const Box& box)
{
    DrawFace(picture, box, kPlate, kOutline, kPlateRadius);
}

void DrawWell(Picture& picture, const Box& box)
{
    picture.Fill(box, kWell, kControlRadius);
}

void DrawShadow(Picture& picture, const Box& box, int reach)
{
    constexpr double kDepth = 2.2;
    // The boxes grow by a pixel a step and overlap, so the shade is densest near the box. With a
    // reach of 4 the opacities are 0.55, 0.41, 0.28 and 0.14.
    for (int spread = 1; spread <= reach; ++spread)
    {
        const double nearness = 1.0 - static_cast<double>(spread - 1) / reach;
        picture.Fill(box.Inset(-spread), kBlack.Faded(kDepth * nearness / reach), kPlateRadius + spread);
    }
}

void DrawLabelMark(Picture& picture, Point topLeft, Colour colour)
{
    picture.Fill({topLeft.x, topLeft.y, 2, kLabelCapHeight}, colour);
}

void DrawChevron(Picture& picture, Point centre, Pointing pointing, Colour colour)
{
    constexpr double kSpan = 3;
    constexpr double kThickness = 1.4;
    // Around a centre of (10, 10), Up gives (7, 11.5), (10, 8.5), (13, 11.5).
    const double tip = pointing == Pointing::Up ? -kSpan / 2 : kSpan / 2;
    const auto [x, y] = centre;

    if (pointing == Pointing::Right)
        picture.Stroke({{x - tip, y - kSpan}, {x + tip, y}, {x - tip, y + kSpan}}, colour, kThickness);
    else
        picture.Stroke({{x - kSpan, y - tip}, {x, y + tip}, {x + kSpan, y - tip}}, colour, kThickness);
}

void DrawEmblem(Picture& picture, const Box& square)
{
    constexpr double kGrid = 20;
    constexpr Box kSlices[] = {{0, 0, 8, 20}, {9.5, 3, 4, 14}, {15, 6, 2, 8}, {18.5, 8, 1.5, 4}};

    const double unit = square.width / kGrid;
    for (const Box& slice : kSlices)
    {
        const Box box{square.x + slice.x * unit, square.y + slice.y * unit, slice.width * unit, slice.height * unit};
        // Compares addresses, so the loop must keep slice a reference.
        const bool last = &slice == &kSlices[std::size(kSlices) - 1];
        picture.Fill(box, last ? kBlue : kAmber, unit * 0.75);
    }
}

void DrawWordMark(Picture& picture, Point baseline, double size, Align align)
{
    // A share of the size: at 20 the tracking is -0.6.
    constexpr double kTightening = -0.03;
    picture.Text("Fractavo", baseline, {Weight::Bold, size, size * kTightening}, kInk, align);
}

} // namespace Skin
