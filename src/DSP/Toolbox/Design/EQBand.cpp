/*
 * Draws the response of an equaliser band in dB over the bins of an FFT. The band is first reduced
 * to two points on the axis of ln(Hz), then a bin's place between them, from 0 to 1, selects the
 * value on a cosine-shaped curve. The points may run downwards, which lets one curve serve both
 * the low and the high form of a cut or shelf.
 */
#include "DSP/Toolbox/Design/EQBand.h"

#include "Vec/Arithmetic.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

/// The stretch of ln(Hz) over which a curve's position runs from 0 to 1. It may run downwards.
struct Transition
{
    float from;
    float to;
};

Transition BellTransition(const EQBand& band, float binWidth, float nyquist)
{
    // A narrower bell would be lost between the bins.
    constexpr float kNarrowestInBins = 20;

    const float centre = Vec::FlooredLn(band.frequency);
    // The bell is symmetrical in ln(Hz): at 1000 Hz with sharpness 1 it reaches from about 368 to
    // 2718 Hz.
    float low = std::exp(centre - 1 / band.sharpness);
    float high = std::exp(centre + 1 / band.sharpness);
    if (high - low < kNarrowestInBins * binWidth)
    {
        // This puts the upper edge ten bins above the centre and the lower edge at the same ratio
        // below. With bins of 10 Hz, a centre of 100 Hz gives 50 to 200 Hz.
        const float ratio = kNarrowestInBins / 2 * binWidth / band.frequency + 1;
        low = band.frequency / ratio;
        high = band.frequency * ratio;
        if (high > nyquist)
        {
            // A bell that would pass the Nyquist frequency is shifted down whole and so keeps its
            // width in Hz.
            low -= high - nyquist;
            high = nyquist;
        }
    }
    return {Vec::FlooredLn(low), Vec::FlooredLn(high)};
}

Transition TransitionOf(const EQBand& band, float binWidth, float nyquist)
{
    constexpr float kWidthExponent = -1.5f;
    const float centre = Vec::FlooredLn(band.frequency);
    // Sharpness 4 gives a width of 0.125 in ln(Hz), against 1 for sharpness 1.
    const float width = std::pow(band.sharpness, kWidthExponent);
    switch (band.type)
    {
    case EQBand::Type::HighCut:
        return {centre - width, centre};
    case EQBand::Type::LowCut:
        return {centre + width, centre};
    case EQBand::Type::LowShelf:
        return {centre - width, centre + width};
    case EQBand::Type::HighShelf:
        return {centre + width, centre - width};
    default:
        return BellTransition(band, binWidth, nyquist);
    }
}

/// A cosine knee down to -3 dB at the band's frequency, and a straight line from there.
float CutCurve(float position)
{
    constexpr float kKneeDepth = 6 / 0.58578646f;
    constexpr float kCornerDb = -3;
    constexpr float kSlopeDb = -7.2426405f;
    // At position 1 the knee has also reached -3 dB, so the two pieces meet without a step.
    // Position 2 gives about -10.2 dB.
    if (position >= 1)
        return kCornerDb + (position - 1) * kSlopeDb;
    return position > 0 ? kKneeDepth * (std::cos(position * kPi / 4) - 1) : 0;
}

float CurveAt(const EQBand& band, float position)
{
    switch (band.type)
    {
    case EQBand::Type::Bell:
        // The peak, at position 0.5, has the full gain, and both edges come down to 0.
        return position > 0 && position < 1 ? band.gain * (1 - std::cos(2 * kPi * position)) / 2 : 0;
    case EQBand::Type::HighCut:
    case EQBand::Type::LowCut:
        return CutCurve(position);
    case EQBand::Type::LowShelf:
    case EQBand::Type::HighShelf:
        // Positions before the transition lie on the shelf itself. Halfway, at the band's
        // frequency, half the gain in dB is left.
        if (position < 0)
            return band.gain;
        return position < 1 ? band.gain * (1 + std::cos(kPi * position)) / 2 : 0;
    }
    return 0;
}

} // namespace

float LnFrequencyOfBin(std::uint32_t bin, std::uint32_t fftLength, float sampleRate)
{
    return bin == 0 ? kLnOfZeroHz
                    : Vec::FlooredLn(static_cast<float>(bin) * sampleRate / static_cast<float>(fftLength));
}

void EQBand::AddCurve(float* decibels, std::uint32_t fftLength, float sampleRate) const
{
    const auto [from, to] = TransitionOf(*this, sampleRate / static_cast<float>(fftLength), sampleRate / 2);
    // When the transition runs downwards both differences change sign, so the position still grows
    // from 0 at its start to 1 at its end.
    for (std::uint32_t bin = 0; bin <= fftLength / 2; ++bin)
        decibels[bin] += weight * CurveAt(*this, (LnFrequencyOfBin(bin, fftLength, sampleRate) - from) / (to - from));
}
