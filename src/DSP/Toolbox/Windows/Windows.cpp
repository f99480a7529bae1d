/*
 * Computes raised-cosine, Blackman, Kaiser and Kaiser-Bessel-derived windows, and the Bessel
 * function that the last two are built on. The raised-cosine and Kaiser windows pass through
 * ApplyWindow, which multiplies the data by the weights and then rescales it by their mean or root
 * mean square. The other two write their weights straight into the buffer, without normalisation.
 */
#include "DSP/Toolbox/Windows/Windows.h"

#include "Util/System/Contract.h"
#include "Vec/Windows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace DSP
{
namespace
{

double AngleAt(std::uint32_t index, std::uint32_t size)
{
    // Size 4 gives pi/4, 3pi/4, 5pi/4 and 7pi/4: symmetric about pi, and never 0.
    return 2 * std::numbers::pi * (index + 0.5) / size;
}

/// The Kaiser kernel, for positions from -1 to 1.
double KaiserKernel(double position, double beta)
{
    // Rounding can carry a position slightly past 1; without the limit the root would then be NaN.
    return BesselI0(beta * std::sqrt(std::max(0.0, 1 - position * position)));
}

template <class T, class WeightAt>
void ApplyWindow(std::span<T> data, WindowNormalisation normalisation, WeightAt weightAt)
{
    double sum = 0;
    for (std::uint32_t i = 0; i < data.size(); ++i)
    {
        // Narrowed before it is summed, so that the normalisation measures the weights really
        // applied.
        const auto weight = static_cast<T>(weightAt(i));
        data[i] *= weight;
        sum += normalisation == WindowNormalisation::Rms ? weight * weight : weight;
    }
    if (normalisation == WindowNormalisation::None)
        return;

    // A Hann window of size 4 has weights of about 0.146, 0.854, 0.854 and 0.146. Their mean is
    // 0.5, so Mean scales by 2.
    const double mean = sum / static_cast<double>(data.size());
    const auto scale = static_cast<T>(1 / (normalisation == WindowNormalisation::Rms ? std::sqrt(mean) : mean));
    for (T& value : data)
        value *= scale;
}

template <class T>
void ApplyKaiser(std::span<T> data, WindowNormalisation normalisation, double beta)
{
    // A single sample would make `half` zero, and the position is divided by it. Such data stays
    // as it is.
    if (data.size() < 2)
        return;
    const double half = static_cast<double>(data.size() - 1) / 2;
    const double peak = BesselI0(beta);
    ApplyWindow(data, normalisation, [=](std::uint32_t i) { return KaiserKernel((i - half) / half, beta) / peak; });
}

// Each weight is the root of a running kernel sum over the total. The kernel is symmetric, so the
// squares of window[i] and window[half - 1 - i] add up to 1.
template <class T>
double WriteKBD(T* window, std::uint32_t size, double alpha)
{
    FRACTAVO_EXPECT(size % 2 == 0);
    const std::uint32_t half = size / 2;
    const auto kernelAt = [=](std::uint32_t i) { return KaiserKernel(4.0 * i / size - 1, std::numbers::pi * alpha); };

    // Takes in the kernel value at `half`, which the running sum below leaves out. For size 4 the
    // total covers positions -1, 0 and 1.
    double total = 0;
    for (std::uint32_t i = 0; i <= half; ++i)
        total += kernelAt(i);

    double sum = 0;
    for (std::uint32_t i = 0; i < half; ++i)
    {
        sum += kernelAt(i);
        window[i] = window[size - 1 - i] = static_cast<T>(std::sqrt(sum / total));
    }
    return total;
}

} // namespace

void RaisedCosineWindow(float* window, std::uint32_t size, WindowNormalisation normalisation, float power)
{
    // ApplyWindow multiplies, so starting from ones leaves the weights themselves.
    std::fill_n(window, size, 1.0f);
    ApplyWindow(std::span(window, size), normalisation,
                [=](std::uint32_t i) { return std::pow((1 - std::cos(AngleAt(i, size))) / 2, power); });
}

void BlackmanWindow(float* window, std::uint32_t size)
{
    constexpr double kOffset = 0.42;
    constexpr double kFirstHarmonic = 0.5;
    constexpr double kSecondHarmonic = 0.08;
    for (std::uint32_t i = 0; i < size; ++i)
    {
        const double angle = AngleAt(i, size);
        // The terms add up to 1 at angle pi and cancel at angle 0.
        window[i] =
            static_cast<float>(kOffset - kFirstHarmonic * std::cos(angle) + kSecondHarmonic * std::cos(2 * angle));
    }
}

void KaiserWindowMul_32f(float* data, std::uint32_t size, WindowNormalisation normalisation, double beta)
{
    ApplyKaiser(std::span(data, size), normalisation, beta);
}

void KaiserWindowMul_64f(double* data, std::uint32_t size, WindowNormalisation normalisation, double beta)
{
    ApplyKaiser(std::span(data, size), normalisation, beta);
}

void KBDWindow_64f(double* window, std::uint32_t size, double alpha)
{
    WriteKBD(window, size, alpha);
}

std::uint32_t KBDWindow_32f(float* window, std::uint32_t size, double alpha)
{
    WriteKBD(window, size, alpha);
    return size / 2;
}

double KBDWindowSum_32f(float* window, std::uint32_t size, float alpha)
{
    return WriteKBD(window, size, alpha);
}

double BesselI0(double x)
{
    // Every term is positive, so nothing cancels; the sum overflows before it needs this many.
    constexpr std::uint32_t kEnoughTerms = 1000;
    return Vec::SumBesselI0(x, kEnoughTerms, std::numeric_limits<double>::epsilon()).sum;
}

std::uint32_t BesselI0Terms(double x)
{
    // Uses the default limits of the summation, not those that BesselI0 passes.
    return Vec::SumBesselI0(x).terms;
}

} // namespace DSP
