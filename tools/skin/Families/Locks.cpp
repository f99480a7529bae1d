/*
 * DrawLocks walks a table of lock views and gives the gallery a locked and an unlocked picture of
 * each, named with the endings _On and _Off. Both run the same routine, which steps down the view
 * from its first link and draws a padlock at each one. Only the locked state takes the view's
 * accent and adds wires.
 */
#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

/// A lock view lies over the controls that it couples, so it paints only a link across the gap
/// between each left and right well.
struct LockSkin
{
    const char* name;
    Size size;
    Colour accent;
    Point firstLink;
    int linkCount;
};

constexpr LockSkin kLockSkins[] = {
    {"LockBackground_Small", {452, 74}, kAmber, {218.5, 45.5}, 1},
    {"LockBackground_DelayBandpass", {452, 124}, kAmber, {218.5, 45.5}, 2},
    {"LockBackground_Large", {96, 120}, kAmber, {20.5, 103.5}, 1},
    {"Noise_LockBackground", {444, 160}, kBlue, {210.5, 143.5}, 1},
};

constexpr double kHalfGap = 20.5;
constexpr double kRowPitch = 50;

void DrawPadlock(Picture& picture, Point centre, Colour colour, bool closed)
{
    constexpr double kShackleRadius = 2.5;
    const Box body{centre.x - 4.5, centre.y - 1.5, 9, 7};
    // An open shackle moves right by its own diameter, 5 pixels, so its left leg stands where the
    // right leg of a closed one would be, at centre.x + 2.5.
    const Point shackle{centre.x + (closed ? 0 : 2 * kShackleRadius), body.y - 2};

    picture.Arc(shackle, kShackleRadius, 180, 360, colour, 1.4);
    picture.Stroke({{shackle.x - kShackleRadius, shackle.y}, {shackle.x - kShackleRadius, body.y}}, colour, 1.4);
    if (closed)
        picture.Stroke({{shackle.x + kShackleRadius, shackle.y}, {shackle.x + kShackleRadius, body.y}}, colour, 1.4);
    picture.Fill(body, colour, 1.5);
    picture.Fill({centre.x - 0.5, body.y + 2, 1, 3}, kPlate);
}

void DrawLinks(Picture& picture, const LockSkin& skin, bool locked)
{
    constexpr double kWireLength = 13;
    for (int link = 0; link < skin.linkCount; ++link)
    {
        const Point centre{skin.firstLink.x, skin.firstLink.y + link * kRowPitch};
        DrawPadlock(picture, centre, locked ? skin.accent : kEdge, locked);
        if (!locked)
            continue;
        // For a centre at 218.5 the wires run from 198 to 211 and from 226 to 239, which leaves 3
        // pixels on either side of the padlock's body. Centres end in .5 so that these edges fall
        // on whole pixels.
        for (const double left : {centre.x - kHalfGap, centre.x + kHalfGap - kWireLength})
            picture.Fill({left, centre.y - 0.5, kWireLength, 1}, skin.accent.Faded(0.6));
    }
}

} // namespace

void DrawLocks(Gallery& gallery)
{
    for (const LockSkin& skin : kLockSkins)
    {
        const std::string stem = std::string("Lock/") + skin.name;
        gallery.Add(stem + "_On", skin.size, [&](Picture& picture) { DrawLinks(picture, skin, true); });
        gallery.Add(stem + "_Off", skin.size, [&](Picture& picture) { DrawLinks(picture, skin, false); });
    }
}

} // namespace Skin
