/*
 * Reads a PNG from a file or from memory into a planar bitmap, with Decoder doing the work and
 * Fill copying its pixels over. A file's alpha channel is kept.
 */
#include "UI/Graphics/PNG/Read.h"

#include "UI/Graphics/PNG/Decoder.h"

namespace UI::PNG
{
namespace
{

bool ReadSignature(std::FILE* pFile)
{
    // Takes the eight bytes that the decoder's file constructor expects to be consumed, leaving
    // the file at the first chunk.
    std::array<png_byte, Decoder::kSignatureSize> signature{};
    return std::fread(signature.data(), signature.size(), 1, pFile) == 1 &&
           png_sig_cmp(signature.data(), 0, signature.size()) == 0;
}

void Fill(Bitmap& bitmap, const Decoder::Image& image, Bitmap::Planes planes)
{
    bitmap.Resize(image.m_width, image.m_height, planes);
    for (size_t index = 0; index < image.m_pixels.size(); ++index)
        bitmap.SetPixel(index, image.m_pixels[index]);
}

} // namespace

Status ReadFile(const char* path, Bitmap& bitmap, Tolerance tolerance)
{
    const FileHandle pFile(std::fopen(path, "rb"));
    if (!pFile)
        return Status::CannotOpen;
    if (!ReadSignature(pFile.get()))
        return Status::Failed;

    Decoder decoder(pFile.get());
    // A strict failure returns before Fill, so the caller's bitmap stays as it was. A tolerant
    // read reports Done even after damage.
    if (!decoder.Decode() && tolerance == Tolerance::Strict)
        return Status::Failed;

    const Decoder::Image& image = decoder.GetImage();
    Fill(bitmap, image, image.m_bAlphaChannel ? Bitmap::Planes::RGBA : Bitmap::Planes::RGB);
    return Status::Done;
}

Status ReadMemory(std::span<const uint8_t> bytes, Bitmap& bitmap)
{
    Decoder decoder(bytes);
    if (!decoder.Decode())
        return Status::Failed;

    Fill(bitmap, decoder.GetImage(), Bitmap::Planes::RGB);
    return Status::Done;
}

} // namespace UI::PNG
