/*
 * Combo boxes, the key and bank selectors and the gesture type selector get their images here. A
 * ComboSkin holds the measures of one combo style; FaceOf turns them into the visible face and
 * ArrowOf places the chevron on it, so the closed, open and arrow images agree. An open face and
 * its list frame are both drawn past the edge where they meet, which makes them look like one
 * piece. The type selector works from a table of its own, with a lit and an unlit image for each
 * choice.
 */
#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

/// A combo box's window is larger than its face: the code fixes where the text stands and where the
/// list opens, and the face and the list's frame are fitted around those.
struct ComboSkin
{
    Side side;
    int margin; ///< transparent, left and right of the face
    int faceTop;
    int height;
};

constexpr ComboSkin kZevizevCombo{.side = kZevizev, .margin = 17, .faceTop = 11, .height = 35};
constexpr ComboSkin kGeneratorCombo{.side = kGenerator, .margin = 13, .faceTop = 5, .height = 29};

// The bank and key selectors do not stretch their images.
constexpr int kComboWidth = 192;
constexpr int kBankListWidth = 362;
constexpr int kKeyTextEnd = 166;

constexpr double kArrowInset = 10.5;
constexpr int kListShadow = 8;

// The width is a parameter because the bank list is wider than a combo box: with a margin of 17,
// widths of 192 and 362 give faces of 158 and 328.
Box FaceOf(const ComboSkin& skin, int width)
{
    return {static_cast<double>(skin.margin), static_cast<double>(skin.faceTop), width - 2.0 * skin.margin,
            kControlHeight};
}

Point ArrowOf(const Box& face)
{
    return {face.Right() - kArrowInset, face.y + kControlHeight / 2.0};
}

void DrawClosed(Picture& picture, const ComboSkin& skin)
{
    const Box face = FaceOf(skin, kComboWidth);
    DrawFace(picture, face, kWell, kEdge);
    DrawChevron(picture, ArrowOf(face), Pointing::Down, kLabelInk);
}

/// The face runs out at the bottom of the image, where the list's frame takes over.
void DrawOpen(Picture& picture, const ComboSkin& skin, int width)
{
    Box face = FaceOf(skin, width);
    // Counted from faceTop, this height ends below the image, by 11 pixels for one skin and 5 for
    // the other. The bottom edge and its rounded corners are thus cut off, and the sides run
    // straight down to the last row.
    face.height = skin.height;
    DrawFace(picture, face, kBlack, kEdge);
    picture.Fill({face.x + 1, face.y + kControlHeight + 1, face.width - 2, 1}, skin.side.accent);
    DrawChevron(picture, ArrowOf(face), Pointing::Up, skin.side.accent);
}

void DrawListFrame(Picture& picture, const ComboSkin& skin)
{
    constexpr double kBelowFrame = 20;
    constexpr double kAboveImage = 20;
    const Box bounds = picture.Bounds();
    // The frame starts 20 pixels above the image, so its top edge and corners are cut off and its
    // sides meet the open face. In an image 48 high it ends at 28, and the 20 rows below, like the
    // side margins, leave room for the shadow.
    const Box frame{static_cast<double>(skin.margin), -kAboveImage, bounds.width - 2 * skin.margin,
                    bounds.height + kAboveImage - kBelowFrame};
    DrawShadow(picture, frame, kListShadow);
    DrawFace(picture, frame, kBlack, kEdge);
}

void AddComboBox(Gallery& gallery, const ComboSkin& skin)
{
    const std::string stem = std::string("ComboBox/") + skin.side.name + "/FractavoComboBox";
    const Size size{kComboWidth, skin.height};
    gallery.Add(stem + "_Background", size, [&](Picture& picture) { DrawClosed(picture, skin); });
    gallery.Add(stem + "_Background_Expanded", size, [&](Picture& picture) { DrawOpen(picture, skin, kComboWidth); });
    gallery.Add(stem + "Popup_Background", {80, 48}, [&](Picture& picture) { DrawListFrame(picture, skin); });
    // The image is as wide as the right margin and a square end of the face. Set against the right
    // end of the combo box, it puts its chevron exactly over the one in the closed background.
    gallery.Add(stem + "_Button_Arrow", {skin.margin + kControlHeight, skin.height}, [&](Picture& picture) {
        const Box face{0, static_cast<double>(skin.faceTop), kControlHeight, kControlHeight};
        DrawChevron(picture, ArrowOf(face), Pointing::Down, kLabelInk);
    });
}

/// The key is chosen by playing it, so this face shows a keyboard in place of an arrow.
void DrawKeyDisplay(Picture& picture)
{
    constexpr int kWhiteKeys = 7;
    constexpr double kKeyPitch = 6;
    constexpr int kKeyWithoutFlat = 3;

    const Box face = FaceOf(kZevizevCombo, static_cast<int>(picture.Bounds().width));
    DrawFace(picture, face, kWell, kOutline);
    picture.Fill({kKeyTextEnd + 2, face.y + 1, 1, face.height - 2}, kOutline);

    const Box first{kKeyTextEnd + 10, face.y + 5, kKeyPitch - 1, 10};
    for (int key = 0; key < kWhiteKeys; ++key)
    {
        // White keys are 5 wide at a pitch of 6, so a one-pixel gap parts them.
        const Box white = first.Moved(key * kKeyPitch, 0);
        picture.Fill(white, kBrightEdge);
        // A black key covers the last column of the white key before it, the gap, and the first
        // column of this one. It must follow this white key's fill, which would otherwise paint
        // over its right column. The first and fourth keys have no black key on their left.
        if (key != 0 && key != kKeyWithoutFlat)
            picture.Fill({white.x - 2, white.y, 3, 6}, kWell);
    }
}

void AddKeyAndBankSelectors(Gallery& gallery)
{
    constexpr int kOctaveHeight = 234;
    const std::string folder = "ComboBox/Zevizev/";
    gallery.Add(folder + "FractavoComboBox_Locked", {kWellWidth + 2 * kZevizevCombo.margin, kZevizevCombo.height},
                DrawKeyDisplay);
    // At 40 rows this image is taller than the combo skin's 35, but the open face reaches 46 and
    // so still runs out at the bottom.
    gallery.Add(folder + "FractavoGestureComboBox_Background_Expanded", {kBankListWidth, 40},
                [](Picture& picture) { DrawOpen(picture, kZevizevCombo, kBankListWidth); });
    // The last row stays unpainted, so labels stacked one below another keep a line between them.
    gallery.Add(folder + "FractavoGestureComboBox_OctaveLabel_Background", {29, kOctaveHeight},
                [](Picture& picture) { picture.Fill({0, 0, picture.Bounds().width, kOctaveHeight - 1}, kPlate); });
}

/// The lit areas follow the selector's click areas, which differ a little from where it draws.
struct TypeChoice
{
    const char* name;
    const char* text;
    Colour lit;
    // This is where the image's left edge stands in the selector; left and right bound the click
    // area in the same coordinates.
    double drawnAt;
    double left;
    double right;
};

constexpr TypeChoice kTypeChoices[] = {
    {"Inactive", "Off", kLabelInk, 0, 0, 39},
    {"Zevizev", "Zevizev", kAmber, 38, 39, 80},
    {"Generator", "Generator", kBlue, 77, 80, 131},
};

void DrawTypeChoice(Picture& picture, const TypeChoice& choice, bool on)
{
    // The click area is shifted into the image's own coordinates. Generator is drawn at 77 but
    // clicked from 80 to 131, so its lit area starts at 3 and is 51 wide, in an image of 54.
    const Box area{choice.left - choice.drawnAt, 0, choice.right - choice.left, kControlHeight};
    // An unlit choice paints no area, so the selector's background shows behind its text.
    if (on)
        picture.Fill(area, choice.lit, kControlRadius);
    picture.Text(choice.text, {area.Centre().x, 14}, {on ? Weight::SemiBold : Weight::Medium, 9},
                 on ? kWell : kLabelInk, Align::Centre);
}

void AddTypeSelector(Gallery& gallery)
{
    const std::string stem = "GestureTypeSelector/GestureTypeSelector_";
    gallery.Add(stem + "Background", {131, kControlHeight},
                [](Picture& picture) { DrawFace(picture, picture.Bounds(), kWell, kEdge); });
    for (const TypeChoice& choice : kTypeChoices)
    {
        const Size size{static_cast<int>(choice.right - choice.drawnAt), kControlHeight};
        gallery.Add(stem + choice.name + "_On", size, [&](Picture& picture) { DrawTypeChoice(picture, choice, true); });
        gallery.Add(stem + choice.name + "_Off", size,
                    [&](Picture& picture) { DrawTypeChoice(picture, choice, false); });
    }
}

} // namespace

void DrawSelectors(Gallery& gallery)
{
    AddComboBox(gallery, kZevizevCombo);
    AddComboBox(gallery, kGeneratorCombo);
    AddKeyAndBankSelectors(gallery);
    AddTypeSelector(gallery);
}

} // namespace Skin
