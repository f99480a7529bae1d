#pragma once

#include <cstdint>

namespace Skin
{

/// An sRGB colour (0xRRGGBB) and how opaque it is drawn.
struct Colour
{
    std::uint32_t rgb = 0;
    double opacity = 1.0;

    [[nodiscard]] constexpr Colour Faded(double factor) const { return {rgb, opacity * factor}; }
};

// Surfaces, from the deepest to the most raised.
constexpr Colour kBlack{0x000000};
constexpr Colour kWell{0x07080A};
constexpr Colour kPage{0x0D0F13};
constexpr Colour kSunken{0x11141A};
constexpr Colour kPlate{0x181C23};
constexpr Colour kCard{0x1E232C};
constexpr Colour kButton{0x272D37};
constexpr Colour kButtonHover{0x363E4B};

// Lines.
constexpr Colour kOutline{0x2A303A};
constexpr Colour kEdge{0x3B4350};
constexpr Colour kBrightEdge{0x5C6778};

// Lettering and handles.
constexpr Colour kFaintInk{0x778294};
constexpr Colour kLabelInk{0xA9B2C0};
constexpr Colour kInk{0xE8ECF2};
constexpr Colour kWhite{0xFFFFFF};

// Amber means the repeating side and blue the generator side, wherever they appear.
constexpr Colour kAmber{0xFFBA00};
constexpr Colour kPlayingAmber{0xFFD200};
constexpr Colour kPaleAmber{0xFFE3A1};
constexpr Colour kBlue{0x00A8FF};
constexpr Colour kPaleBlue{0xB0E2FF};

/// For what discards the user's edits.
constexpr Colour kWarning{0xFF9484};

// The position view draws its start and end lines in these; their handles match.
constexpr Colour kRangeStart{0x00B4FF};
constexpr Colour kRangeEnd{0x8DF569};

/// One of the effect's two sides: the word for it in image names, and its colours.
struct Side
{
    const char* name;
    Colour accent;
    Colour pale;
};

constexpr Side kZevizev{"Zevizev", kAmber, kPaleAmber};
constexpr Side kGenerator{"Generator", kBlue, kPaleBlue};

} // namespace Skin
