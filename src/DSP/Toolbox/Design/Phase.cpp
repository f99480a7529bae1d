/*
 * Makes a wrapped phase response continuous and strips the straight line that a plain delay adds
 * to it. DetrendPhase expects a phase that UnwrapPhase has already treated, estimates the slope
 * twice, then removes whole turns. The estimates are medians over sampled bins, so a few wild bins
 * do not move them.
 */
#include "DSP/Toolbox/Design/Phase.h"

#include "DSP/Toolbox/Windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace DSP
{
namespace
{

constexpr double kTurn = 2 * std::numbers::pi;

/// The median of valueAt(bin) over a sample of the bins below `end` that the filter lets through.
template <class ValueAt>
double PassBandMedian(std::span<const float> magnitude, std::size_t end, ValueAt valueAt)
{
    constexpr std::size_t kFirstBin = 4;
    constexpr std::size_t kBinStep = 8;
    constexpr std::size_t kEnoughValues = 8;
    constexpr double kShareOfPeak = 0.3;
    constexpr double kDistanceFromUnity = 0.1;

    const double threshold = kShareOfPeak * std::ranges::max(magnitude);
    std::vector<double> values;
    // The test against unity keeps the flat part of a filter with a strong boost: at a peak of 10
    // the threshold is 3, yet bins near 1 still count. If fewer than eight values pass, the whole
    // sample is added. With `end` at 4 or less there is no sample, and the result is 0.
    for (std::size_t bin = kFirstBin; bin < end; bin += kBinStep)
        if (magnitude[bin] >= threshold || std::abs(magnitude[bin] - 1) <= kDistanceFromUnity)
            values.push_back(valueAt(bin));
    if (values.size() < kEnoughValues)
        for (std::size_t bin = kFirstBin; bin < end; bin += kBinStep)
            values.push_back(valueAt(bin));

    std::ranges::stable_sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

double EstimateSlope(std::span<const double> phase, std::span<const float> magnitude)
{
    // The last bin is left out because each step reads the bin after it.
    return PassBandMedian(magnitude, phase.size() - 1,
                          [phase](std::size_t bin) { return phase[bin + 1] - phase[bin]; });
}

/// A Hann-weighted moving average, with the values mirrored at both ends.
std::vector<double> Smoothed(std::span<const double> values, std::ptrdiff_t radius)
{
    std::vector<float> weights(2 * radius + 1);
    RaisedCosineWindow(weights.data(), static_cast<std::uint32_t>(weights.size()), WindowNormalisation::Mean, 1);

    const std::ptrdiff_t last = std::ssize(values) - 1;
    std::vector<double> smoothed(values.size());
    for (std::ptrdiff_t i = 0; i <= last; ++i)
    {
        // The index folds back at both ends: with last = 10, position -3 reads 3 and position 13
        // reads 7. One fold is enough only while the radius is at most `last`, which DetrendPhase
        // sees to.
        for (std::ptrdiff_t offset = -radius; offset <= radius; ++offset)
            smoothed[i] += weights[offset + radius] * values[last - std::abs(last - std::abs(i + offset))];
        smoothed[i] /= static_cast<double>(weights.size());
    }
    return smoothed;
}

} // namespace

void UnwrapPhase(std::span<double> phase)
{
    // Each bin is compared with its corrected neighbour, so turns carry forward. From 3.0 to -3.0
    // the step is -6, which rounds to one turn, and the bin becomes about 3.28.
    for (std::size_t bin = 1; bin < phase.size(); ++bin)
        if (const double step = phase[bin] - phase[bin - 1]; std::abs(step) > std::numbers::pi)
            phase[bin] -= std::round(step / kTurn) * kTurn;
}

double WrapPhase(double phase)
{
    return phase - std::round(phase / kTurn) * kTurn;
}

void RemovePhaseSlope(std::span<double> phase, double slope)
{
    for (std::size_t bin = 1; bin < phase.size(); ++bin)
        phase[bin] -= static_cast<double>(bin) * slope;
}

void DetrendPhase(std::span<double> phase, std::span<const float> magnitude, std::uint32_t kernelLength)
{
    constexpr double kTapsPerSmoothedBin = 128;

    // The second estimate sees through the ripple that misleads the first.
    RemovePhaseSlope(phase, EstimateSlope(phase, magnitude));
    const std::ptrdiff_t radius = std::min(std::lround(kernelLength / kTapsPerSmoothedBin), std::ssize(phase) / 2 - 1);
    // Smoothing serves the estimate alone; the slope is taken out of the unsmoothed phase.
    RemovePhaseSlope(phase, EstimateSlope(Smoothed(phase, radius), magnitude));

    const double offset = PassBandMedian(magnitude, phase.size(), [phase](std::size_t bin) { return phase[bin]; });
    // Only whole turns go: a median of 12.7 lowers the bins by 12.57, while one near pi stays, so
    // an inverted kernel still shows as such.
    for (double& value : phase.subspan(1))
        value -= offset - WrapPhase(offset);
}

} // namespace DSP
