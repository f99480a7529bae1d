/*
 * Turns PNG bytes in memory into an image, or reads just the size from the first 24 bytes.
 * Decoding runs a Decoder over the input, hands its pixels to the new image, settles the alpha
 * flag and last bends the colours if a brightness is given. The size check applies the decoder's
 * own limit on the sides, so it turns down images that decoding would refuse for their size.
 */
#include "UI/Graphics/PNG/Decode.h"

#include "UI/Graphics/PNG/Decoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace UI::PNG
{
namespace
{

constexpr std::array<uint8_t, Decoder::kSignatureSize> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 4> kHeaderType{'I', 'H', 'D', 'R'};
// Four bytes of chunk length follow the signature, so the type is at 8 + 4 = 12, the width at 16
// and the height at 20.
constexpr size_t kHeaderTypeOffset = Decoder::kSignatureSize + 4;
constexpr size_t kWidthOffset = kHeaderTypeOffset + kHeaderType.size();
constexpr size_t kHeightOffset = kWidthOffset + 4;
/// The decoder refuses wider or higher images.
constexpr uint32_t kMaxSide = PNG_USER_WIDTH_MAX;

uint32_t BigEndianAt(std::span<const uint8_t> bytes, size_t offset)
{
    // The caller must have checked that four bytes are there. 00 00 01 2C gives 300.
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
           uint32_t{bytes[offset + 3]};
}

constexpr float kDarkest = -100.0f;
constexpr float kLightest = 100.0f;
constexpr float kDarkestExponent = 1.4f;
constexpr float kLightestExponent = 0.6f;

void ApplyBrightness(DIBits& image, float brightness)
{
    // Runs linearly from 1.4 at -100 through 1 at 0 to 0.6 at 100. At 100, level 64 becomes 255 ×
    // (64 / 255)^0.6, about 111.
    const float exponent =
        kDarkestExponent + (brightness - kDarkest) / (kLightest - kDarkest) * (kLightestExponent - kDarkestExponent);

    std::array<uint8_t, kOpaque + 1> curve{};
    for (size_t level = 0; level < curve.size(); ++level)
    {
        const float bent = std::pow(static_cast<float>(level) / kOpaque, exponent);
        // A brightness above 250 makes the exponent negative and the power greater than 1, even
        // infinite at level 0. The limit keeps the result within a byte.
        curve[level] = static_cast<uint8_t>(std::lround(kOpaque * std::fmin(bent, 1.0f)));
    }

    TransformPixels(image.View(), [&curve](uint32_t pixel) {
        return MakeColor(AlphaOf(pixel), curve[RedOf(pixel)], curve[GreenOf(pixel)], curve[BlueOf(pixel)]);
    });
}

} // namespace

std::optional<Size> ReadSize(std::span<const uint8_t> bytes)
{
    // The length is tested first, because the two comparisons need their bytes to exist.
    if (bytes.size() < kHeightOffset + 4 || !std::ranges::equal(bytes.first(kSignature.size()), kSignature) ||
        !std::ranges::equal(bytes.subspan(kHeaderTypeOffset, kHeaderType.size()), kHeaderType))
        return std::nullopt;

    const uint32_t width = BigEndianAt(bytes, kWidthOffset), height = BigEndianAt(bytes, kHeightOffset);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

shared_ptr<DIBits> DecodeBitmap(std::span<const uint8_t> bytes, float brightness)
{
    Decoder decoder(bytes);
    if (!decoder.Decode())
        return nullptr;

    Decoder::Image decoded = decoder.TakeImage();
    const Size size{static_cast<int>(decoded.m_width), static_cast<int>(decoded.m_height)};
    if (decoded.m_bSixteenBit)
        return DIBits::Create(size);

    // An alpha channel that is zero throughout is taken for padding.
    const bool bHasAlpha = decoded.m_bAlphaChannel && std::ranges::any_of(decoded.m_pixels, AlphaOf);
    // The alpha scan has to come before this line, which moves the pixels away.
    shared_ptr<DIBits> pImage = DIBits::FromPixels(size, std::move(decoded.m_pixels));
    pImage->SetHasAlpha(bHasAlpha);
    if (brightness != 0.0f)
        ApplyBrightness(*pImage, brightness);
    return pImage;
}

} // namespace UI::PNG
