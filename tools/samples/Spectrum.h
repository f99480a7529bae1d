#pragma once

#include <functional>

namespace Samples
{

/// A gain for every frequency in Hz.
struct Spectrum
{
    std::function<double(double hz)> gain;
};

/// Flat between two corners, falling by 12 dB per octave outside them.
Spectrum Band(double lowHz, double highHz);

/// A slope through 0 dB at 1 kHz: -3 is pink, -6 is brown.
Spectrum Tilt(double dbPerOctave);

/// A bell on a flat response; `octaves` is its half width.
Spectrum Bell(double hz, double octaves, double db);

/// One filter after the other.
Spectrum operator*(Spectrum a, Spectrum b);

} // namespace Samples
