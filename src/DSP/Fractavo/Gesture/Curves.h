#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace DSP::Fractavo
{

/// Truncates toward zero. A value that the integer cannot hold gives the nearest one that it can, and NaN gives 0.
template <class Integer>
constexpr Integer Truncate(double x)
{
    static_assert(sizeof(Integer) <= sizeof(std::uint32_t), "the limits must be exact as doubles");
    using Limits = std::numeric_limits<Integer>;
    if (x >= Limits::max())
        return Limits::max();
    if (x > Limits::min())
        return static_cast<Integer>(x);
    return x < 0.0 ? Limits::min() : 0;
}

/// x + 0.5, truncated toward zero: -1.7 gives -1.
constexpr std::int32_t Round(double x)
{
    return Truncate<std::int32_t>(x + 0.5);
}

/// log10(2), which turns common logarithms into octaves.
inline constexpr double kLog10OfTwo = 0.3010299956639812;

double DbToLinear(double decibels);
double LinearToDb(double gain);

/// From `start` at t = 0 to `end` at t = 1, in equal ratios.
double InterpolateLog(double t, double start, double end);
double InverseInterpolateLog(double value, double start, double end);

/// InterpolateLog for a start and end that seldom change, which keeps the logarithm of their ratio until they do.
/// Its results are InterpolateLog's, bit for bit. Every geometric sweep asks it each segment, so it answers inline, and
/// only a new start or end costs a call.
class LogInterpolation
{
public:
    double At(double t, double start, double end)
    {
        if (!m_bKnown || std::bit_cast<std::uint64_t>(start) != m_startBits ||
            std::bit_cast<std::uint64_t>(end) != m_endBits)
            Learn(start, end);
        if (m_ratio == 1.0 && std::isfinite(t))
            return start;
        return start * std::exp2(t * m_logRatio / kLog10OfTwo);
    }

private:
    /// New ends are rare, and their work stays out of the way of the callers' own.
    [[gnu::cold]] void Learn(double start, double end);

    bool m_bKnown = false;
    std::uint64_t m_startBits = 0;
    std::uint64_t m_endBits = 0;
    double m_ratio = 0.0;
    double m_logRatio = 0.0;
};

/// Whether an alpha draws a straight line: nearer to 0, the curve's denominator cancels to nothing.
inline bool IsStraight(double alpha)
{
    constexpr double kSmallestAlpha = 1e-6;
    return std::abs(alpha) < kSmallestAlpha;
}

/// AlphaCurve where the alpha is not straight: a call of its own, so that the callers of a straight one need keep
/// nothing for it.
double BentAlphaCurve(double progress, double alpha);

/// Bends a progress from 0 to 1: a positive alpha changes late, a negative one early, and 0 is a straight line.
/// Most sweeps are straight, and learn so without a call.
inline double AlphaCurve(double progress, double alpha)
{
    return IsStraight(alpha) ? progress : BentAlphaCurve(progress, alpha);
}

/// AlphaCurve for an alpha that seldom changes, which keeps the part that depends on alpha alone until it does. Its
/// results are AlphaCurve's, bit for bit.
class AlphaBend
{
public:
    double At(double progress, double alpha)
    {
        if (IsStraight(alpha))
            return progress;
        if (!m_bKnown || std::bit_cast<std::uint64_t>(alpha) != m_alphaBits)
            Learn(alpha);
        return (1.0 - std::exp(progress * alpha)) * m_scale;
    }

private:
    void Learn(double alpha);

    bool m_bKnown = false;
    std::uint64_t m_alphaBits = 0;
    double m_scale = 0.0;
};
double StartEndAlphaCurve(double progress, double start, double end, double alpha);

/// The progress at which StartEndAlphaCurve reaches `value`. `end` must differ from `start`.
double InverseStartEndAlphaCurve(double alpha, double value, double start, double end);

enum class FadeDirection
{
    Out,
    In
};

/// The gain at t, from 0 to 1, of one half of a crossfade that keeps its power.
double EqualPowerGain(FadeDirection direction, double t);

/// Both ends are possible. Draws from the C library's generator.
double Random01();

} // namespace DSP::Fractavo
