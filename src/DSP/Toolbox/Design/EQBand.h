#pragma once

#include <cstdint>

/// Where the bin at 0 Hz stands on the axis of ln(Hz), on which filter curves are drawn.
constexpr float kLnOfZeroHz = -10;

float LnFrequencyOfBin(std::uint32_t bin, std::uint32_t fftLength, float sampleRate);

/// One band of an equaliser.
struct EQBand
{
    enum class Type : std::uint32_t
    {
        Bell,
        HighCut,
        LowCut,
        LowShelf,
        HighShelf
    };

    float frequency = 1000; ///< In Hz.
    float gain = 0;         ///< In dB; cuts do not use it.
    float sharpness = 1;    ///< Larger is narrower or steeper.
    /// Scales the curve. To KernelBank::DesignEQ it means the phase instead: -1 minimum, 0 linear, 1 maximum.
    float weight = 1;
    Type type = Type::Bell;

    /// Adds the band's curve in dB to the fftLength / 2 + 1 bins of a response.
    void AddCurve(float* decibels, std::uint32_t fftLength, float sampleRate) const;
};
