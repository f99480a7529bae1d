/*
 * A single background and two sets of button images make up the note matrix. The background
 * carries the headings and a resting bed for each rhythm cell and key, while the button images
 * show the states that lie over those beds. Both take their faces from FaceAt, so a button placed
 * at its pitch position covers its bed exactly. Changing a size, pitch or margin therefore moves
 * beds and buttons together.
 */
#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

// Buttons overlap. Each reacts, and shows, only inside a margin, which is left for its glow.
constexpr int kMargin = 6;
constexpr Size kCellSize{21, 13};
constexpr Size kKeySize{11, 21};
constexpr double kButtonRadius = 2;

// Where the matrix puts its buttons, margins included.
constexpr Point kFirstCell{109, 20};
// Rhythm images are 33 by 25 with their margins, so neighbours overlap by 2 pixels across and 4
// down, while their faces stay 10 and 8 pixels apart.
constexpr Point kCellPitch{31, 21};
constexpr double kFirstKeyLeft = 433;
// Seven white keys at a pitch of 14 take 98 pixels, which leaves 6 more between octaves.
constexpr double kOctavePitch = 104;
constexpr double kBlackKeyTop = 13;
constexpr double kWhiteKeyTop = 38;
constexpr double kWhiteKeyOffsets[] = {0, 14, 28, 42, 56, 70, 84};
// Black keys stand halfway between white ones. Offsets 35 and 91 are left out, because no black
// key follows the third or the seventh white key.
constexpr double kBlackKeyOffsets[] = {7, 21, 49, 63, 77};

constexpr const char* kColumnHeads[] = {"1/2",  "1/4",   "1/8",   "1/16",  "1/32",
                                        "1/64", "1/128", "1/256", "1/512", "1/1024"};
constexpr const char* kRowHeads[] = {"STRAIGHT", "DOTTED", "TRIPLET"};
constexpr const char* kOctaveHeads[] = {"C2", "C3", "C4", "C5"};
constexpr Font kHeadFont{Weight::Medium, 9, -0.15};

Box FaceAt(Point button, Size size)
{
    return {button.x + kMargin, button.y + kMargin, static_cast<double>(size.width), static_cast<double>(size.height)};
}

void DrawRhythmBed(Picture& picture)
{
    Box cell = FaceAt(kFirstCell, kCellSize);
    for (const char* head : kColumnHeads)
    {
        picture.Text(head, {cell.Centre().x, cell.y - 8}, kHeadFont, kLabelInk, Align::Centre);
        cell.x += kCellPitch.x;
    }

    // The headings have moved the cell ten columns to the right, so it has to start again at the
    // first one.
    cell = FaceAt(kFirstCell, kCellSize);
    for (const char* head : kRowHeads)
    {
        picture.Text(head, {cell.x - 10, cell.y + 10}, kLabelFont, kLabelInk, Align::Right);
        for (std::size_t column = 0; column < std::size(kColumnHeads); ++column)
            picture.Fill(cell.Moved(static_cast<double>(column) * kCellPitch.x, 0), kWell, kButtonRadius);
        cell.y += kCellPitch.y;
    }
}

// All keys share their images. An unlit one is only an outline, through which its colour here shows.
void DrawKeyboardBed(Picture& picture)
{
    double left = kFirstKeyLeft;
    for (const char* head : kOctaveHeads)
    {
        for (const double offset : kBlackKeyOffsets)
            picture.Fill(FaceAt({left + offset, kBlackKeyTop}, kKeySize), kWell, kButtonRadius);
        for (const double offset : kWhiteKeyOffsets)
            picture.Fill(FaceAt({left + offset, kWhiteKeyTop}, kKeySize), kEdge, kButtonRadius);

        const Box firstKey = FaceAt({left, kWhiteKeyTop}, kKeySize);
        picture.Text(head, {firstKey.x, firstKey.Bottom() + 13}, kHeadFont, kLabelInk);
        left += kOctavePitch;
    }
}

void DrawGlow(Picture& picture, const Box& face)
{
    // Spreads 1 to 4 get opacities from 0.4 down to 0.1 and overlap, so the glow builds up towards
    // the face. Stopping at 4 keeps it 2 pixels inside the image's edge, where it would otherwise
    // be cut off.
    for (int spread = 1; spread < kMargin - 1; ++spread)
        picture.Fill(face.Inset(-spread), kPlayingAmber.Faded(0.4 / spread), kButtonRadius + spread);
    picture.Fill(face, kWhite, kButtonRadius);
}

void AddButton(Gallery& gallery, const std::string& kind, Size faceSize)
{
    const std::string stem = "ZevizevList/" + kind + "MatrixButton_";
    const Size size{faceSize.width + 2 * kMargin, faceSize.height + 2 * kMargin};
    // The callbacks below hold this local by reference, so they may run only before AddButton
    // returns.
    const Box face = FaceAt({}, faceSize);

    gallery.Add(stem + "Off", size, [&](Picture& picture) { picture.Outline(face, kEdge, kButtonRadius); });
    gallery.Add(stem + "Off_Pressed", size,
                [&](Picture& picture) { DrawFace(picture, face, kAmber.Faded(0.25), kAmber, kButtonRadius); });
    gallery.Add(stem + "On", size, [&](Picture& picture) { picture.Fill(face, kAmber, kButtonRadius); });
    gallery.Add(stem + "On_Pressed", size,
                [&](Picture& picture) { picture.Fill(face.Inset(1), kAmber.Faded(0.7), kButtonRadius); });
    gallery.Add(stem + "Highlight", size, [&](Picture& picture) { DrawGlow(picture, face); });
}

} // namespace

void DrawNoteMatrix(Gallery& gallery)
{
    gallery.Add("ZevizevList/ZevizevList_Background", {856, 88}, [](Picture& picture) {
        DrawRhythmBed(picture);
        // The dividing line, at 428, falls near the middle of the gap between the last cell's
        // face, which ends at 415, and the first key's, which begins at 439.
        picture.Fill({kFirstKeyLeft - 5, 11, 1, 70}, kOutline);
        DrawKeyboardBed(picture);
    });
    AddButton(gallery, "Rhythm", kCellSize);
    AddButton(gallery, "Pitch", kKeySize);
}

} // namespace Skin
