/*
 * The images for range, curve and single sliders are built here, along with the group backgrounds
 * that lie behind them. Tracks, signs and grips are small routines that take a position or a
 * colour, so a slider's own background and a group that paints the track for it share the same
 * drawing. Group backgrounds come as a tab and a bottom image, and positions in the bottom one are
 * reduced by the tab's height. Right-hand handles and tabs are mirrored from the left-hand
 * drawing.
 */
#include "Families.h"
#include "Motifs.h"

#include <cmath>

namespace Skin
{
namespace
{

// What the sliders' code fixes, in a slider's own pixels.
constexpr int kSliderHeight = 21;
constexpr Box kRangeRail{60, 11, 86, 3};
constexpr Box kSingleRail{5, 9, 60, 3};
constexpr int kCurveSliderHeight = 20;
constexpr int kCurveTravel = 146;
constexpr int kCurveBackgroundMargin = 8;

constexpr double kWellTop = 3;
constexpr double kWellHeight = 15;
constexpr double kCurveRow = 10; // of the curve slider's track

// A range handle's image reaches five pixels past its value, towards the other handle.
constexpr Size kHandleSize{16, kSliderHeight};
// The grip fills columns 5 to 10 of the handle. Column 10 is the value's own, with the five
// further columns beyond it.
constexpr Box kLowerGrip{5, 4, 6, 13};
constexpr double kGripRadius = 2;

void DrawRangeTrack(Picture& picture, Point slider)
{
    constexpr int kDivisions = 8;
    DrawWell(picture, {slider.x, slider.y + kWellTop, kWellWidth, kWellHeight});

    const Box rail = kRangeRail.Moved(slider.x, slider.y);
    picture.Fill(rail, kOutline);
    for (int mark = 0; mark <= kDivisions; ++mark)
    {
        // Using one less than the width puts the last mark on the rail's last column: over 86
        // pixels the marks run from 60 to 145. Rounding keeps each on a whole pixel, so the middle
        // one, at 42.5 along, moves to 43.
        const double x = rail.x + std::round((rail.width - 1) * mark / kDivisions);
        // The marks at both ends and in the middle are 3 high, the others 1. All of them stop two
        // pixels above the rail.
        const double height = mark % (kDivisions / 2) == 0 ? 3 : 1;
        picture.Fill({x, rail.y - 2 - height, 1, height}, kEdge);
    }
}

void DrawCurveTrack(Picture& picture, Point start, double travel)
{
    // Travel counts steps between positions, so the line needs one more pixel to include both
    // ends. A travel of 146 gives 147 pixels, with the middle tick at 73.
    picture.Fill({start.x, start.y, travel + 1, 1}, kEdge);
    picture.Fill({start.x + std::floor(travel / 2), start.y - 2, 1, 5}, kBrightEdge);
}

/// The shapes of a sweep at either end of the curve slider: early on the left, late on the right.
void DrawCurveSigns(Picture& picture, Point wellLeft)
{
    constexpr double kRadius = 7;
    constexpr double kInset = 9;
    // Half a pixel down is the middle of the one-pixel track line. Each quarter circle is 7 high
    // and is centred on it.
    const double y = wellLeft.y + 0.5;
    picture.Arc({wellLeft.x + kInset + kRadius, y + kRadius / 2}, kRadius, 180, 270, kFaintInk);
    picture.Arc({wellLeft.x + kWellWidth - kInset - kRadius, y - kRadius / 2}, kRadius, 0, 90, kFaintInk);
}

void DrawFreeGrip(Picture& picture)
{
    picture.Fill(kLowerGrip, kInk, kGripRadius);
    // This squares off the two rounded corners on the value's side, so the grip ends in a straight
    // edge there.
    picture.Fill({kLowerGrip.Right() - kGripRadius, kLowerGrip.y, kGripRadius, kLowerGrip.height}, kInk);
}

/// Locked handles become a pair of brackets that hold the range between them.
void DrawLockedGrip(Picture& picture, Colour accent)
{
    constexpr double kThickness = 4;
    const Box bracket{kLowerGrip.x + 1, kLowerGrip.y, kLowerGrip.width + 1, kLowerGrip.height};
    picture.Fill(bracket, accent, 1);
    // The erased box starts after the 4-pixel spine and runs past the bracket's open side. What
    // remains is the spine and two arms, each 2 high.
    picture.Erase({bracket.x + kThickness, bracket.y + 2, bracket.width, bracket.height - 4});
}

void DrawUnifiedGrip(Picture& picture, Colour accent)
{
    // Two grips joined back to back span 5 to 17 in an image 22 wide, with the dark seam in the
    // middle at 10 to 12.
    const Box grip{kLowerGrip.x, kLowerGrip.y, 2 * kLowerGrip.width, kLowerGrip.height};
    picture.Fill(grip, accent, kGripRadius);
    picture.Fill({kLowerGrip.Right() - 1, grip.y + 3, 2, grip.height - 6}, kWell);
}

// Callers describe only the left handle. The right one calls the same function after Mirror, which
// must come first to affect what is then painted. The second callback refers to draw, which may be
// a temporary made for this call, so it must not outlive it.
void AddHandlePair(Gallery& gallery, const Side& side, const char* suffix, const std::function<void(Picture&)>& draw)
{
    const std::string stem = std::string("DoubleSlider/") + side.name + "_DoubleSlider_Handle_";
    gallery.Add(stem + "Left" + suffix, kHandleSize, draw);
    gallery.Add(stem + "Right" + suffix, kHandleSize, [&](Picture& picture) {
        picture.Mirror();
        draw(picture);
    });
}

// The bar's folder is passed separately because it does not follow the side's name. Free handles
// are not added here either, so a side that needs them must get them from its caller.
void AddRangeSlider(Gallery& gallery, const Side& side, const std::string& barFolder)
{
    const std::string name = side.name;
    AddHandlePair(gallery, side, "_Locked", [&](Picture& picture) { DrawLockedGrip(picture, side.accent); });
    gallery.Add("DoubleSlider/" + name + "_DoubleSlider_Handle_Unified", {22, kSliderHeight},
                [&](Picture& picture) { DrawUnifiedGrip(picture, side.accent); });

    // The bar brightens from the sweep's start to its end.
    constexpr Size kBarSize{86, 3};
    // The ramp starts at a quarter of full opacity, so the rail's colour is laid under it first.
    // Without that, whatever lies beneath the bar would show through its faint end.
    const auto drawBar = [&](Picture& picture) {
        picture.Fill(picture.Bounds(), kOutline);
        picture.Ramp(picture.Bounds(), side.accent.Faded(0.25), side.accent);
    };
    gallery.Add("slider/" + barFolder + "/gradient", kBarSize, drawBar);
    gallery.Add("DoubleSlider/Gradient_" + name + "_Reversed", kBarSize, [&](Picture& picture) {
        picture.Mirror();
        drawBar(picture);
    });

    gallery.Add("DoubleSlider/ProgressBox_" + name, {12, 17}, [&](Picture& picture) {
        // Three bars, 8, 4 and 2 wide, share a centre at 6, so the box brightens towards a thin
        // line in the middle.
        picture.Fill({2, 1, 8, kWellHeight}, side.accent.Faded(0.2), kGripRadius);
        picture.Fill({4, 1, 4, kWellHeight}, side.accent.Faded(0.4), 1);
        picture.Fill({5, 1, 2, kWellHeight}, side.pale);
    });
}

constexpr int kTabWidth = 60;
constexpr int kTabHeight = 14;
constexpr int kGroupWidth = 211;
constexpr Point kZevizevSlider{2, 11};
constexpr Point kZevizevLabelMark{3, 3};

void AddZevizevGroup(Gallery& gallery)
{
    constexpr double kCurveSliderTop = 27;
    constexpr Size kBottomSize{kGroupWidth, 34};
    const std::string stem = "DoubleSliderGroup/Zevizev/DoubleSliderGroup_Background_";

    const auto drawTab = [](Picture& picture) { DrawLabelMark(picture, kZevizevLabelMark, kAmber); };
    gallery.Add(stem + "Tab", {kTabWidth, kTabHeight}, drawTab);
    gallery.Add(stem + "RightTab", {kTabWidth, kTabHeight}, [&](Picture& picture) {
        picture.Mirror();
        drawTab(picture);
    });

    for (const char* bottom : {"Bottom", "Bottom_RightTab"})
    {
        gallery.Add(stem + bottom, kBottomSize, [](Picture& picture) {
            // The curve slider's line is at 27 + 10 in the group. The bottom image starts below
            // the tab, 14 down, so the signs are centred on row 23 there.
            DrawCurveSigns(picture, {kZevizevSlider.x, kCurveSliderTop + kCurveRow - kTabHeight});
        });
    }
}

struct GeneratorGroup
{
    const char* style;
    int sliderLeft;
    double labelTop;
};

// The generator's sliders paint no backgrounds, so their group paints both tracks.
void AddGeneratorGroup(Gallery& gallery, const GeneratorGroup& group)
{
    constexpr int kShortTabHeight = 13; // ends where the well begins
    // This comes to -3, which cancels the 3 pixels that DrawRangeTrack leaves above its well, so
    // the well begins on the image's first row.
    constexpr double kSliderTop = 10 - kShortTabHeight;
    constexpr double kCurveLine = 23 + kCurveRow - kShortTabHeight;
    constexpr double kCurveInset = 28;

    const std::string stem = std::string("DoubleSliderGroup/") + group.style + "/DoubleSliderGroup_Background_";
    const double left = group.sliderLeft;
    gallery.Add(stem + "Tab", {kTabWidth, kShortTabHeight},
                [&](Picture& picture) { DrawLabelMark(picture, {left + 1, group.labelTop}, kBlue); });
    gallery.Add(stem + "Bottom", {group.sliderLeft + kGroupWidth, 30}, [&](Picture& picture) {
        DrawRangeTrack(picture, {left, kSliderTop});
        // The track starts 28 pixels inside the well and ends as far from its right edge. The
        // signs reach only 16 pixels in, so they stay clear of it.
        DrawCurveTrack(picture, {left + kCurveInset, kCurveLine}, kWellWidth - 1 - 2 * kCurveInset);
        DrawCurveSigns(picture, {left, kCurveLine});
    });
}

void AddCurveSlider(Gallery& gallery)
{
    constexpr Size kBackgroundSize{kCurveTravel + 1 + 2 * kCurveBackgroundMargin, kCurveSliderHeight};
    gallery.Add("SingleSlider/SingleSliderCurve_Background", kBackgroundSize,
                [](Picture& picture) { DrawCurveTrack(picture, {kCurveBackgroundMargin, kCurveRow}, kCurveTravel); });
    gallery.Add("SingleSlider/SingleSliderCurve_Handle", {29, kCurveSliderHeight}, [](Picture& picture) {
        const Box grip{8, kCurveRow - 3, 13, 7};
        // A radius of half the height gives the grip fully round ends. It spans rows 7 to 13,
        // centred on the track's row 10.
        picture.Fill(grip, kLabelInk, grip.height / 2);
        picture.Fill({grip.Centre().x - 0.5, grip.y + 2, 1, 3}, kPlate);
    });
}

void AddSingleSlider(Gallery& gallery)
{
    constexpr int kBackgroundLeft = 2;
    constexpr int kBackgroundWidth = 100;
    gallery.Add("SingleSlider/SingleSliderNormal_Background", {kBackgroundWidth, kSliderHeight}, [](Picture& picture) {
        // The rail is given in the slider's pixels, but the background image begins 2 pixels in,
        // so the rail moves left to 3. The well behind it is painted by the group's bottom image,
        // with the same left and width.
        const Box rail = kSingleRail.Moved(-kBackgroundLeft, 0);
        picture.Fill(rail, kOutline, 1);
        picture.Fill({rail.Centre().x, rail.y - 2, 1, rail.height + 4}, kEdge);
    });
    gallery.Add("SingleSlider/SingleSliderNormal_Handle", {15, kSliderHeight},
                [](Picture& picture) { picture.Fill({5, kLowerGrip.y, 5, kLowerGrip.height}, kInk, kGripRadius); });

    gallery.Add("SingleSliderGroup/SingleSliderGroup_Background_Tab", {kTabWidth, kTabHeight},
                [](Picture& picture) { DrawLabelMark(picture, kZevizevLabelMark, kAmber); });
    gallery.Add("SingleSliderGroup/SingleSliderGroup_Background_Bottom", {104, 16},
                [](Picture& picture) { DrawWell(picture, {kBackgroundLeft, 0, kBackgroundWidth, kWellHeight}); });
}

} // namespace

void DrawSliders(Gallery& gallery)
{
    gallery.Add("DoubleSlider/Zevizev_DoubleSlider_Background", {kWellWidth, kSliderHeight},
                [](Picture& picture) { DrawRangeTrack(picture, {}); });
    // Only this side gets free handles; AddRangeSlider gives both sides their locked and unified
    // ones.
    AddHandlePair(gallery, kZevizev, "", DrawFreeGrip);
    AddRangeSlider(gallery, kZevizev, "double");
    AddRangeSlider(gallery, kGenerator, "noise");

    AddZevizevGroup(gallery);
    AddGeneratorGroup(gallery, {.style = "GeneratorNormal", .sliderLeft = 0, .labelTop = 3});
    // The module style moves its slider right by 16, which widens its bottom image from 211 to
    // 227.
    AddGeneratorGroup(gallery, {.style = "GeneratorModule", .sliderLeft = 16, .labelTop = 4});

    AddCurveSlider(gallery);
    AddSingleSlider(gallery);
}

} // namespace Skin
