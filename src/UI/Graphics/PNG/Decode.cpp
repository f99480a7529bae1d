#include "UI/Graphics/PNG/Decode.h"

#include "UI/Graphics/PNG/Decoder.h"

#include <array>
#include <cmath>

namespace UI::PNG
{
namespace
{

constexpr float kDarkest = -100.0f;
constexpr float kLightest = 100.0f;
constexpr float kDarkestExponent = 1.4f;
constexpr float kLightestExponent = 0.6f;

void ApplyBrightness(DIBits& image, float brightness)
{
    const float exponent =
        kDarkestExponent + (brightness - kDarkest) / (kLightest - kDarkest) * (kLightestExponent - kDarkestExponent);

    std::array<uint8_t, kOpaque + 1> curve{};
    for (size_t level = 0; level < curve.size(); ++level)
    {
        const float bent = std::pow(static_cast<float>(level) / kOpaque, exponent);
        curve[level] = static_cast<uint8_t>(std::lround(kOpaque * std::fmin(bent, 1.0f)));
    }

    TransformPixels(image.View(), [&curve](uint32_t pixel) {
        return MakeColor(AlphaOf(pixel), curve[RedOf(pixel)], curve[GreenOf(pixel)], curve[BlueOf(pixel)]);
    });
}

} // namespace

shared_ptr<DIBits> DecodeBitmap(std::span<const uint8_t> bytes, float brightness)
{
    Decoder decoder(bytes);
    if (!decoder.Decode())
        return nullptr;

    const Decoder::Image& decoded = decoder.GetImage();
    shared_ptr<DIBits> pImage = DIBits::Create({static_cast<int>(decoded.m_width), static_cast<int>(decoded.m_height)});
    if (decoded.m_bSixteenBit)
        return pImage;

    std::ranges::copy(decoded.m_pixels, pImage->View().m_pPixels);
    // An alpha channel that is zero throughout is taken for padding.
    pImage->SetHasAlpha(decoded.m_bAlphaChannel && std::ranges::any_of(decoded.m_pixels, AlphaOf));
    if (brightness != 0.0f)
        ApplyBrightness(*pImage, brightness);
    return pImage;
}

} // namespace UI::PNG
