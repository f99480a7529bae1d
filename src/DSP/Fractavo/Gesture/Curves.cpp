/*
 * Holds the arithmetic behind sweeps and fades: decibels, geometric and bent interpolation with
 * their inverses, and the equal-power gain. The two Learn methods store terms for the inline At
 * methods, and must work them out in the same steps as the plain functions for the results to
 * match bit for bit.
 */
#include "DSP/Fractavo/Gesture/Curves.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace DSP::Fractavo
{
namespace
{

constexpr double kNepersPerDecibel = 0.11512925;
constexpr double kDecibelsPerDecade = 20.0;
constexpr double kLog10OfE = 0.43429447735640675;
constexpr double kSilentGain = 1e-36;

} // namespace

double DbToLinear(double decibels)
{
    // 20 dB gives exp(2.302585), just under 10.
    return std::exp(decibels * kNepersPerDecibel);
}

double LinearToDb(double gain)
{
    return std::log10(gain) / kLog10OfE / kNepersPerDecibel;
}

// A sweep that stays put is common. log10(1) is exactly 0 and exp2(0) exactly 1, so for any finite t the product
// is the start itself, without the two calls.
double InterpolateLog(double t, double start, double end)
{
    // Both ends must be nonzero and of one sign, or the logarithm is not finite. From 100 to 400
    // at t = 0.5, the ratio is two octaves, half of that is one, and the result is 200.
    const double ratio = end / start;
    if (ratio == 1.0 && std::isfinite(t))
        return start;
    return start * std::exp2(t * std::log10(ratio) / kLog10OfTwo);
}

void LogInterpolation::Learn(double start, double end)
{
    m_bKnown = true;
    // Bits are compared rather than values, so a NaN matches itself and is not learned again at
    // each call.
    m_startBits = std::bit_cast<std::uint64_t>(start);
    m_endBits = std::bit_cast<std::uint64_t>(end);
    m_ratio = end / start;
    m_logRatio = std::log10(m_ratio);
}

double InverseInterpolateLog(double value, double start, double end)
{
    return (std::log10(value / start) / kLog10OfTwo) / (std::log10(end / start) / kLog10OfTwo);
}

double BentAlphaCurve(double progress, double alpha)
{
    return (1.0 - std::exp(progress * alpha)) * (1.0 / (1.0 - std::exp(alpha)));
}

void AlphaBend::Learn(double alpha)
{
    m_bKnown = true;
    m_alphaBits = std::bit_cast<std::uint64_t>(alpha);
    // Kept as a reciprocal because BentAlphaCurve multiplies by one too; a division could round
    // differently.
    m_scale = 1.0 / (1.0 - std::exp(alpha));
}

double StartEndAlphaCurve(double progress, double start, double end, double alpha)
{
    if (IsStraight(alpha))
        return start + (end - start) * progress;
    return (end - start) / (1.0 - std::exp(alpha)) * (1.0 - std::exp(progress * alpha)) + start;
}

double InverseStartEndAlphaCurve(double alpha, double value, double start, double end)
{
    if (IsStraight(alpha))
        return (value - start) / (end - start);
    return std::log(((1.0 - std::exp(alpha)) * (start - value) + (end - start)) / (end - start)) / alpha;
}

double EqualPowerGain(FadeDirection direction, double t)
{
    if (direction != FadeDirection::Out && direction != FadeDirection::In)
        return 0.0;
    const double angle = t * (std::numbers::pi / 2.0);
    const double gain = direction == FadeDirection::Out ? std::cos(angle) : std::sin(angle);
    // Catches a gain of 0, as at the start of a fade-in, and a negative one from a t out of range,
    // before the logarithm is taken.
    return gain < kSilentGain ? 0.0 : DbToLinear(std::log10(gain) * kDecibelsPerDecade);
}

double Random01()
{
    return std::rand() / static_cast<double>(RAND_MAX);
}

} // namespace DSP::Fractavo
