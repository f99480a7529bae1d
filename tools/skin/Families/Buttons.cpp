/*
 * Draws push buttons, switches, small icons, placemats and tab ends, and hands each to the gallery
 * under a name put together from a prefix and a state. Tables hold the colours and the name
 * endings, and DrawButtons walks through them, so a new look is a new row and not a new function.
 * Each switch state yields a module light and a check box for both sides, and one on/off button.
 * The drawing lambdas hold their arguments by reference and must therefore run while the call that
 * made them is still active.
 */
#include "Families.h"
#include "Motifs.h"

#include <cmath>
#include <numbers>

namespace Skin
{
namespace
{

struct Look
{
    const char* name;
    Colour fill;
    Colour edge;
};

// A pressed button sinks to the colour of a well but keeps the edge it has under the mouse, so
// that only its face changes on a click.
constexpr Look kPushButtons[] = {
    {"Gray_Normal", kButton, kEdge},         {"Gray_Hover", kButtonHover, kBrightEdge},
    {"Gray_Pressed", kWell, kBrightEdge},    {"Blue_Normal", kBlue.Faded(0.3), kBlue.Faded(0.6)},
    {"Blue_Hover", kBlue.Faded(0.5), kBlue}, {"Blue_Pressed", kWell, kBlue},
};

/// The four states of a switch, and what each family of switches calls them.
struct SwitchState
{
    bool on;
    bool pressed;
    // The same state is spelt differently in each family: a switch that is off and not pressed is
    // Off_Normal, Off and Normal.
    const char* light;
    const char* checkBox;
    const char* button;
};

constexpr SwitchState kSwitchStates[] = {
    {false, false, "Off_Normal", "Off", "Normal"},
    {false, true, "Off_Pressed", "Off_Pressed", "Pressed"},
    {true, false, "On_Normal", "On", "On"},
    {true, true, "On_Pressed", "On_Pressed", "On_Pressed"},
};

// For switches that are on; the callers choose their own colours for those that are off.
Colour LitColour(const SwitchState& state, Colour accent)
{
    return state.pressed ? accent.Faded(0.65) : accent;
}

void DrawModuleLight(Picture& picture, const SwitchState& state, Colour accent)
{
    // Pressing shrinks the key from 15 to 13 pixels around the same centre, so the sign on it
    // stays where it is.
    const Box key = Box{4, 4, 15, 15}.Inset(state.pressed ? 1 : 0);
    if (state.on)
        picture.Fill(key, LitColour(state, accent), kPlateRadius);
    else
        DrawFace(picture, key, state.pressed ? kWell : kButton, kEdge, kPlateRadius);

    // Dark on a lit key and light on an unlit one, to stand out from both.
    const Colour sign = state.on ? kWell : kLabelInk;
    const Point centre = key.Centre();
    // The arc covers 276 degrees and leaves a gap of 84 around 270, where the stem drawn next
    // stands.
    picture.Arc({centre.x, centre.y + 0.25}, 3.6, -48, 228, sign, 1.25);
    picture.Fill({centre.x - 0.6, centre.y - 4.5, 1.2, 4.5}, sign);
}

void DrawCheckBox(Picture& picture, const SwitchState& state, Colour accent)
{
    const Box box{1, 1, 11, 11};
    if (!state.on)
    {
        // A box at rest already has the colour of a well, so pressing has to show as a lighter
        // fill instead of a darker one.
        DrawFace(picture, box, state.pressed ? kButtonHover : kWell, kBrightEdge, 2);
        return;
    }
    picture.Fill(box, LitColour(state, accent), 2);
    // Drawn after the fill, which would cover it.
    picture.Stroke({{3.7, 6.7}, {5.7, 8.7}, {9.3, 4.4}}, kWell, 1.6);
}

// The lamp changes its shape as well as its colour, from a ring to a disc around the same point.
// It sits at the left end, which leaves the rest of the button free.
void DrawOnOffButton(Picture& picture, const SwitchState& state)
{
    constexpr Point kLamp{10.5, 10.5};
    DrawFace(picture, picture.Bounds(), state.pressed ? kWell : kButton, state.on ? kAmber.Faded(0.7) : kEdge);
    if (state.on)
        picture.Disc(kLamp, 3.5, kAmber);
    else
        picture.Ring(kLamp, 3, kFaintInk);
}

void AddSwitches(Gallery& gallery, const SwitchState& state)
{
    constexpr Size kLightSize{22, 22};
    constexpr Size kCheckBoxSize{13, 14}; // the check box is as wide as it is high and keeps one column free

    // The loop runs over copies of the two sides that last only as long as the loop, and the
    // lambda refers to them. Add must not keep it for later.
    for (const Side& side : {kZevizev, kGenerator})
    {
        gallery.Add(std::string("Module/") + side.name + "/Light_" + state.light, kLightSize,
                    [&](Picture& picture) { DrawModuleLight(picture, state, side.accent); });
    }
    gallery.Add(std::string("CheckBox/CheckBox_") + state.checkBox, kCheckBoxSize,
                [&](Picture& picture) { DrawCheckBox(picture, state, kAmber); });
    gallery.Add(std::string("CheckBox/Generator_CheckBox_") + state.checkBox, kCheckBoxSize,
                [&](Picture& picture) { DrawCheckBox(picture, state, kBlue); });
    gallery.Add(std::string("Button/FractavoOnOff_Blue_") + state.button, {95, kControlHeight},
                [&](Picture& picture) { DrawOnOffButton(picture, state); });
}

void DrawGear(Picture& picture, Colour colour)
{
    constexpr int kTeeth = 8;
    const Point centre = picture.Bounds().Centre();
    picture.Ring(centre, 3.3, colour, 2);
    for (int tooth = 0; tooth < kTeeth; ++tooth)
    {
        // Worked out from the left, so the division is one of doubles; tooth / kTeeth by itself
        // would be 0 for every tooth. Tooth 2 of 8 gives a quarter turn.
        const double angle = 2 * std::numbers::pi * tooth / kTeeth;
        const auto at = [&](double radius) {
            return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        };
        // Teeth start at 4, inside the outer edge of the ring, so that no gap shows between them.
        picture.Stroke({at(4), at(5)}, colour, 2);
    }
}

void AddIcons(Gallery& gallery, const std::string& state, Colour colour)
{
    constexpr Size kIconSize{14, 14};
    gallery.Add("Assorted/SettingsIcon_" + state, kIconSize, [&](Picture& picture) { DrawGear(picture, colour); });
    gallery.Add("Assorted/HelpIcon_" + state, kIconSize,
                [&](Picture& picture) { picture.Text("?", {7, 12}, {Weight::Bold, 13}, colour, Align::Centre); });
}

// The gray one has its fill as its edge and so shows no border.
constexpr Look kPlacemats[] = {
    {"Gray", kSunken, kSunken},
    {"Red", kSunken, kWarning.Faded(0.5)},
    {"Blue", kSunken, kBlue.Faded(0.5)},
};

// The toolkit's tab tints these, so only their shape counts.
void AddTabEnds(Gallery& gallery, const std::string& state)
{
    constexpr Size kEndSize{3, 17};
    // Far larger than the picture of 3 x 17, so only the left side and the upper left corner of
    // the tab are seen; the other sides fall outside.
    constexpr Box kTab{0, 0, 20, 30};
    gallery.Add("VelquinProperTab_Left_Edge_" + state, kEndSize,
                [&](Picture& picture) { picture.Outline(kTab, kWhite, kControlRadius); });
    // One pixel smaller on each side and in its radius, which makes its corner run parallel to the
    // outline's and fill it without covering it.
    gallery.Add("VelquinProperTab_Left_Fill_" + state, kEndSize,
                [&](Picture& picture) { picture.Fill(kTab.Inset(1), kWhite, kControlRadius - 1); });
}

// Only a face is drawn, with no text or lamp, so nothing but the corners and edges depends on the
// size.
void AddStretchable(Gallery& gallery, const std::string& name, Size size, const Look& look)
{
    gallery.Add(name, size, [&](Picture& picture) { DrawFace(picture, picture.Bounds(), look.fill, look.edge); });
}

} // namespace

void DrawButtons(Gallery& gallery)
{
    for (const Look& look : kPushButtons)
        AddStretchable(gallery, std::string("Button/FractavoPushButton_") + look.name, {65, kControlHeight}, look);
    for (const Look& look : kPlacemats)
        AddStretchable(gallery, std::string("FractavoControlPlacemat_") + look.name + "_Background", {100, 22}, look);
    for (const SwitchState& state : kSwitchStates)
        AddSwitches(gallery, state);

    AddIcons(gallery, "Normal", kInk);
    AddIcons(gallery, "Pressed", kAmber);
    // Both states get the same pictures under two names.
    AddTabEnds(gallery, "Active");
    AddTabEnds(gallery, "Inactive");
}

} // namespace Skin
