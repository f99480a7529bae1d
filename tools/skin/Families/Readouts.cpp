#include "Families.h"

#include <array>

namespace Skin
{
namespace
{

constexpr int kCell = 6;
constexpr int kGlyphRows = 5;

/// A run of glyphs as text art, one character per pixel, at the pitch of the sheet.
using Strip = std::array<std::string_view, kGlyphRows>;

// A to M
constexpr Strip kCapitalsAToM{
    ".###. ####. .#### ####. ##### ##### .#### #...# .###. ....# #...# #.... #...#",
    "#...# #...# #.... #...# #.... #.... #.... #...# ..#.. ....# #..#. #.... ##.##",
    "##### ####. #.... #...# ####. ####. #..## ##### ..#.. ....# ###.. #.... #.#.#",
    "#...# #...# #.... #...# #.... #.... #...# #...# ..#.. #...# #..#. #.... #...#",
    "#...# ####. .#### ####. ##### #.... .#### #...# .###. .###. #...# ##### #...#",
};

// N to Z
constexpr Strip kCapitalsNToZ{
    "#...# .###. ####. .###. ####. .#### ##### #...# #...# #...# #...# #...# #####",
    "##..# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#.",
    "#.#.# #...# ####. #.#.# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#..",
    "#..## #...# #.... #..#. #..#. ....# ..#.. #...# .#.#. ##.## .#.#. ..#.. .#...",
    "#...# .###. #.... .##.# #...# ####. ..#.. .###. ..#.. #...# #...# ..#.. #####",
};

// a to m
constexpr Strip kSmallAToM{
    "..... #.... ..... ....# ..... ..##. .#### #.... ..#.. ...#. #.... .##.. .....",
    ".#### #.... .###. ....# .###. .#... #...# #.... ..... ..... #..#. ..#.. ####.",
    "#...# ####. #.... .#### ##### ###.. .#### ####. ..#.. ...#. ###.. ..#.. #.#.#",
    "#..## #...# #.... #...# #.... .#... ....# #...# ..#.. ...#. #.#.. ..#.. #.#.#",
    ".##.# ####. .###. .#### .###. .#... .###. #...# ..#.. .##.. #..#. ..##. #.#.#",
};

// n to z
constexpr Strip kSmallNToZ{
    "..... ..... ..... ..... ..... ..... .#... ..... ..... ..... ..... ..... .....",
    "####. .###. ####. .#### #.##. ..### ####. #...# #...# #...# #..#. #...# ####.",
    "#...# #...# #...# #...# ##... .##.. .#... #...# #...# #.#.# .##.. .#.#. ..#..",
    "#...# #...# ####. .#### #.... ...## .#... #...# .#.#. #.#.# .##.. ..#.. .#...",
    "#...# .###. #.... ....# #.... .###. ..##. .#### ..#.. .#.#. #..#. ##... ####.",
};

// 1 to 9, 0
constexpr Strip kDigits{
    "..#.. ####. ####. #...# ##### .###. ##### .###. .###. .###.",
    ".##.. ....# ....# #...# #.... #.... ....# #...# #...# #...#",
    "..#.. .###. .###. ##### ####. ####. ...#. .###. .#### #...#",
    "..#.. #.... ....# ....# ....# #...# ..#.. #...# ....# #...#",
    ".###. ##### ####. ....# ####. .###. ..#.. .###. .###. .###.",
};

// / % . #, an unused cell, the blank, - +
constexpr Strip kSigns{
    "....# ##..# ..... .#.#. ..... ..... ..... .....", "...#. ##.#. ..... ##### ..... ..... ..... ..#..",
    "..#.. ..#.. ..... .#.#. ..... ..... .###. .###.", ".#... .#.## ..... ##### ..... ..... ..... ..#..",
    "#.... #..## ..#.. .#.#. ..... ..... ..... .....",
};

struct PlacedStrip
{
    Strip strip;
    int band;
    int firstColumn;
};

constexpr PlacedStrip kSheet[] = {
    {kCapitalsAToM, 0, 0}, {kCapitalsNToZ, 0, 13}, {kSmallAToM, 1, 0},
    {kSmallNToZ, 1, 13},   {kDigits, 2, 0},        {kSigns, 2, 10},
};

// The readout never shows the sheet's first column, nor the first row of a band.
constexpr Size kSheetSize{1 + 26 * kCell, 3 * kCell};

void DrawStrip(Picture& picture, const PlacedStrip& placed, Colour colour)
{
    double y = 1 + placed.band * kCell;
    for (const std::string_view row : placed.strip)
    {
        double x = 1 + placed.firstColumn * kCell;
        for (const char pixel : row)
        {
            if (pixel == '#')
                picture.Fill({x, y, 1, 1}, colour);
            ++x;
        }
        ++y;
    }
}

// A readout lies in its owner's well. An opaque background would show as a darker patch whenever the
// two are dimmed, so it has only the least opacity that still counts as having any.
void DrawBackground(Picture& picture)
{
    picture.Fill(picture.Bounds(), kWell.Faded(1.0 / 255));
}

} // namespace

void DrawReadouts(Gallery& gallery)
{
    gallery.Add("Readout/Readout_Background", {7 * kCell, kGlyphRows + 2}, DrawBackground);
    gallery.Add("Readout/Readout_Background_Small", {6 * kCell, kGlyphRows + 2}, DrawBackground);

    for (const Side& side : {kZevizev, kGenerator})
    {
        gallery.Add(std::string("Readout/Readout_Characters_") + side.name, kSheetSize, [&](Picture& picture) {
            for (const PlacedStrip& placed : kSheet)
                DrawStrip(picture, placed, side.pale);
        });
    }
}

} // namespace Skin
