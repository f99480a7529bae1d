/*
 * Makes gain curves as closures over their parameters, which multiply into new curves that own
 * copies of both factors.
 */
#include "Spectrum.h"

#include <cmath>

namespace Samples
{

Spectrum Band(double lowHz, double highHz)
{
    // At a corner the ratio is 1 and the gain 1 / sqrt(2), or -3 dB.
    const auto rollOff = [](double ratio) { return 1 / std::sqrt(1 + ratio * ratio * ratio * ratio); };
    return {[=](double hz) { return rollOff(lowHz / hz) * rollOff(hz / highHz); }};
}

Spectrum Tilt(double dbPerOctave)
{
    constexpr double kPivotHz = 1000;
    constexpr double kDbPerDoubling = 6.0206;
    return {[=](double hz) { return std::pow(hz / kPivotHz, dbPerOctave / kDbPerDoubling); }};
}

Spectrum Bell(double hz, double octaves, double db)
{
    const double boost = std::pow(10, db / 20) - 1;
    return {[=](double at) {
        const double distance = std::log2(at / hz) / octaves;
        // The boost, not the decibels, follows the bell: `octaves` away, 1/e of it is left.
        return 1 + boost * std::exp(-distance * distance);
    }};
}

Spectrum operator*(Spectrum a, Spectrum b)
{
    return {[a = std::move(a), b = std::move(b)](double hz) { return a.gain(hz) * b.gain(hz); }};
}

} // namespace Samples
