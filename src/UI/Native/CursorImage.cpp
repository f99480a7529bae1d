/*
 * Supplies cursor pictures, either drawn from text art or decoded from bit planes. Find looks up
 * the drawing, settles the variant and has Draw paint the picture at the first request, then
 * serves it from a static map. Draw paints in layers, so a later colour covers an earlier one, and
 * pixels that no layer touches stay 0 and transparent. FromBits stores nothing itself.
 */
#include "UI/Native/CursorImage.h"

#include "UI/Graphics/Color.h"

#include <climits>
#include <map>
#include <mutex>
#include <string_view>

namespace UI
{

namespace
{

using Variant = Cursor::Variant;

/// In `art`, '#' is black and '.' is white. The black gets a white edge, so that it shows on any background.
struct Drawing
{
    CursorType type;
    Size size;
    Point hotSpot;
    // The top left corner of the plus or minus sign. Drawings without one exist only as Plain.
    std::optional<Point> markPos;
    // Rows are split at line breaks. A break right after the opening bracket makes row 0 empty,
    // which the hot spots allow for: the centre of the plus in ZoomIn is at (5, 5).
    std::string_view art;
};

constexpr Size kStandardSize{32, 32};
constexpr int kMarkSize = 5;

// clang-format off
constexpr Drawing kDrawings[] = {
    {CursorType::Invisible, kStandardSize, {0, 0}, {}, ""},
    {CursorType::InvertingBar, kStandardSize, {8, 3}, {}, ""},
    {CursorType::ZoomIn, kStandardSize, {5, 5}, {}, R"(
   #####
  #.....#
 #...#...#
 #...#...#
 #.#####.#
 #...#...#
 #...#...#
  #.....##
   ########
         ###
          ###
           ###
            ##)"},
    {CursorType::ZoomOut, kStandardSize, {5, 5}, {}, R"(
   #####
  #.....#
 #.......#
 #.......#
 #.#####.#
 #.......#
 #.......#
  #.....##
   ########
         ###
          ###
           ###
            ##)"},
    {CursorType::SelectColumns, kStandardSize, {4, 7}, Point{8, 8}, R"(
  #####
    #
    #
    #
    #
    #
   ###
    #
    #
    #
    #
    #
  #####)"},
    {CursorType::SelectRows, kStandardSize, {7, 3}, Point{10, 10}, R"(
 #           #
 #           #
 #############
 #           #
 #           #)"},
    {CursorType::SelectArea, kStandardSize, {6, 7}, Point{10, 10}, R"(

      #
      #
      #
      #
      #
 ###########
      #
      #
      #
      #
      #)"},
    {CursorType::Hand, kStandardSize, {8, 3}, {}, R"(
        ##
    ## #..###
   #..##..#..#
   #..##..#..# #
    #..#..#..##.#
    #..#..#..#..#
  ## #.......#..#
 #..##..........#
 #...#.........#
  #............#
   #...........#
   #..........#
    #.........#
     #.......#
      ########)"},
    {CursorType::Lasso, {19, 23}, {0, 0}, Point{12, 19}, R"(#
##
###
####
#####
######
#######
########
#####
## ##
#   ##
    ##
           ###
       ####   ##
      #         #
     #          #
     #         #
      ##    ###
        ####
       #
      #
     #)"},
    {CursorType::Wand, {19, 18}, {7, 6}, Point{13, 0}, R"(
       #
   #   #
    #

 ##    ##  #
       ###
    #   ###
   #     ###
          ###
           ###
            ###
             ###
              ###
               ###
                ##)"},
};
// clang-format on

void Put(CursorImage& image, const Point& pos, uint32_t uColor)
{
    // White edges may reach outside the image. The edge around a pixel at (0, 0) starts at (-1,
    // -1), which would index before the buffer.
    if (Rect::FromSize(image.size).Contains(pos))
        image.pixels[static_cast<size_t>(pos.m_y) * image.size.m_xWidth + pos.m_x] = uColor;
}

void Fill(CursorImage& image, const Rect& rect, uint32_t uColor)
{
    // The rectangle's right and bottom are included, so one with equal corners is a single pixel.
    for (int y = rect.m_top; y <= rect.m_bottom; ++y)
    {
        for (int x = rect.m_left; x <= rect.m_right; ++x)
            Put(image, {x, y}, uColor);
    }
}

// Empty art has no places, which leaves the whole picture transparent.
std::vector<Point> PlacesOf(char ink, std::string_view art)
{
    std::vector<Point> places;
    Point pos;
    for (const char character : art)
    {
        if (character == ink)
            places.push_back(pos);
        pos = character == '\n' ? Point{0, pos.m_y + 1} : Point{pos.m_x + 1, pos.m_y};
    }
    return places;
}

void DrawSign(CursorImage& image, const Point& pos, Variant variant, uint32_t uColor)
{
    // The bar lies in the middle row, 5 / 2 = 2 below the top. A plus is the same bar with an
    // upright through its middle column.
    Fill(image, Rect::FromXYWH(pos.m_x, pos.m_y + kMarkSize / 2, kMarkSize, 1), uColor);
    if (variant == Variant::Plus)
        Fill(image, Rect::FromXYWH(pos.m_x + kMarkSize / 2, pos.m_y, 1, kMarkSize), uColor);
}

CursorImage Draw(const Drawing& drawing, Variant variant)
{
    CursorImage image{.size = drawing.size, .hotSpot = drawing.hotSpot};
    // Makes room for the sign and its shadow, which reaches one pixel further down. The lasso
    // grows from 23 rows to 19 + 5 + 1 = 25, while the wand keeps its 18.
    if (variant != Variant::Plain)
        image.size.m_yHeight = std::max(image.size.m_yHeight, drawing.markPos->m_y + kMarkSize + 1);
    image.pixels.resize(static_cast<size_t>(image.size.m_xWidth) * image.size.m_yHeight);

    const std::vector<Point> black = PlacesOf('#', drawing.art);
    // Each black pixel first whitens the 3 by 3 block around it.
    for (const Point& pos : black)
        Fill(image, Rect::FromCorners(pos, pos).Inset(-1), kWhite);
    for (const Point& pos : PlacesOf('.', drawing.art))
        Put(image, pos, kWhite);
    // Black has to come after all the edges, since the edge of one black pixel covers its black
    // neighbours.
    for (const Point& pos : black)
        Put(image, pos, kBlack);

    if (variant != Variant::Plain)
    {
        // The black copy, one pixel down and to the right, goes first and shows as a shadow beside
        // the white sign.
        DrawSign(image, *drawing.markPos + Point{1, 1}, variant, kBlack);
        DrawSign(image, *drawing.markPos, variant, kWhite);
    }
    return image;
}

// Bit 10 is in byte 1, shifted down by 8 - 1 - 2 = 5. Counting straight on across rows works only
// because rows are whole bytes.
bool BitAt(std::span<const uint8_t> plane, size_t uIndex)
{
    return (plane[uIndex / CHAR_BIT] >> (CHAR_BIT - 1 - uIndex % CHAR_BIT) & 1) != 0;
}

} // namespace

std::optional<CursorImage> CursorImage::FromBits(const Size& size, const Point& hotSpot,
                                                 std::span<const uint8_t> maskPlane,
                                                 std::span<const uint8_t> imagePlane)
{
    if (!size.HasArea() || size.m_xWidth % CHAR_BIT != 0)
        return {};
    const size_t uCount = static_cast<size_t>(size.m_xWidth) * static_cast<size_t>(size.m_yHeight);
    // The shorter plane decides. A 32 by 32 cursor has 1024 pixels and needs 128 bytes in each;
    // bytes beyond that are ignored.
    if (std::min(maskPlane.size(), imagePlane.size()) < uCount / CHAR_BIT)
        return {};

    CursorImage image{size, hotSpot, std::vector<uint32_t>(uCount)};
    for (size_t i = 0; i < uCount; ++i)
    {
        // Where the mask bit is set, the image bit is not looked at and the pixel stays 0.
        if (!BitAt(maskPlane, i))
            image.pixels[i] = BitAt(imagePlane, i) ? kWhite : kBlack;
    }
    return image;
}

const CursorImage* CursorImage::Find(CursorType type, Variant variant)
{
    const Drawing* pDrawing = std::ranges::find(kDrawings, type, &Drawing::type);
    if (pDrawing == std::end(kDrawings))
        return nullptr;

    // Dropping the variant gives such a drawing a single map entry and keeps Draw from reading a
    // missing mark position. For a value beyond Minus, the selection cursors give the plain hand,
    // and the lasso and wand give null. That inner call comes before the lock, as the mutex cannot
    // be taken twice by one thread.
    if (!pDrawing->markPos)
        variant = Variant::Plain;
    else if (variant > Variant::Minus)
        return type < CursorType::Hand ? Find(CursorType::Hand, Variant::Plain) : nullptr;

    // Locked, because a host may run the editors of two instances on different threads.
    static std::mutex mutex;
    static std::map<std::pair<CursorType, Variant>, CursorImage> images;
    const std::lock_guard lock(mutex);
    CursorImage& image = images[{type, variant}];
    // No pixels means that the entry is new, since every drawing has an area. The entry stays in
    // place and is not changed again, so callers may keep the pointer.
    if (image.pixels.empty())
        image = Draw(*pDrawing, variant);
    return &image;
}

} // namespace UI
