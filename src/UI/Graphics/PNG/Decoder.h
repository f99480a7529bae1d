#pragma once

#include "UI/Graphics/PNG/LibPng.h"
#include "Util/Object/noncopyable.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace UI::PNG
{

/// Decodes one PNG of any colour type to 0xAARRGGBB pixels.
class Decoder : noncopyable
{
public:
    static constexpr int kSignatureSize = 8;

    struct Image
    {
        uint32_t m_width = 0;
        uint32_t m_height = 0;
        bool m_bAlphaChannel = false;
        bool m_bSixteenBit = false; ///< The pixels hold the high bytes.
        std::vector<uint32_t> m_pixels;
    };

    explicit Decoder(std::span<const uint8_t> bytes) : m_unread(bytes) {}
    /// The file's signature has been read already.
    explicit Decoder(std::FILE* pFile) : m_pFile(pFile) {}
    ~Decoder();

    /// False if the PNG is damaged or cut short. The image then holds the rows that came before, and zeros.
    bool Decode();
    const Image& GetImage() const { return m_image; }
    Image TakeImage() { return std::move(m_image); }

private:
    static void pngReadFunction(png_structp pPng, png_bytep pDestination, size_t length);

    void ConnectSource();
    void ReadHeader();
    void ReadPixels();

    std::span<const uint8_t> m_unread;
    std::FILE* m_pFile = nullptr;
    png_structp m_pPng = nullptr;
    png_infop m_pInfo = nullptr;
    Image m_image;
};

} // namespace UI::PNG
