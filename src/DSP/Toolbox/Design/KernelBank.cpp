/*
 * Turns magnitude responses into FIR kernels by inverse FFT, converts kernels to minimum phase
 * through the cepstrum, and measures the magnitude, phase and delay of finished kernels. Float
 * transforms come from the provider or from the bank's own states, while the double ones serve the
 * minimum-phase step. DesignEQ chains the other design steps and merges their results as a product
 * of spectra. The methods share scratch vectors that the next call overwrites, so nothing may be
 * kept in them between calls.
 */
#include "DSP/Toolbox/Design/KernelBank.h"

#include "DSP/Element/ElementHost.h"
#include "DSP/Toolbox/Design/Phase.h"
#include "DSP/Toolbox/Windows/Levels.h"
#include "DSP/Toolbox/Windows/Windows.h"
#include "Vec/RealFFT.h"
#include "Vec/Vec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr std::uint32_t kShortestLength = 2;

enum class PhaseKind
{
    Linear,
    Minimum,
    Maximum
};

/// The bands, each weighted by the share of it that is to have a kind of phase.
std::vector<EQBand> ShareOf(std::span<const EQBand> bands, PhaseKind kind)
{
    std::vector<EQBand> shares(bands.begin(), bands.end());
    for (EQBand& band : shares)
    {
        // A weight of -0.25 gives shares of 0.75 linear, 0.25 minimum and 0 maximum. They add up
        // to 1, so no part of a band is lost or counted twice.
        if (kind == PhaseKind::Linear)
            band.weight = 1 - std::abs(band.weight);
        else
            band.weight = std::max(0.0f, kind == PhaseKind::Minimum ? -band.weight : band.weight);
    }
    return shares;
}

checked_uint IndexOf(const std::vector<std::uint32_t>& lengths, std::uint32_t length)
{
    const auto found = std::ranges::find(lengths, length);
    return found != lengths.end() ? static_cast<std::uint32_t>(found - lengths.begin()) : checked_uint();
}

void ReportPhase(std::span<const double> phase, std::uint32_t length, const KernelBank::Response& response)
{
    for (std::uint32_t bin = 0; bin < phase.size(); ++bin)
    {
        if (response.phase)
            response.phase[bin] = static_cast<float>(response.keepUnwrapped ? phase[bin] : DSP::WrapPhase(phase[bin]));
        // A delay of d samples turns bin k by -2 pi k d / N, solved here for d: with N = 1024, a
        // phase of -pi / 2 in bin 4 means 64 samples. Bin 0 would divide by zero and reports 0.
        // The phase must still be unwrapped here, as a lost turn would shift the delay by N / k.
        if (response.delay)
            response.delay[bin] =
                bin == 0 ? 0 : static_cast<float>(phase[bin] * length / (-2 * std::numbers::pi * bin));
    }
}

} // namespace

KernelBank::KernelBank(std::vector<std::uint32_t> lengths, std::vector<std::uint32_t> doubleLengths,
                       DSP::ElementHost* provider)
    : m_pProvider(provider), m_lengths(std::move(lengths)), m_doubleLengths(std::move(doubleLengths))
{
    // Sorting has to come before the states are made, since the index of a length is also the
    // index of its state. It also makes back() the longest length below.
    std::ranges::sort(m_lengths);
    std::ranges::sort(m_doubleLengths);

    for (const std::uint32_t length : m_lengths)
    {
        if (m_pProvider)
            m_pProvider->PrepareFFT(Vec::FFTOrderFor(length));
        else
            m_floatStates.emplace_back(length);
    }
    for (const std::uint32_t length : m_doubleLengths)
        m_doubleStates.emplace_back(length);

    const std::uint32_t longest = m_lengths.empty() ? 0 : m_lengths.back();
    m_timeScratch.reserve(longest);
    m_spectrumScratch.reserve(longest + 2);
    m_doubleKernel.reserve(longest);
    for (std::vector<double>* scratch : {&m_re, &m_im, &m_magnitude})
        scratch->reserve(m_doubleLengths.empty() ? 0 : m_doubleLengths.back());
}

checked_uint KernelBank::FindLength(std::uint32_t length) const
{
    return IndexOf(m_lengths, length);
}

checked_uint KernelBank::FindDoubleLength(std::uint32_t length) const
{
    return IndexOf(m_doubleLengths, length);
}

Vec::FFTState_Float* KernelBank::PrepareTransform(std::uint32_t length)
{
    const checked_uint index = FindLength(length);
    // A provider is asked for any length, listed or not. Without one, only the listed lengths have
    // a state.
    if (!m_pProvider && !index.IsValid())
        return nullptr;
    // Cleared and not merely resized, because AnalyseResponse counts on zeros after a kernel that
    // is shorter than the transform.
    m_timeScratch.assign(length, 0);
    m_spectrumScratch.resize(length + 2);
    return m_pProvider ? m_pProvider->GetFFTState(Vec::FFTOrderFor(length)) : m_floatStates[index.Value()].GetState();
}

std::uint8_t* KernelBank::WorkBuffer() const
{
    return m_pProvider ? m_pProvider->GetFFTWorkBuffer() : nullptr;
}

void KernelBank::DesignFromMagnitude(const float* magnitude, std::uint32_t length, float* kernel,
                                     const Shaping& shaping)
{
    if (length < kShortestLength)
        return;
    Vec::FFTState_Float* state = PrepareTransform(length);
    if (!state)
    {
        DesignOnce(magnitude, length, kernel, shaping);
        return;
    }

    Vec::Complex_Float* bins = Vec::AsComplex(m_spectrumScratch.data());
    const std::uint32_t binCount = length / 2 + 1;
    // The magnitude is read in full here, before the kernel is written, which is why both may be
    // one array. Without a phase the bins are real, so the response comes out symmetric about
    // sample 0.
    if (shaping.phase)
        Vec::PolarToCart_32fc(binCount, magnitude, shaping.phase, bins);
    else
        std::transform(magnitude, magnitude + binCount, bins, [](float value) { return Vec::Complex_Float{value, 0}; });
    Vec::FFTInverse_R_32f(m_spectrumScratch.data(), m_timeScratch.data(), state, WorkBuffer());

    // The response is circular: what comes before its centre lies at the end.
    const std::uint32_t taps = shaping.taps > 0 ? shaping.taps : length - 1;
    // With N = 8 and the default 7 taps, early is 3: samples 5, 6 and 7 go first, then 0 to 3.
    // That puts sample 0 on the middle tap, and sample 4 is dropped.
    const std::uint32_t early = taps / 2;
    Vec::Copy_32f(early, m_timeScratch.data() + length - early, kernel);
    Vec::Copy_32f(taps - early, m_timeScratch.data(), kernel + early);
    DSP::KaiserWindowMul_32f(kernel, taps, DSP::WindowNormalisation::None, shaping.beta);
    if (shaping.taps == 0)
        kernel[taps] = 0;
}

void KernelBank::DesignOnce(const float* magnitude, std::uint32_t length, float* kernel, const Shaping& shaping)
{
    // The temporary bank lists this very length, so its PrepareTransform finds a state and the
    // call does not come back here. The price is a new transform on each call.
    KernelBank({length}, {}).DesignFromMagnitude(magnitude, length, kernel, shaping);
}

// The minimum phase is the Hilbert transform of the log magnitude, which is a change of sign in the cepstrum.
void KernelBank::MinimumPhase(double* kernel, std::uint32_t taps, std::uint32_t doubleLength)
{
    constexpr double kMagnitudeFloor = 1e-20;

    const checked_uint index = FindDoubleLength(doubleLength);
    if (!index.IsValid() || doubleLength < std::max(taps, kShortestLength))
        return;
    auto& fft = m_doubleStates[index.Value()];
    for (std::vector<double>* scratch : {&m_re, &m_im, &m_magnitude})
        scratch->assign(doubleLength, 0);
    double* re = m_re.data();
    double* im = m_im.data();

    Vec::Copy_64f(taps, kernel, re);
    fft.Forward(re, im, re, im);
    Vec::Magnitude_64f(doubleLength, re, im, m_magnitude.data());
    // The floor keeps the logarithm of a spectral zero finite, at about -46. Minus infinity would
    // spread to the other bins in the next transform.
    Vec::Threshold_LT_64f_I(doubleLength, m_magnitude.data(), kMagnitudeFloor);

    Vec::Ln_64f(doubleLength, m_magnitude.data(), re);
    Vec::Zero_64f(doubleLength, im);
    fft.Inverse(re, im, re, im);
    // The log magnitude of a real kernel is even, and so is its cepstrum. Negating the upper half,
    // which stands for negative times, makes it odd, and the transform of an odd sequence is
    // imaginary: that is the phase. The terms at 0 and at half the length have no partner, but
    // they reach only the real part, which is discarded.
    Vec::MulC_64f_I(doubleLength / 2, re + doubleLength / 2, -1);
    fft.Forward(re, im, re, im);

    for (std::uint32_t bin = 0; bin < doubleLength; ++bin)
    {
        // The phase sits in im until this bin is rewritten, so it is copied out first.
        const double phase = im[bin];
        re[bin] = std::cos(phase) * m_magnitude[bin];
        im[bin] = std::sin(phase) * m_magnitude[bin];
    }
    fft.Inverse(re, im, re, im);
    Vec::Copy_64f(taps, re, kernel);
}

void KernelBank::MinimumPhaseFloat(float* kernel, std::uint32_t taps, std::uint32_t doubleLength)
{
    // Floats survive the trip to double and back, so the kernel stays as it was if MinimumPhase
    // turns the length down.
    m_doubleKernel.assign(kernel, kernel + taps);
    MinimumPhase(m_doubleKernel.data(), taps, doubleLength);
    Vec::Convert_64f32f(taps, m_doubleKernel.data(), kernel);
}

void KernelBank::DesignMinimumPhase(const float* magnitude, std::uint32_t length, float* kernel,
                                    std::uint32_t doubleLength, float beta)
{
    // Tested before designing, so that an unlisted double length leaves the kernel untouched
    // instead of linear phase.
    if (length < kShortestLength || !FindDoubleLength(doubleLength).IsValid())
        return;
    DesignFromMagnitude(magnitude, length, kernel, {.beta = beta});
    MinimumPhaseFloat(kernel, length - 1, doubleLength);
}

void KernelBank::EQResponse(float sampleRate, std::span<const EQBand> bands, float* response, std::uint32_t length,
                            Scale scale)
{
    const std::uint32_t bins = length / 2 + 1;
    Vec::Zero_32f(bins, response);
    for (const EQBand& band : bands)
        band.AddCurve(response, length, sampleRate);
    if (scale == Scale::Amplitude)
        std::transform(response, response + bins, response, DSP::DbToLinear);
}

// Three kernels, one for each kind of phase, are convolved. The transform is too short to hold all of the result,
// but what wraps around lands in front of the middle part that is kept.
void KernelBank::DesignEQ(std::span<const EQBand> bands, std::uint32_t length, float* kernel, float sampleRate,
                          float beta)
{
    constexpr std::uint32_t kCepstrumOversampling = 4;
    if (length < kShortestLength)
        return;

    const std::uint32_t taps = length - 1;
    DSP::RealFFT fft(2 * length);
    std::vector<Vec::Complex_Float> product(length + 1, {1, 0});
    std::vector<float> part;
    for (const PhaseKind kind : {PhaseKind::Linear, PhaseKind::Minimum, PhaseKind::Maximum})
    {
        // One buffer holds the response, then the kernel, then its spectrum. It is cleared each
        // time because the transform also reads the N samples after the kernel.
        part.assign(2 * product.size(), 0);
        EQResponse(sampleRate, ShareOf(bands, kind), part.data(), length, Scale::Amplitude);
        DesignFromMagnitude(part.data(), length, part.data(), {.beta = beta});
        if (kind != PhaseKind::Linear)
            MinimumPhaseFloat(part.data(), taps, kCepstrumOversampling * length);
        // Reversal in time keeps the magnitude and turns minimum phase into maximum phase. The
        // zero after the taps stays last.
        if (kind == PhaseKind::Maximum)
            Vec::Flip_32f_I(taps, part.data());
        fft.Forward(part.data(), part.data());
        Vec::Mul_32fc_I(length + 1, Vec::AsComplex(part.data()), product.data());
    }

    fft.Inverse(&product.front().re, part.data());
    // Take N = 1024, hence 1023 taps. The linear part is centred on 511, the minimum-phase part
    // starts at 0 and the maximum-phase part ends at 1022, so the result is centred on 1533, and
    // copying from 1022 moves that to 511. In full it has 3067 samples; those from 2048 on wrap to
    // 0 to 1018, just short of the first one kept.
    Vec::Copy_32f(taps, part.data() + taps - 1, kernel);
    kernel[taps] = 0;
    DSP::KaiserWindowMul_32f(kernel, taps, DSP::WindowNormalisation::None, beta);
}

void KernelBank::AnalyseResponse(const float* kernel, std::uint32_t taps, std::uint32_t length,
                                 const Response& response)
{
    Vec::FFTState_Float* state = PrepareTransform(length);
    if (!state)
        return;
    Vec::Copy_32f(std::min(taps, length), kernel, m_timeScratch.data());
    Vec::FFTForward_R_32f(m_timeScratch.data(), m_spectrumScratch.data(), state, WorkBuffer());

    const std::uint32_t binCount = length / 2 + 1;
    const std::span bins(Vec::AsComplex(m_spectrumScratch.data()), binCount);
    // DetrendPhase needs the magnitude even if the caller does not. The time scratch can hold it,
    // as its samples are no longer needed after the transform.
    const std::span magnitude(response.magnitude ? response.magnitude : m_timeScratch.data(), binCount);
    Vec::Magnitude_32fc(binCount, bins.data(), magnitude.data());
    if (!response.phase && !response.delay)
        return;

    std::vector<double> phase(binCount);
    std::ranges::transform(bins, phase.begin(), [](Vec::Complex_Float bin) { return std::atan2(bin.im, bin.re); });
    DSP::UnwrapPhase(phase);
    DSP::DetrendPhase(phase, magnitude, taps);
    ReportPhase(phase, length, response);
}
