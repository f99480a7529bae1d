#pragma once

#include "Geometry.h"

#include <cairo.h>

#include <string_view>

namespace Skin
{

enum class Weight
{
    Regular,
    Medium,
    SemiBold,
    Bold,
};

/// A cut of Inter, with its size and the extra room between letters in pixels.
struct Font
{
    Weight weight;
    double size;
    double tracking = 0;
};

constexpr Font kTitleFont{Weight::SemiBold, 11, 0.7};
constexpr Font kLabelFont{Weight::Medium, 9, 0.55};
constexpr Font kNoteFont{Weight::Regular, 10, 0.1};
constexpr Font kBodyFont{Weight::Regular, 12};

constexpr int kTitleCapHeight = 8;
constexpr int kLabelCapHeight = 7;

double TextWidth(std::string_view text, const Font& font);

/// Adds the outlines of ASCII text to the current path. They are hinted vertically only and placed
/// between pixels horizontally, which keeps small lettering both crisp and evenly spaced.
void TraceText(cairo_t* pCairo, std::string_view text, Point baseline, const Font& font);

} // namespace Skin
