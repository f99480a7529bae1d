#pragma once

#include "UI/Graphics/Color.h"

#include <algorithm>
#include <bit>

/// The per-pixel arithmetic of the software renderer. Red and blue share one multiplication and green takes a second.
/// The formulas differ from each other in their last bit, and the look of the editor is tuned to each as it is.
namespace UI::Raster
{

inline constexpr uint32_t kRedBlueLanes = 0x00FF00FF;
inline constexpr uint32_t kGreenLane = 0x0000FF00;
inline constexpr uint32_t kHalf = 0x80;

/// 1/255, rounded down.
inline constexpr float kByteToUnit = std::bit_cast<float>(0x3B808080);

/// Rounds to nearest, ties to even, in a form that vectorises. For magnitudes below 2^22.
constexpr int RoundToEven(float value)
{
    constexpr float kNoFractionLeft = 0x1.8p23f;
    return static_cast<int>(value + kNoFractionLeft - kNoFractionLeft);
}

/// Adds `bias` to each channel's weighted sum and divides by 256.
constexpr uint32_t PackLanes(uint32_t redBlue, uint32_t green, uint32_t bias)
{
    return ((redBlue + (bias << 16) + bias) >> 8 & kRedBlueLanes) | ((green + (bias << 8)) >> 8 & kGreenLane);
}

/// The weights are in 256ths. The result's alpha byte is 0.
constexpr uint32_t Mix(uint32_t a, uint32_t weightOfA, uint32_t b, uint32_t weightOfB)
{
    return PackLanes((a & kRedBlueLanes) * weightOfA + (b & kRedBlueLanes) * weightOfB,
                     (a & kGreenLane) * weightOfA + (b & kGreenLane) * weightOfB, kHalf);
}

/// The standard blend: (source × weight + target × (255 - weight) + bias) / 256, opaque.
constexpr uint32_t Blend255(uint32_t source, uint32_t target, uint32_t weight, uint32_t bias = kHalf)
{
    // Written with one true multiplication; what the difference borrows between lanes, the sum gives back.
    const auto sum = [=](uint32_t lanes) {
        return ((source & lanes) - (target & lanes)) * weight + (target & lanes) * kOpaque;
    };
    return kAlphaMask | PackLanes(sum(kRedBlueLanes), sum(kGreenLane), bias);
}

/// `Blend255`, except that the extreme weights pass one pixel through untouched.
constexpr uint32_t Blend(uint32_t source, uint32_t target, uint32_t weight)
{
    const uint32_t blended = Blend255(source, target, weight);
    const uint32_t unlessOpaque = weight == kTransparent ? target : blended;
    return weight == kOpaque ? source : unlessOpaque;
}

/// One translucent pixel over another.
constexpr uint32_t BlendOver(uint32_t source, uint32_t target)
{
    const int sourceAlpha = AlphaOf(source);
    const int targetAlpha = AlphaOf(target);
    if (sourceAlpha == kOpaque)
        return source;
    if (sourceAlpha == kTransparent)
        return target;

    const int showing = RoundToEven(static_cast<float>(targetAlpha * (kOpaque - sourceAlpha)) * kByteToUnit);
    const float normalize = kOpaque / static_cast<float>(sourceAlpha + showing);
    const float clear = static_cast<float>((kOpaque - targetAlpha) * (kOpaque - sourceAlpha)) * kByteToUnit;
    return WithAlpha(Mix(source, RoundToEven(normalize * static_cast<float>(sourceAlpha)), target,
                         RoundToEven(normalize * static_cast<float>(showing))),
                     RoundToEven(kOpaque - clear));
}

/// For building up a layer: the source's colour takes over fully at half its alpha, and the greater alpha stays.
constexpr uint32_t BlendLayer(uint32_t source, uint32_t target)
{
    const uint32_t sourceAlpha = AlphaOf(source);
    if (sourceAlpha == kTransparent)
        return target;
    const uint32_t color = sourceAlpha >= kHalf ? source : Blend255(source, target, 2 * sourceAlpha + 1);
    return WithAlpha(color, std::max(AlphaOf(source), AlphaOf(target)));
}

} // namespace UI::Raster
