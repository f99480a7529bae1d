/*
 * Designs the low-pass filter for the resampler in steps. A Kaiser-windowed sinc comes first; a
 * phase below 1 turns it into a minimum-phase filter, and a phase between 0 and 1 then straightens
 * the lower part of the phase curve and lengthens the result. Scaling comes last, because the
 * earlier steps can change the sum of the coefficients.
 */
#include "DSP/Toolbox/Resampler/DesignFilter.h"

#include "DSP/Toolbox/Design/KernelBank.h"
#include "DSP/Toolbox/Design/Phase.h"
#include "DSP/Toolbox/Windows/Windows.h"
#include "Vec/Vec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <numeric>

namespace QvResampler
{
namespace
{

bool IsIntermediatePhase(const Params& params)
{
    return params.phase > 0 && params.phase < 1;
}

std::uint32_t SizeOf(const std::vector<double>& values)
{
    return static_cast<std::uint32_t>(values.size());
}

/// `cutoff` is a share of the coefficients' own Nyquist frequency.
std::vector<double> WindowedSinc(std::uint32_t length, double cutoff, float attenuation)
{
    constexpr double kAttenuationAtNoWindow = 12.8;
    constexpr double kAttenuationPerBeta = 8.82;

    std::vector<double> filter(length);
    for (std::uint32_t i = 0; i < length; ++i)
    {
        // The centre of an even length lies between two coefficients: for 8 it is 3.5. An odd
        // length or a cutoff of 0 does reach angle 0, where the quotient below would be 0 / 0.
        const double angle = (i - (length - 1) / 2.0) * std::numbers::pi * cutoff;
        filter[i] = angle == 0 ? 1 : std::sin(angle) / angle;
    }
    // An attenuation of 175 gives a beta of about 18.4. At 12.8 or less beta stays 0, which makes
    // a Kaiser window flat.
    const double beta = std::max(0.0, (attenuation - kAttenuationAtNoWindow) / kAttenuationPerBeta);
    DSP::KaiserWindowMul_64f(filter.data(), length, DSP::WindowNormalisation::Mean, beta);
    return filter;
}

void MakeMinimumPhase(std::vector<double>& filter)
{
    constexpr std::uint32_t kShortestCepstrum = 131072;
    const std::uint32_t cepstrumLength = std::max(kShortestCepstrum, std::bit_ceil(2 * SizeOf(filter)));
    KernelBank({}, {cepstrumLength}).MinimumPhase(filter.data(), SizeOf(filter), cepstrumLength);
    std::ranges::reverse(filter);
}

/// Makes the phase a straight line from 0 Hz up to a share of the Nyquist frequency.
void StraightenPhase(std::span<Vec::Complex_Double> bins, double share)
{
    std::vector<double> phase(bins.size());
    std::ranges::transform(bins, phase.begin(), [](Vec::Complex_Double bin) { return std::atan2(bin.im, bin.re); });
    // atan2 folds angles into a single turn. The straight line has to end at the accumulated phase
    // of the corner, so the jumps are taken out first.
    DSP::UnwrapPhase(phase);
    DSP::RemovePhaseSlope(phase, phase[1] - phase[0]);

    // Never negative, so adding a half rounds to the nearest bin.
    const double exact = std::clamp(share, 0.0, 1.0) * static_cast<double>(bins.size() - 1);
    const auto corner = static_cast<std::size_t>(exact + 0.5); // NOLINT(bugprone-incorrect-roundings)
    // With 5 bins and a share of 0.5 the corner is bin 2; bin 0 gets phase 0 and bin 1 half the
    // corner's. A corner of 0 skips the loop and with it the division by 0.
    for (std::size_t bin = 0; bin < corner; ++bin)
        phase[bin] = phase[corner] * static_cast<double>(bin) / static_cast<double>(corner);

    for (std::size_t bin = 0; bin < bins.size(); ++bin)
        bins[bin] = Vec::Complex_Double{std::cos(phase[bin]), std::sin(phase[bin])} * std::sqrt(bins[bin].Power());
}

/// Linear phase below a corner and minimum phase above it. The response spreads out, so it gets more room.
std::vector<double> WithIntermediatePhase(std::vector<double> filter, double cornerShare, std::uint32_t newLength)
{
    constexpr std::uint32_t kOversampling = 4;
    constexpr double kWindowAlpha = 8;

    const std::uint32_t size = std::bit_ceil(kOversampling * SizeOf(filter));
    DSP::FFTImpl<double> fft(size);
    filter.resize(size + 2);
    fft.Forward(filter.data(), filter.data());
    StraightenPhase({Vec::AsComplex(filter.data()), size / 2 + 1}, cornerShare);
    fft.Inverse(filter.data(), filter.data());

    std::vector<double> result(newLength);
    const std::uint32_t half = newLength / 2;
    DSP::KBDWindow_64f(result.data(), newLength, kWindowAlpha);
    // The buffer is circular around time 0, so the earlier half of the response sits at its end.
    // newLength has to be even and no more than the transform size; GrownLength stays within 4
    // times the length, which kOversampling covers.
    Vec::Mul_64f_I(half, filter.data() + size - half, result.data());
    Vec::Mul_64f_I(half, filter.data(), result.data() + half);
    return result;
}

} // namespace

std::uint64_t GrownLength(std::uint64_t length, const Params& params)
{
    if (!IsIntermediatePhase(params))
        return length;
    // The factor lies between 2 and 4: a phase of 0.25 turns 1000 coefficients into 3000.
    return static_cast<std::uint64_t>(
        std::rint((2 * std::sqrt(double{params.phase}) + 2) * static_cast<double>(length)));
}

std::vector<double> DesignFilter(const FilterShape& shape, const Params& params)
{
    // The larger divisor picks the lower Nyquist frequency: 147 phases and an output step of 160
    // put the cutoff at 1 / 160 for a bandwidth of 1.
    const double cutoff = params.bandwidth / std::max<double>(shape.phases, shape.outputStep);
    std::vector<double> filter = WindowedSinc(shape.length, cutoff, params.attenuation);
    if (params.phase < 1)
        MakeMinimumPhase(filter);
    if (IsIntermediatePhase(params))
    {
        // The grown length is cut down to a multiple below, so that the filter still divides
        // evenly among the phases.
        const auto grown = static_cast<std::uint32_t>(GrownLength(shape.length, params));
        filter =
            WithIntermediatePhase(std::move(filter), std::sqrt(params.phase) * cutoff, grown - grown % shape.multiple);
    }

    Vec::MulC_64f_I(SizeOf(filter), filter.data(), shape.phases / std::accumulate(filter.begin(), filter.end(), 0.0));
    return filter;
}

} // namespace QvResampler
