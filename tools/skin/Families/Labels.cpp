/*
 * Turns tables of words into label pictures, each just large enough for its text. DrawLabels pairs
 * each table with a name prefix and a style, and AddLabels measures every text, sizes the picture
 * and draws it. Words are grouped by the margin and colour they need, which is why some tables
 * hold one entry. Tables that share a prefix share one set of names, so a name must not appear
 * twice among them. The logos come last and have fixed sizes.
 */
#include "Families.h"
#include "Motifs.h"

#include <cmath>
#include <span>

namespace Skin
{
namespace
{

// The name ends the name of the picture and the text is what it shows. They may differ:
// Generator_Lo-fi reads SAMPLE RATE.
struct Label
{
    const char* name;
    const char* text;
};

/// Controls draw a label at a fixed place; the margin moves the capitals from there to where they
/// line up with their neighbours.
struct Style
{
    Font font = kLabelFont;
    // Has to belong to the font: the baseline is worked out from it, and a value too small cuts
    // off the tops of the letters.
    int capHeight = kLabelCapHeight;
    Colour colour = kLabelInk;
    // Blank space on the left and at the top only. The right and bottom get none, so a larger
    // margin moves the text and enlarges the picture by the same amount.
    Size margin = {};
};

// Font and cap height are replaced together, since the defaults belong to the label font.
constexpr Style kModuleStyle{.font = kTitleFont, .capHeight = kTitleCapHeight, .colour = kInk, .margin = {4, 1}};
constexpr Label kModuleTitles[] = {
    {"BitReduction", "BIT REDUCTION"},
    {"BufferPosition", "BUFFER POSITION"},
    {"DelayBand-Pass", "DELAY BAND-PASS"},
    {"DryGain", "DRY GAIN"},
    {"EffectGain", "EFFECT GAIN"},
    {"GateWidth", "GATE WIDTH"},
    {"High-Pass", "HIGH-PASS"},
    {"JumpPan", "JUMP PAN"},
    {"Lo-Fi", "LO-FI"},
    {"Low-Pass", "LOW-PASS"},
    {"Quantize", "QUANTIZE"},
    {"StereoDelay", "STEREO DELAY"},
    {"Zevizev", "ZEVIZEV"},
};

// Several names may carry the same text, as LeftCutoffFrequency and Generator_LeftCutoffFrequency
// do; each still gets a picture of its own and can be reworded alone.
constexpr Label kControlLabels[] = {
    {"BitDepth", "BIT DEPTH"},
    {"CutoffFrequency", "CUTOFF FREQUENCY"},
    {"DelayTimeLeft", "LEFT DELAY TIME"},
    {"DelayTimeRight", "RIGHT DELAY TIME"},
    {"DryWet", "DRY / WET"},
    {"Feedback", "FEEDBACK"},
    {"Generator_GeneratorGain", "LEVEL"},
    {"Generator_LeftCutoffFrequency", "LEFT CUTOFF"},
    {"Generator_Lo-fi", "SAMPLE RATE"},
    {"Generator_Pitch", "TRANSPOSE"},
    {"Generator_ResonanceLeft", "LEFT RESONANCE"},
    {"Generator_ResonanceRight", "RIGHT RESONANCE"},
    {"Generator_RightCutoffFrequency", "RIGHT CUTOFF"},
    {"Generator_ZevizevGateSend", "AMOUNT"},
    {"GridRangeLeft", "LEFT GRID RANGE"},
    {"GridRangeRight", "RIGHT GRID RANGE"},
    {"LeftCutoffFrequency", "LEFT CUTOFF"},
    {"Level", "LEVEL"},
    {"Lock_LR", "LOCK L/R"},
    {"MicroPositionLeft", "LEFT MICRO POSITION"},
    {"MicroPositionRight", "RIGHT MICRO POSITION"},
    {"Resonance", "RESONANCE"},
    {"ResonanceLeft", "LEFT RESONANCE"},
    {"ResonanceRight", "RIGHT RESONANCE"},
    {"Reverse", "REVERSE "}, // the blank keeps it clear of its check box
    {"RightCutoffFrequency", "RIGHT CUTOFF"},
    {"SampleRate", "SAMPLE RATE"},
    {"StepTime", "STEP TIME"},
    {"WidthPercentage", "WIDTH"},
    {"ZevizevLength", "LENGTH"},
};

// These, the placemat labels and the long table above share a prefix but not a margin, hence the
// separate tables.
constexpr Label kSingleSliderLabels[] = {{"Pan", "PAN"}, {"Tail", "TAIL"}};
constexpr Label kPlacematLabels[] = {{"GridSize", "GRID SIZE"}, {"Mode", "MODE"}, {"MovementMode", "MOVEMENT"}};
constexpr Label kBufferLabels[] = {{"LeftBuffer", "LEFT BUFFER"}, {"RightBuffer", "RIGHT BUFFER"}};

constexpr Label kButtonLabels[] = {{"PresetManager", "PRESET MANAGER"}, {"Save", "SAVE"}};
// An array of one, because AddLabels takes a span; the entry stands alone for its warning colour.
constexpr Label kResetLabel[] = {{"Reset", "RESET"}};
constexpr Label kPalindromeLabel[] = {{"PalindromeLooping", "PALINDROME"}};
constexpr Label kPresetManagerLabels[] = {
    {"CloneBank", "CLONE BANK"},  {"DeleteBank", "DELETE BANK"}, {"NewFolder", "NEW FOLDER"}, {"Save", "SAVE"},
    {"SaveAsNew", "SAVE AS NEW"},
};

// A picture is as wide as the left margin and the text, and as high as the top margin, the
// capitals and one row more.
void AddLabels(Gallery& gallery, const std::string& prefix, std::span<const Label> labels, const Style& style)
{
    // Enough for capitals, which stand on the baseline. Small letters that reach below it, such as
    // g or p, would be cut off.
    constexpr int kBelowBaseline = 1;
    for (const Label& label : labels)
    {
        const int baseline = style.margin.height + style.capHeight;
        // Rounded up, so that the last letter is not clipped: a text 37.2 wide with a margin of 4
        // gives 4 + 38 = 42.
        const int width = style.margin.width + static_cast<int>(std::ceil(TextWidth(label.text, style.font)));
        gallery.Add(prefix + label.name, {width, baseline + kBelowBaseline}, [&](Picture& picture) {
            // Text is placed by its baseline and not by its top, so the y is the top margin plus
            // the cap height.
            const Point start{static_cast<double>(style.margin.width), static_cast<double>(baseline)};
            picture.Text(label.text, start, style.font, style.colour);
        });
    }
}

// Nothing is measured here, unlike in AddLabels: whoever changes a text or its font has to adjust
// the size by hand.
void AddLogos(Gallery& gallery)
{
    gallery.Add("Logos/Emblem", {40, 40}, [](Picture& picture) { DrawEmblem(picture, picture.Bounds()); });
    gallery.Add("Logos/Fractavo", {130, 28}, [](Picture& picture) { DrawWordMark(picture, {0, 24}, 30); });
    gallery.Add("Logos/Qvortex", {80, 12},
                [](Picture& picture) { picture.Text("QVORTEX", {2, 9}, {Weight::SemiBold, 9, 3.5}, kFaintInk); });
}

} // namespace

void DrawLabels(Gallery& gallery)
{
    AddLabels(gallery, "Labels/Label_Module_", kModuleTitles, kModuleStyle);
    // The empty braces stand for the default style: label font, label ink and no margin.
    AddLabels(gallery, "Labels/Label_Control_", kControlLabels, {});
    AddLabels(gallery, "Labels/Label_Control_", kSingleSliderLabels, {.margin = {6, 1}});
    AddLabels(gallery, "Labels/Label_Control_", kPlacematLabels, {.margin = {3, 0}});
    AddLabels(gallery, "Labels/Label_", kBufferLabels, {.margin = {3, 0}});
    AddLabels(gallery, "Labels/Label_Button_", kButtonLabels, {.colour = kInk, .margin = {0, 1}});
    // A style given here names only what differs; the font and cap height stay those of the label
    // font, here and in the calls below.
    AddLabels(gallery, "Labels/Label_Button_", kResetLabel, {.colour = kWarning, .margin = {0, 1}});
    AddLabels(gallery, "Labels/Label_Button_", kPalindromeLabel, {.colour = kInk, .margin = {11, 1}});
    AddLabels(gallery, "PresetManager/Labels/Label_", kPresetManagerLabels, {.colour = kInk, .margin = {0, 1}});
    AddLogos(gallery);
}

} // namespace Skin
