#include "Families.h"
#include "Motifs.h"

namespace Skin
{
namespace
{

constexpr int kHeadHeight = 16;
constexpr int kViewHeight = 66;

// A left handle is taken by the six columns that end on its line, the image's eleventh.
constexpr Size kHandleSize{16, kViewHeight};
constexpr Box kGrip{5, 22, 6, 22};

/// A free handle is a short grip; a locked one becomes a bracket around the whole range.
void DrawHandle(Picture& picture, Colour colour, bool locked)
{
    constexpr double kBandInset = 4;
    picture.Fill(kGrip, colour, 2);
    picture.Fill({kGrip.Right() - 2, kGrip.y, 2, kGrip.height}, colour);
    picture.Fill({kGrip.x + 2, kGrip.y + 7, 2, kGrip.height - 14}, kWell.Faded(0.7));
    if (!locked)
        return;

    const Box spine{kGrip.Right() - 2, kBandInset, 2, kViewHeight - 2 * kBandInset};
    picture.Fill(spine, colour);
    for (const double y : {spine.y, spine.Bottom() - 2})
        picture.Fill({spine.x, y, 7, 2}, colour);
}

void AddHandles(Gallery& gallery, const char* end, Colour colour)
{
    for (const bool locked : {false, true})
    {
        const std::string ending = std::string(end) + (locked ? "_Locked" : "");
        gallery.Add("Position/Position_Handle_Left" + ending, kHandleSize,
                    [&](Picture& picture) { DrawHandle(picture, colour, locked); });
        gallery.Add("Position/Position_Handle_Right" + ending, kHandleSize, [&](Picture& picture) {
            picture.Mirror();
            DrawHandle(picture, colour, locked);
        });
    }
}

} // namespace

void DrawPositionView(Gallery& gallery)
{
    gallery.Add("Position/Position_Background", {kWellWidth + 4, kHeadHeight + kViewHeight}, [](Picture& picture) {
        DrawLabelMark(picture, {3, 4}, kAmber);
        DrawWell(picture, {2, kHeadHeight, kWellWidth, kViewHeight});
    });

    AddHandles(gallery, "Start", kRangeStart);
    AddHandles(gallery, "End", kRangeEnd);

    // The view draws its band very faintly, so these are at full strength.
    constexpr Size kBandSize{192, 4};
    gallery.Add("Position/Position_Gradient", kBandSize,
                [](Picture& picture) { picture.Ramp(picture.Bounds(), kRangeStart, kRangeEnd); });
    gallery.Add("Position/Position_Gradient_Reversed", kBandSize,
                [](Picture& picture) { picture.Ramp(picture.Bounds(), kRangeEnd, kRangeStart); });

    gallery.Add("Position/Position_MeterDot", {13, 12}, [](Picture& picture) {
        const Point centre = picture.Bounds().Centre();
        picture.Disc(centre, 6, kPlayingAmber.Faded(0.25));
        picture.Disc(centre, 3.5, kPlayingAmber);
    });
}

} // namespace Skin
