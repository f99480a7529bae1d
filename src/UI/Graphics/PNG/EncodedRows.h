#pragma once

#include "UI/Graphics/PNG/LibPng.h"
#include "UI/Graphics/PNG/Write.h"

#include <climits>

namespace UI::PNG
{

/// A bitmap's pixels in the form in which they go into a file.
struct EncodedRows
{
    /// Chooses the most compact colour type that loses nothing and that the options allow.
    static EncodedRows From(const Bitmap& bitmap, Depth depth, const WriteOptions& options);

    int m_colorType = PNG_COLOR_TYPE_RGB;
    int m_bitDepth = CHAR_BIT;
    std::vector<png_byte> m_bytes; ///< Row after row. An index takes a whole byte, whatever the depth.
    std::vector<png_color> m_palette;
    bool m_bFirstEntryTransparent = false;
};

} // namespace UI::PNG
