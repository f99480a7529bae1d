/*
 * Runs libpng over a file or a span of bytes and leaves the result in one image. Decode connects
 * the source, reads the header to size the pixel store, then lets libpng write its rows straight
 * into it. Errors inside libpng arrive as exceptions and become a false result. An object decodes
 * once, as its libpng structures are created in Decode and freed in the destructor.
 */
#include "UI/Graphics/PNG/Decoder.h"

#include "UI/Graphics/Color.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace UI::PNG
{

Decoder::~Decoder()
{
    png_destroy_read_struct(&m_pPng, &m_pInfo, nullptr);
}

bool Decoder::Decode()
{
    try
    {
        m_pPng = png_create_read_struct(png_get_libpng_ver(nullptr), nullptr, ThrowError, IgnoreWarning);
        m_pInfo = png_create_info_struct(m_pPng);
        // Also covers a failed first call, since libpng returns null here when given a null read
        // structure.
        if (!m_pInfo)
            return false;

        ConnectSource();
        ReadHeader();
        ReadPixels();
        return true;
    }
    catch (const LibPngError&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        // The size may be set while the pixels could not be allocated, so the image is emptied to
        // keep both in step. A LibPngError leaves it alone, for callers that accept partial
        // images.
        m_image = {};
        return false;
    }
}

void Decoder::pngReadFunction(png_structp pPng, png_bytep pDestination, size_t length)
{
    std::span<const uint8_t>& unread = static_cast<Decoder*>(png_get_io_ptr(pPng))->m_unread;
    // png_error throws, so the copy below never runs past the end of the input.
    if (length > unread.size())
        png_error(pPng, "pngReadFunction: Too many bytes requested");
    std::ranges::copy(unread.first(length), pDestination);
    unread = unread.subspan(length);
}

void Decoder::ConnectSource()
{
    if (m_pFile)
    {
        png_init_io(m_pPng, m_pFile);
        // Tells libpng that the signature is gone from the stream. Bytes in memory still include
        // it.
        png_set_sig_bytes(m_pPng, kSignatureSize);
    }
    else
    {
        png_set_read_fn(m_pPng, this, pngReadFunction);
    }
}

void Decoder::ReadHeader()
{
    png_read_info(m_pPng, m_pInfo);
    m_image.m_width = png_get_image_width(m_pPng, m_pInfo);
    m_image.m_height = png_get_image_height(m_pPng, m_pInfo);
    m_image.m_bAlphaChannel =
        (png_get_color_type(m_pPng, m_pInfo) & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_pPng, m_pInfo, PNG_INFO_tRNS);
    // Describes the file's own format, so it must be read before ReadPixels asks for conversions.
    m_image.m_bSixteenBit = png_get_bit_depth(m_pPng, m_pInfo) > CHAR_BIT;
    m_image.m_pixels.resize(static_cast<size_t>(m_image.m_width) * m_image.m_height);
}

void Decoder::ReadPixels()
{
    static_assert(std::endian::native == std::endian::little, "The bytes B, G, R, A must read as 0xAARRGGBB");
    // Palette, low-depth grey and tRNS become full channels, 16 bits become 8, grey becomes RGB,
    // and images without alpha get an opaque byte. Each pixel thus fills exactly one 32-bit word.
    png_set_expand(m_pPng);
    png_set_strip_16(m_pPng);
    png_set_gray_to_rgb(m_pPng);
    png_set_bgr(m_pPng);
    png_set_filler(m_pPng, kOpaque, PNG_FILLER_AFTER);
    png_set_interlace_handling(m_pPng);
    png_read_update_info(m_pPng, m_pInfo);

    std::vector<png_bytep> rows(m_image.m_height);
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(&m_image.m_pixels[y * m_image.m_width]);
    png_read_image(m_pPng, rows.data());
    // Reads on to the end of the file, so one cut short after its last row still counts as failed.
    png_read_end(m_pPng, nullptr);
}

} // namespace UI::PNG
