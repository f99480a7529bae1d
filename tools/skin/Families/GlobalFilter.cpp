#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

// An odd size puts the knob's arc and the pivot of its pointer on the same point.
constexpr Size kKnobSize{45, 45};
constexpr Point kPivot{22.5, 22.5};
constexpr double kCapRadius = 15;

// The knob draws its value along this track, from nine o'clock: up for high-pass, down for low-pass.
constexpr double kTrackRadius = 19;
constexpr double kRestAngle = 180;
constexpr double kSwing = 128;

void DrawBackground(Picture& picture)
{
    constexpr double kScaleLeft = 158;
    constexpr Font kScaleFont{Weight::Medium, 9, 0.1};
    picture.Text("GLOBAL FILTER", {0, 8}, kTitleFont, kInk);
    DrawWell(picture, {0, 22, 56, kControlHeight});
    picture.Text("HIGH-PASS", {kScaleLeft, 8}, kScaleFont, kFaintInk);
    picture.Text("LOW-PASS", {kScaleLeft, 35}, kScaleFont, kFaintInk);
}

} // namespace

void DrawGlobalFilter(Gallery& gallery)
{
    const std::string stem = "GlobalFilter/GlobalFilter_";
    gallery.Add(stem + "Background", {216, 44}, DrawBackground);
    gallery.Add(stem + "CenterIndicator", {7, 7},
                [](Picture& picture) { picture.Disc(picture.Bounds().Centre(), 2.5, kInk); });

    gallery.Add(stem + "Knob", kKnobSize, [](Picture& picture) {
        picture.Arc(kPivot, kTrackRadius, kRestAngle - kSwing, kRestAngle + kSwing, kEdge, 2);
        picture.Disc(kPivot, kCapRadius, kButtonHover);
        picture.Ring(kPivot, kCapRadius - 0.5, kBrightEdge);
    });
    gallery.Add(stem + "Knob_Shadow", kKnobSize, [](Picture& picture) {
        picture.Ring(kPivot, kCapRadius + 1, kBlack.Faded(0.5), 2);
        picture.Disc(kPivot, kCapRadius - 3, kBlack.Faded(0.2));
    });
    gallery.Add(stem + "Knob_Light", kKnobSize, [](Picture& picture) {
        picture.Stroke({{kPivot.x - kCapRadius + 3, kPivot.y}, {kPivot.x - 4, kPivot.y}}, kWhite, 2.6);
    });
}

} // namespace Skin
