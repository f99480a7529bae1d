#pragma once

#include "UI/Graphics/PNG/Bitmap.h"

namespace UI::PNG
{

enum class Tolerance
{
    Strict,
    Tolerant ///< A damaged file gives the rows before the damage; the rest are 0.
};

Status ReadFile(const char* path, Bitmap& bitmap, Tolerance tolerance = Tolerance::Strict);

/// Drops the image's alpha.
Status ReadMemory(std::span<const uint8_t> bytes, Bitmap& bitmap);

} // namespace UI::PNG
