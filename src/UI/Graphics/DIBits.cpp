/*
 * Builds, copies and transforms images whose pixels lie in one vector, row after row at a fixed
 * stride. `Create`, `FromPixels` and `CreateDeferred` start from the empty image and fill it in
 * only if the size is acceptable, so bad input gives an empty image, not null. A deferred image
 * holds a function instead of pixels, and the first look at them runs it through `AdoptDeferred`.
 * The transforms write to a clone or a new image through pixel views.
 */
#include "UI/Graphics/DIBits.h"

#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PixelBuffer.h"

#include <utility>

namespace UI
{

shared_ptr<DIBits> DIBits::Create(const Size& size, checked_uint fill)
{
    auto pImage = std::make_shared<DIBits>();
    if (size.m_xWidth >= 0 && size.m_yHeight >= 0)
    {
        // Widened before multiplying, because 50000 x 50000 is already more than an int can hold.
        pImage->m_pixels.assign(static_cast<size_t>(size.m_xWidth) * size.m_yHeight, fill.Value());
        pImage->m_stride = size.m_xWidth;
        pImage->m_size = size;
    }
    return pImage;
}

shared_ptr<DIBits> DIBits::FromPixels(const Size& size, std::vector<uint32_t> pixels)
{
    auto pImage = std::make_shared<DIBits>();
    // The signs are tested first: as unsigned numbers, -1 times -1 is 1 and would match a vector
    // of one pixel.
    if (size.m_xWidth >= 0 && size.m_yHeight >= 0 &&
        pixels.size() == static_cast<size_t>(size.m_xWidth) * static_cast<size_t>(size.m_yHeight))
    {
        pImage->m_pixels = std::move(pixels);
        pImage->m_stride = size.m_xWidth;
        pImage->m_size = size;
    }
    return pImage;
}

shared_ptr<DIBits> DIBits::CreateDeferred(const Size& size, std::function<shared_ptr<DIBits>()> make)
{
    auto pImage = std::make_shared<DIBits>();
    if (size.m_xWidth >= 0 && size.m_yHeight >= 0)
    {
        pImage->m_stride = size.m_xWidth;
        pImage->m_size = size;
        pImage->m_pDeferred = std::make_shared<Deferred>();
        pImage->m_pDeferred->make = std::move(make);
    }
    return pImage;
}

DIBits::DIBits(const DIBits& other)
{
    *this = other;
}

DIBits& DIBits::operator=(const DIBits& other)
{
    if (this == &other)
        return *this;
    // A deferred source has no pixels to copy until this has run.
    other.MakePixels();
    m_pixels = other.m_pixels;
    m_stride = other.m_stride;
    m_size = other.m_size;
    m_bHasAlpha = other.m_bHasAlpha;
    // The pixels are here now. A deferred maker left over from before the assignment would
    // overwrite them at the next look.
    m_pDeferred.reset();
    return *this;
}

void DIBits::AdoptDeferred() const
{
    // Kept until it has run, so that a decode that throws (out of memory) can be tried again by the next reader.
    const shared_ptr<DIBits> pMade = m_pDeferred->make();
    m_pDeferred->make = nullptr;
    if (!pMade || pMade->GetSize() != m_size || pMade->GetStride() != m_stride)
    {
        // Holders already took the size, and may walk it pixel by pixel, so the image keeps it and draws nothing.
        m_pixels.assign(static_cast<size_t>(m_stride) * static_cast<size_t>(m_size.m_yHeight), 0);
        m_bHasAlpha = true;
        return;
    }
    // The made image may itself be deferred. Its pixels are then moved out, so `make` must answer
    // an image that nobody else still reads.
    pMade->MakePixels();
    m_pixels = std::move(pMade->m_pixels);
    m_bHasAlpha = pMade->m_bHasAlpha;
}

shared_ptr<DIBits> DIBits::CreateFilled(const Size& size, uint32_t color)
{
    shared_ptr<DIBits> pImage = Create(size.HasArea() ? size : Size{1, 1}, color);
    // `Create` leaves the alpha flag off, so it is set here from the colour.
    pImage->SetHasAlpha(AlphaOf(color) != kTransparent);
    return pImage;
}

shared_ptr<DIBits> DIBits::FromPixelBuffer(const PixelBuffer& buffer)
{
    auto pImage = std::make_shared<DIBits>();
    pImage->m_pixels.assign(buffer.GetPixels().begin(), buffer.GetPixels().end());
    // The buffer's own stride is kept, because its pixels were copied with whatever lies between
    // the rows.
    pImage->m_stride = buffer.GetStride();
    pImage->m_size = buffer.GetSize();
    return pImage;
}

shared_ptr<DIBits> DIBits::Clone() const
{
    return std::make_shared<DIBits>(*this);
}

shared_ptr<DIBits> DIBits::CloneShared(const shared_ptr<DIBits>& pImage)
{
    return pImage ? pImage->Clone() : nullptr;
}

shared_ptr<DIBits> DIBits::TintedCopy(const DIBits& source, uint32_t color)
{
    shared_ptr<DIBits> pCopy = source.Clone();
    pCopy->SetRGB(color);
    return pCopy;
}

shared_ptr<DIBits> DIBits::Colorized(const shared_ptr<DIBits>& pImage, uint32_t color, AlphaLevels levels)
{
    if (!pImage)
        return nullptr;

    shared_ptr<DIBits> pCopy = TintedCopy(*pImage, color);
    // Alpha 254 already counts as not opaque: 0xFE112233 becomes 0x00112233.
    if (levels == AlphaLevels::Two)
        TransformPixels(pCopy->View(), [](uint32_t pixel) { return AlphaOf(pixel) == kOpaque ? pixel : RGBOf(pixel); });
    return pCopy;
}

shared_ptr<DIBits> DIBits::Mirrored(const shared_ptr<DIBits>& pImage, Mirror mirror)
{
    if (!pImage)
        return nullptr;

    const bool bHorizontal = mirror == Mirror::Horizontal || mirror == Mirror::Both;
    const bool bVertical = mirror == Mirror::Vertical || mirror == Mirror::Both;
    // The clone supplies size, stride and alpha flag; each of its rows is then written anew.
    shared_ptr<DIBits> pCopy = pImage->Clone();
    const PixelView copy = pCopy->View();
    const int height = copy.m_size.m_yHeight;
    for (int y = 0; y < height; ++y)
    {
        // Read from the source, not the copy, whose upper rows are already overwritten when the
        // lower half needs them. With 3 rows, a vertical mirror fills row 0 from row 2.
        const std::span<const uint32_t> row = pImage->View().Row(bVertical ? height - 1 - y : y);
        if (bHorizontal)
            std::ranges::reverse_copy(row, copy.Row(y).begin());
        else
            std::ranges::copy(row, copy.Row(y).begin());
    }
    return pCopy;
}

shared_ptr<DIBits> DIBits::Rotated(const shared_ptr<DIBits>& pImage, Turn turn)
{
    if (!pImage)
        return nullptr;

    const ConstPixelView source = pImage->View();
    const auto [width, height] = source.m_size;
    // Width and height change places. A source without pixels still gives one black pixel, since
    // `CreateFilled` makes no smaller image.
    shared_ptr<DIBits> pTurned = CreateFilled({height, width}, kBlack);
    // Filling with opaque black switched the flag on, so the source's own setting is put back.
    pTurned->SetHasAlpha(pImage->HasAlpha());
    const PixelView turned = pTurned->View();
    // For a source 3 wide and 2 high, pixel (0,0) of the result comes from (0,1), the bottom left,
    // when clockwise, and from (2,0), the top right, otherwise.
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < height; ++x)
            turned.At(x, y) = turn == Turn::Clockwise ? source.At(y, height - 1 - x) : source.At(width - 1 - y, x);
    return pTurned;
}

Size DIBits::SizeOf(const shared_ptr<DIBits>& pImage)
{
    // The size is known without making the pixels of a deferred image.
    return pImage ? pImage->GetSize() : kNoSize;
}

void DIBits::DrawAt(const shared_ptr<DIBits>& pImage, DrawContext& dc, const Point& destination, uint8_t alpha)
{
    if (pImage)
        dc.DrawBitmap(*pImage, pImage->GetRect(), destination, alpha);
}

void DIBits::SetRGB(uint32_t color)
{
    TransformPixels(View(), [color](uint32_t pixel) { return WithAlpha(color, AlphaOf(pixel)); });
}

} // namespace UI
