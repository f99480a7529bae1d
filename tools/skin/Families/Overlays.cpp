// The cards that open over the editor.

#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

// Each card needs at least this much room around it inside its image, or its shadow is cut off at
// the edge.
constexpr int kShadow = 16;

void DrawCard(Picture& picture, const Box& card)
{
    DrawShadow(picture, card, kShadow);
    DrawFace(picture, card, kCard, kBrightEdge, kPlateRadius + 2);
}

void DrawSettings(Picture& picture)
{
    // In an image of 402 by 244 this leaves 36 pixels at each side and 17 above and below, just
    // enough for the shadow. Unlike the other cards it does not follow the picture's bounds, so
    // the two sizes must be changed together.
    constexpr Box kClickArea{36, 17, 330, 210}; // the view lets clicks outside it through
    DrawCard(picture, kClickArea);
    picture.Text("SETTINGS", {kClickArea.x + 16, kClickArea.y + 18}, kTitleFont, kInk);
    picture.Fill({kClickArea.x + 1, kClickArea.y + 26, kClickArea.width - 2, 1}, kEdge);
}

// The panel writes the version across the middle.
void DrawAbout(Picture& picture)
{
    const Box card = picture.Bounds().Inset(kShadow);
    // The contents hang from the card's centre, which is (240, 130) at the present size. The
    // emblem then spans 58 to 98 down the image and the dividing line lies at 158.
    const auto [x, y] = card.Centre();
    DrawShadow(picture, card, kShadow);
    DrawFace(picture, card, kWell, kBrightEdge, kPlateRadius + 2);

    DrawEmblem(picture, {x - 104, y - 72, 40, 40});
    DrawWordMark(picture, {x - 52, y - 38}, 39);
    picture.Fill({x - 104, y + 28, 208, 1}, kOutline);
    picture.Text("Play your audio from the keyboard.", {x, y + 56}, kBodyFont, kLabelInk, Align::Centre);
    picture.Text("QVORTEX", {x, y + 82}, {Weight::SemiBold, 9, 3.5}, kFaintInk, Align::Centre);
}

// The button stands at the about panel's origin, which is out in the shadow.
void DrawCloseButton(Picture& picture)
{
    // The card's corner is kShadow in from the origin, so the disc, which spans 24 to 44, begins 8
    // pixels inside the card.
    constexpr double kCentre = kShadow + 18;
    constexpr double kArm = 4;
    picture.Disc({kCentre, kCentre}, 10, kButton);
    // The sign turns one stroke into the other: -4 draws from (30, 38) up to (38, 30), and 4 draws
    // from (30, 30) down to (38, 38).
    for (const double slope : {-kArm, kArm})
        picture.Stroke({{kCentre - kArm, kCentre - slope}, {kCentre + kArm, kCentre + slope}}, kInk, 1.5);
}

struct Step
{
    const char* number;
    const char* action;
    const char* reason;
};

constexpr Step kFirstSteps[] = {
    {"1", "Put Fractavo on a track with audio", "It replays slices of whatever passes through it."},
    {"2", "Route a MIDI keyboard or track to it", "Every note has a gesture of its own."},
    {"3", "Start playback and hold a key", "The gesture runs in time, and appears here for editing."},
};

void DrawIntroduction(Picture& picture)
{
    constexpr double kLeft = 44;
    constexpr double kStepPitch = 44;
    constexpr Point kHideCaption{248, 300}; // inside the area where a click ticks the box

    const Box card = picture.Bounds().Inset(kShadow);
    DrawCard(picture, card);
    DrawEmblem(picture, {kLeft, 46, 20, 20});
    picture.Text("Welcome to Fractavo", {kLeft + 32, 63}, {Weight::SemiBold, 19, -0.3}, kInk);

    double y = 108;
    // The steps fall at 108, 152 and 196. A fourth would land at 240, on the dividing line below,
    // so a longer table needs that line and the texts under it moved, and a taller image.
    for (const Step& step : kFirstSteps)
    {
        picture.Ring({kLeft + 10, y}, 9.5, kAmber);
        picture.Text(step.number, {kLeft + 10, y + 4}, kTitleFont, kAmber, Align::Centre);
        picture.Text(step.action, {kLeft + 32, y - 2}, {Weight::Medium, 12}, kInk);
        picture.Text(step.reason, {kLeft + 32, y + 13}, {Weight::Regular, 11}, kLabelInk);
        y += kStepPitch;
    }

    picture.Fill({card.x + 1, 240, card.width - 2, 1}, kEdge);
    picture.Text("Would you like to open the guide now?", {kLeft, 270}, kBodyFont, kInk);
    picture.Text("Don't show this again", kHideCaption, {Weight::Regular, 11}, kLabelInk);
}

} // namespace

void DrawOverlays(Gallery& gallery)
{
    gallery.Add("Settings/Settings_Background", {402, 244}, DrawSettings);
    gallery.Add("AboutBackground", {480, 260}, DrawAbout);
    gallery.Add("CloseButton", {48, 48}, DrawCloseButton);
    gallery.Add("Introduction/Introduction_Background", {420, 340}, DrawIntroduction);
}

} // namespace Skin
