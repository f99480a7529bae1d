// The plates and captions behind the controls. They must agree with FractavoView.layout and
// NoiseControls.layout, which place the controls on them.

#include "Families.h"
#include "Motifs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace Skin
{
namespace
{

// Four column pitches after the first gutter end exactly at this width, 8 + 4 x 248 = 1000, so the
// last plate leaves a gutter on its right too. The last row of plates ends at 620 + 76 = 696, one
// gutter above the bottom.
constexpr Size kEditorSize{1000, 704};
constexpr double kHeaderHeight = 76;

// The editor is four columns of plates.
constexpr double kGutter = 8;
constexpr double kColumnPitch = 248;
constexpr double kPadding = 16;

// The x where text starts in a plate of this column: 24, 272, 520 and 768 for columns 0 to 3. Text
// on the bare page uses it too, to line up with the plates below.
constexpr double ContentLeft(int column)
{
    return kGutter + column * kColumnPitch + kPadding;
}

struct Module
{
    int column;
    int columnCount;
    double top;
    double height;

    // A wide module also covers the gutters between its columns and gives up only the one on its
    // right: two columns make 2 x 248 - 8 = 488, which is two plates of 240 and the gutter between
    // them.
    [[nodiscard]] constexpr Box Plate() const
    {
        return {kGutter + column * kColumnPitch, top, columnCount * kColumnPitch - kGutter, height};
    }
};

// These two have names because DrawEditor also places text by their tops.
constexpr Module kLengthsModule{0, 4, 122, 88};
constexpr Module kZevizevModule{0, 1, 218, 106};
// Within a column, each plate starts one gutter below the end of the one above, as in 122 + 88 + 8
// = 218. The left and right halves split their height differently but meet again at 620, so a
// changed height has to be made up for within its half.
constexpr Module kEditorModules[] = {
    kLengthsModule,   // note matrix
    kZevizevModule,   // zevizev
    {1, 1, 218, 106}, // quantize
    {0, 1, 332, 110}, // gate width
    {1, 1, 332, 110}, // jump pan
    {0, 2, 450, 162}, // buffer position
    {0, 1, 620, 76},  // dry gain
    {1, 1, 620, 76},  // effect gain
    {2, 2, 218, 126}, // stereo delay
    {2, 2, 352, 126}, // delay band-pass
    {2, 1, 486, 126}, // low-pass
    {3, 1, 486, 126}, // high-pass
    {2, 1, 620, 76},  // lo-fi
    {3, 1, 620, 76},  // bit reduction
};

struct Caption
{
    const char* text;
    // Counted from the edge of the picture, not of a plate.
    double left;
};

constexpr Caption kZevizevCaptions[] = {{"GESTURE LENGTH", 24}, {"GRID", 148}, {"RELEASE MODE", 272}, {"LOOPING", 384}};
constexpr Caption kGeneratorCaptions[] = {
    {"END AT MEASURE", 24}, {"END ON BEAT", 148}, {"GRID", 272}, {"RELEASE MODE", 384}};

// The generator panel covers the editor from here down, the row of selectors included.
constexpr int kSelectorRowTop = 82;

// The editor has this row at 82 and the generator panel at 0. As the panel lies 82 down the
// editor, BANK and the hints fall on the same pixels in both, and only the captions change.
void DrawSelectorRow(Picture& picture, double top, std::span<const Caption> captions)
{
    const double baseline = top + 9;
    for (const Caption& caption : captions)
        picture.Text(caption.text, {caption.left, baseline}, kLabelFont, kLabelInk);
    picture.Text("BANK", {ContentLeft(2), baseline}, kLabelFont, kLabelInk);

    picture.Text("Double-click a range to lock its handles,", {ContentLeft(3), top + 15}, kNoteFont, kFaintInk);
    picture.Text("or a value to type it. Right-click for more.", {ContentLeft(3), top + 29}, kNoteFont, kFaintInk);
}

void DrawHeader(Picture& picture)
{
    picture.Fill({0, 0, kEditorSize.width, kHeaderHeight}, kPlate);
    picture.Fill({0, kHeaderHeight - 1, kEditorSize.width, 1}, kOutline);
    // One line in the middle of each gutter: column 1 gives 248 + 4 - 1 = 251, in a gutter that
    // runs from 248 to 256.
    for (const int column : {1, 2, 3})
        picture.Fill({column * kColumnPitch + kGutter / 2 - 1, 14, 1, 48}, kOutline);
    picture.Text("PRESETS", {ContentLeft(2), 28}, kTitleFont, kInk);
}

// Later calls paint over earlier ones, so the page comes first and the texts follow their plates.
void DrawEditor(Picture& picture)
{
    picture.Fill(picture.Bounds(), kPage);
    DrawHeader(picture);
    DrawSelectorRow(picture, kSelectorRowTop, kZevizevCaptions);
    for (const Module& module : kEditorModules)
        DrawPlate(picture, module.Plate());

    const double left = ContentLeft(0);
    picture.Text("ZEVIZEV LENGTHS", {left, kLengthsModule.top + 19}, kTitleFont, kInk);
    picture.Text("Click to add or remove.", {left, kLengthsModule.top + 64}, kNoteFont, kFaintInk);
    picture.Text("Ctrl-click for one alone.", {left, kLengthsModule.top + 78}, kNoteFont, kFaintInk);
    picture.Text("Sweeps through the lengths lit above.", {left, kZevizevModule.top + 91}, kNoteFont, kFaintInk);
}

/// A picture of what a generator module does: a level from 0 to 1 over a time from 0 to 1.
using Envelope = double (*)(double time);

constexpr double kTurn = 2 * std::numbers::pi;

// A quadratic rise from 0.06 to 1, of which the grain takes away at most 55 percent. The grain is
// made of sines and not of random numbers, so every run draws the same bars.
double Swell(double time)
{
    const double grain = std::abs(std::sin(time * 911) * std::cos(time * 347));
    return (0.06 + 0.94 * time * time) * (0.45 + 0.55 * grain);
}

double Fade(double time)
{
    return time;
}

// Six gates, each open for 60 percent of its time. A plate one column wide has 42 bars, 7 to a
// gate, of which 4 are tall and 3 are closed.
double Gates(double time)
{
    return std::fmod(time * 6, 1) < 0.6 ? 0.8 : 0;
}

// The phase reaches 0.5 + 2 = 2.5 turns at the end. The absolute value makes a hump of each half
// turn, so there are five, each narrower than the last.
double Chirp(double time)
{
    return std::abs(std::sin(kTurn * (0.5 * time + 2 * time * time)));
}

// Half a sine held in seven steps. Taking the middle of each step keeps the picture symmetric: the
// outer steps stand at about 0.22 and the fourth at 1.
double Steps(double time)
{
    return std::sin(kTurn / 2 * (std::floor(time * 7) + 0.5) / 7);
}

double Bell(double time)
{
    return 1 / (1 + std::pow((time - 0.5) * 9, 2));
}

// Six echoes: the second term drops within each sixth and starts again, while the first lowers the
// peaks from 1 to about 0.16 for the last.
double Echoes(double time)
{
    return std::exp(-2.2 * time - 4 * std::fmod(time * 6, 1));
}

// Draws bars that reach equally far above and below the middle of the area. The envelope must stay
// between 0 and 1, or bars leave the area.
void DrawEnvelope(Picture& picture, const Box& area, Envelope envelope)
{
    constexpr double kBarPitch = 5;
    constexpr double kBarWidth = 2;
    // The last bar needs its width but no gap after it: a width of 208 gives 206 / 5 = 41 gaps and
    // so 42 bars, the last ending at 207.
    const int barCount = static_cast<int>((area.width - kBarWidth) / kBarPitch) + 1;
    for (int bar = 0; bar < barCount; ++bar)
    {
        const double level = envelope((bar + 0.5) / barCount);
        // Whole pixels keep the ends sharp, and the minimum of 1 leaves a closed gate visible as a
        // dot two pixels high.
        const double reach = std::max(1.0, std::round(level * area.height / 2));
        picture.Fill({area.x + bar * kBarPitch, area.Centre().y - reach, kBarWidth, 2 * reach},
                     kBlue.Faded(0.14 + 0.2 * level), 1);
    }
}

struct GeneratorModule
{
    const char* title;
    Module module;
    Envelope envelope;
    // Where set, the title moves to the right to leave room for the switch.
    bool hasSwitch = true;
};

// Tops count from the top of the panel: 40 here is 40 + 82 = 122 in the editor, where the lengths
// plate starts.
constexpr Module kSoundModule{0, 4, 40, 156};
constexpr GeneratorModule kSmallModules[] = {
    {"GENERATOR GAIN", {0, 1, 204, 166}, Fade, false},
    {"ZEVIZEV GATE SEND", {1, 1, 204, 166}, Gates},
    {"PITCH", {2, 1, 204, 166}, Chirp},
    {"LO-FI", {3, 1, 204, 166}, Steps},
};
// This module and the next are pictures of their own, made by AddGeneratorBorder; the panel shows
// the bare page in their place. Only the size of their plates is used, not the position.
constexpr GeneratorModule kBandPassModule{"BAND-PASS", {0, 2, 378, 236}, Bell};
constexpr GeneratorModule kDelayModule{"STEREO DELAY", {2, 2, 378, 236}, Echoes};

// The plate is a parameter of its own because the module is drawn either at its place in the panel
// or at the origin of a picture that it fills.
void DrawGeneratorModule(Picture& picture, const Box& plate, const GeneratorModule& module)
{
    constexpr double kSwitchWidth = 19;
    const double envelopeHeight = module.module.columnCount == 1 ? 52 : 64;

    DrawPlate(picture, plate);
    picture.Text(module.title, {plate.x + kPadding + (module.hasSwitch ? kSwitchWidth : 0), plate.y + 17}, kTitleFont,
                 kInk);
    DrawEnvelope(picture, {plate.x + kPadding, plate.y + 38, plate.width - 2 * kPadding, envelopeHeight},
                 module.envelope);
}

void DrawGeneratorPanel(Picture& picture)
{
    picture.Fill(picture.Bounds(), kPage);
    DrawSelectorRow(picture, 0, kGeneratorCaptions);

    const Box sound = kSoundModule.Plate();
    const double left = ContentLeft(0);
    DrawPlate(picture, sound);
    picture.Text("GENERATOR", {left, sound.y + 19}, kTitleFont, kInk);
    picture.Text("Plays a noise or a hit over your audio,", {left, sound.y + 42}, kNoteFont, kFaintInk);
    picture.Text("through the effects below.", {left, sound.y + 56}, kNoteFont, kFaintInk);
    picture.Text("SOUND", {left, sound.y + 115}, kLabelFont, kLabelInk);
    DrawEnvelope(
        picture,
        {ContentLeft(1), sound.y + kPadding, sound.Right() - kPadding - ContentLeft(1), sound.height - 2 * kPadding},
        Swell);

    for (const GeneratorModule& module : kSmallModules)
        DrawGeneratorModule(picture, module.module.Plate(), module);
}

void AddGeneratorBorder(Gallery& gallery, const std::string& name, const GeneratorModule& module)
{
    const Box plate = module.module.Plate();
    gallery.Add("Noise/Noise_Border_" + name, {static_cast<int>(plate.width), static_cast<int>(plate.height)},
                [&](Picture& picture) { DrawGeneratorModule(picture, picture.Bounds(), module); });
}

} // namespace

void DrawBackgrounds(Gallery& gallery)
{
    gallery.Add("Background", kEditorSize, DrawEditor);
    gallery.Add("GeneratorBackground", {kEditorSize.width, kEditorSize.height - kSelectorRowTop}, DrawGeneratorPanel);
    AddGeneratorBorder(gallery, "Bandpass", kBandPassModule);
    AddGeneratorBorder(gallery, "Delay", kDelayModule);
}

} // namespace Skin
