#pragma once

#include "Picture.h"

/// The shapes that several families of images share.
namespace Skin
{

constexpr double kPlateRadius = 4;
constexpr double kControlRadius = 3;

/// Buttons and the faces of selectors are all this high.
constexpr int kControlHeight = 20;

/// Sliders and position views show a well this wide, so that their edges line up in a column.
constexpr int kWellWidth = 207;

void DrawFace(Picture& picture, const Box& box, Colour fill, Colour edge, double radius = kControlRadius);
/// What a module's controls stand on.
void DrawPlate(Picture& picture, const Box& box);
/// The recess that holds a track or a readout.
void DrawWell(Picture& picture, const Box& box);
/// A soft shadow that reaches the given number of pixels beyond the box.
void DrawShadow(Picture& picture, const Box& box, int reach);
/// The accent stroke before a control's label.
void DrawLabelMark(Picture& picture, Point topLeft, Colour colour);

enum class Pointing
{
    Up,
    Down,
    Right,
};

void DrawChevron(Picture& picture, Point centre, Pointing pointing, Colour colour);

/// Slices that halve again and again, inside a square of a multiple of 20 pixels.
void DrawEmblem(Picture& picture, const Box& square);
void DrawWordMark(Picture& picture, Point baseline, double size, Align align = Align::Left);

} // namespace Skin
