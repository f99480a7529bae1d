// The preset manager window and what the lists in it are made of.

#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

// The thickness of a bar, and also the length of its arrows, which are square.
constexpr int kBarThickness = 11;
constexpr int kThumbEndLength = 6;

/// A piece of a scroll bar, drawn upright; the horizontal bar's is the same on its side.
struct BarPiece
{
    const char* vertical;
    const char* horizontal;
    // Measured along the bar. The fills are one pixel long and look the same at any point of the
    // bar, so they can be repeated or stretched.
    int length;
    std::function<void(Picture&)> draw;
};

void AddScrollBar(Gallery& gallery, const std::string& style, Colour thumb)
{
    const auto track = [](Picture& picture) { picture.Fill({0, 0, kBarThickness, kBarThickness}, kSunken); };
    // The inner lambdas copy what they use, since the parameters of the outer ones are gone by the
    // time a piece is drawn.
    const auto arrow = [&](Pointing pointing) {
        return [=](Picture& picture) {
            track(picture);
            DrawChevron(picture, {kBarThickness / 2.0, kBarThickness / 2.0}, pointing, kFaintInk);
        };
    };
    // All three thumb pieces are windows on one shape, 12 long and 5 wide with round ends. From 0
    // the picture shows its upper six pixels, from -6 its lower six; the fill, also from -6, shows
    // a single row from the straight middle.
    const auto thumbFrom = [&](double top) {
        return [=](Picture& picture) { picture.Fill({3, top, kBarThickness - 6, 2 * kThumbEndLength}, thumb, 2.5); };
    };

    const BarPiece pieces[] = {
        {"ArrowUp", "ArrowLeft", kBarThickness, arrow(Pointing::Up)},
        {"ArrowDown", "ArrowRight", kBarThickness, arrow(Pointing::Down)},
        {"TrackVFill", "TrackHFill", 1, track},
        {"ThumbTop", "ThumbLeft", kThumbEndLength, thumbFrom(0)},
        {"ThumbVFill", "ThumbHFill", 1, thumbFrom(-kThumbEndLength)},
        {"ThumbBottom", "ThumbRight", kThumbEndLength, thumbFrom(-kThumbEndLength)},
    };

    const std::string stem = "ScrollBar/" + style + "/FractavoScrollBar_";
    for (const BarPiece& piece : pieces)
    {
        gallery.Add(stem + piece.vertical, {kBarThickness, piece.length}, piece.draw);
        // The size is swapped here and the axes by Transpose, which has to come before the
        // drawing. Mirrored like this, up becomes left and down becomes right, which is how the
        // names are paired.
        gallery.Add(stem + piece.horizontal, {piece.length, kBarThickness}, [&](Picture& picture) {
            picture.Transpose();
            piece.draw(picture);
        });
    }
}

void AddExplorerIcons(Gallery& gallery, const std::string& state, Colour colour)
{
    constexpr Size kIconSize{15, 13};
    const std::string stem = "FileExplorer/FileExplorer_";
    gallery.Add(stem + "ArrowRight_" + state, kIconSize,
                [&](Picture& picture) { DrawChevron(picture, picture.Bounds().Centre(), Pointing::Right, colour); });
    gallery.Add(stem + "ArrowDown_" + state, kIconSize,
                [&](Picture& picture) { DrawChevron(picture, picture.Bounds().Centre(), Pointing::Down, colour); });
    // The tab reaches from 1 to 6 and the body starts at 3, so the overlap hides the lower corners
    // of the tab and both read as one outline.
    gallery.Add(stem + "Folder_" + state, kIconSize, [&](Picture& picture) {
        picture.Fill({0, 1, 6, 5}, colour, 1.5);
        picture.Fill({0, 3, 13, 9}, colour, 1.5);
    });
}

// Keys are dark, since the keyboard writes the names of the Cs on them in white.
constexpr Size kWhiteKeySize{100, 35};
constexpr Size kBlackKeySize{60, 34};
// Starts left of the picture, so that the key seems to come out of the edge instead of floating
// beside it.
constexpr Box kBlackKey{-kControlRadius, 6, 60 + kControlRadius, 19};
// How far the black key's picture is taken to start above the top of the white key below it.
// DrawWhiteKey cuts its notches by this, so the two must change together.
constexpr double kBlackKeyRise = 16;

struct WhiteKey
{
    const char* name;
    bool blackKeyAbove;
    bool blackKeyBelow;
};

// Right in a name goes with a black key above and Left with one below. With the pitch rising
// upwards, C and F have one only above, E and B only below, and D, G and A have both.
constexpr WhiteKey kWhiteKeys[] = {{"NotchBoth", true, true}, {"NotchRight", true, false}, {"NotchLeft", false, true}};

void DrawWhiteKey(Picture& picture, const WhiteKey& key, Colour colour)
{
    picture.Fill(picture.Bounds(), kBlack);
    // The rounded left corners fall outside the picture. The row left black at the bottom
    // separates this key from the next.
    picture.Fill({-kControlRadius, 0, kWhiteKeySize.width - 3, kWhiteKeySize.height - 1}, colour, kControlRadius);

    // The black key grown by one pixel for a dark rim: 5 to 26, moved up to -11 to 10. The upper
    // notch is thus 10 deep; the lower one, 35 further down, starts at 24 and is 11 deep. Together
    // they make the full 21 across two neighbouring keys.
    const Box notch = kBlackKey.Inset(-1).Moved(0, -kBlackKeyRise);
    if (key.blackKeyAbove)
        picture.Fill(notch, kBlack, kControlRadius);
    if (key.blackKeyBelow)
        picture.Fill(notch.Moved(0, kWhiteKeySize.height), kBlack, kControlRadius);
}

// The state ends the name of each picture. The lambdas refer to the colours and the key by
// reference, so they have to run before Add returns.
void AddKeys(Gallery& gallery, const std::string& state, Colour white, Colour black)
{
    const std::string stem = "Keyboard/Vertical/Key_";
    for (const WhiteKey& key : kWhiteKeys)
    {
        std::string name = stem;
        name.append("White_").append(key.name).append("_").append(state);
        gallery.Add(name, kWhiteKeySize, [&](Picture& picture) { DrawWhiteKey(picture, key, white); });
    }
    gallery.Add(stem + "Black_" + state, kBlackKeySize, [&](Picture& picture) { picture.Fill(kBlackKey, black, 2); });
}

// The two kinds of gesture differ in shape as well as in colour.
void DrawZevizevDot(Picture& picture, Point centre)
{
    picture.Disc(centre, 4, kAmber);
}

// Reaches 4.5 to each side, so around the centre of a 9 x 9 mark it touches all four edges.
void DrawGeneratorDot(Picture& picture, Point centre)
{
    constexpr double kReach = 4.5;
    const auto [x, y] = centre;
    picture.Polygon({{x - kReach, y}, {x, y - kReach}, {x + kReach, y}, {x, y + kReach}}, kBlue);
}

// The colours in these names are only names: Dot_Green holds the amber disc. The marks share their
// drawing with the legend in DrawWindow, so the two cannot drift apart.
void AddListMarks(Gallery& gallery)
{
    constexpr Size kDotSize{9, 9};
    constexpr Point kCentre{4.5, 4.5};
    gallery.Add("PresetManager/Dot_Green", kDotSize, [&](Picture& picture) { DrawZevizevDot(picture, kCentre); });
    gallery.Add("PresetManager/Dot_Blue", kDotSize, [&](Picture& picture) { DrawGeneratorDot(picture, kCentre); });
    gallery.Add("PresetManager/Dot_Gray", kDotSize, [&](Picture& picture) { picture.Disc(kCentre, 1.7, kEdge); });
    gallery.Add("PresetManager/GestureListSeparator", {285, 1},
                [](Picture& picture) { picture.Fill(picture.Bounds(), kOutline); });
}

// The window can be resized but this image cannot: all of it hangs on the left edge and fades into
// the black that the view paints beyond it.
void DrawWindow(Picture& picture)
{
    constexpr double kLeft = 26;
    constexpr double kListsTop = 100;
    constexpr double kListsBottom = 622;
    const Box bounds = picture.Bounds();

    picture.Fill(bounds, kBlack);
    picture.Ramp({0, 0, bounds.width, kListsTop - 9}, kCard, kBlack);
    picture.Ramp({0, kListsTop - 9, bounds.width, 1}, kEdge, kBlack);
    DrawEmblem(picture, {kLeft, 18, 20, 20});
    picture.Text("Preset Manager", {kLeft + 30, 35}, {Weight::SemiBold, 19, -0.3}, kInk);

    // The baseline of the legend, at 656. The hint below it stands at 677, in a picture 700 high.
    constexpr double kLegend = kListsBottom + 34;
    picture.Ramp({0, kListsBottom + 8, bounds.width, 1}, kEdge, kBlack);
    DrawZevizevDot(picture, {kLeft + 4.5, kLegend - 3.5});
    picture.Text("ZEVIZEV GESTURE", {kLeft + 15, kLegend}, kLabelFont, kLabelInk);
    // The second entry repeats the first 130 further right, dot and text alike.
    DrawGeneratorDot(picture, {kLeft + 134.5, kLegend - 3.5});
    picture.Text("GENERATOR GESTURE", {kLeft + 145, kLegend}, kLabelFont, kLabelInk);
    picture.Text("Drag a gesture to move it, Ctrl-drag to copy it, double-click to rename it.", {kLeft, kLegend + 21},
                 kNoteFont, kFaintInk);
}

} // namespace

// Each variant is one call, whose string goes into the names and whose colours go into the
// pictures. The lit white keys are a weaker amber than the black ones, so the two still differ
// when both are on.
void DrawBrowser(Gallery& gallery)
{
    gallery.Add("PresetManager/Background", {800, 700}, DrawWindow);
    AddListMarks(gallery);
    AddScrollBar(gallery, "Gray", kBrightEdge);
    AddScrollBar(gallery, "Blue", kBlue);
    AddExplorerIcons(gallery, "Unselected", kFaintInk);
    AddExplorerIcons(gallery, "Selected", kLabelInk);
    AddKeys(gallery, "Off", kBrightEdge, kPlate);
    AddKeys(gallery, "On", kAmber.Faded(0.75), kAmber);
}

} // namespace Skin
