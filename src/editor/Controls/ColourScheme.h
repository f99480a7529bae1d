#pragma once

#include <cstdint>

namespace UI
{

class Canvas;

/// The product's fonts, by their index in the canvas.
namespace ProductFont
{
enum Index : uint32_t
{
    Normal,
    Small,
    Medium
};
} // namespace ProductFont

/// Both must run before the first control is made on the canvas.
void RegisterFonts(Canvas& canvas);
void ApplyColourScheme(Canvas& canvas);

/// Gives the toolkit the product's scroll bars and frame colours, for the whole process.
void InstallProductHooks();

} // namespace UI
