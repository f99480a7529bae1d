#include "bankmeter/Spectrum.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace BankMeter
{
namespace
{

constexpr std::size_t kFrame = 8192;
constexpr std::size_t kHop = kFrame / 2;

/// Power per bin, summed over Hann-windowed frames of both channels and scaled so that the bins add up to the
/// mean square of the stretch.
std::vector<double> PowerSpectrum(const Stereo& audio, Span span)
{
    static const kissfft<double> transform(kFrame, false);
    std::vector<double> window(kFrame);
    double windowPower = 0;
    for (std::size_t i = 0; i < kFrame; ++i)
    {
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
        windowPower += window[i] * window[i];
    }

    std::vector<double> power(kFrame / 2 + 1);
    std::vector<std::complex<double>> in(kFrame), out(kFrame);
    span.to = std::min(span.to, audio[0].size());
    std::size_t frames = 0;
    for (std::size_t start = span.from; start < span.to; start += kHop, ++frames)
        for (const auto& channel : audio)
        {
            for (std::size_t i = 0; i < kFrame; ++i)
                in[i] = start + i < span.to ? channel[start + i] * window[i] : 0.0;
            transform.transform(in.data(), out.data());
            for (std::size_t bin = 0; bin < power.size(); ++bin)
                power[bin] += std::norm(out[bin]) * (bin == 0 || bin == kFrame / 2 ? 1 : 2);
        }
    const double scale = frames > 0 ? 1.0 / (static_cast<double>(frames * audio.size()) * kFrame * windowPower) : 0.0;
    for (double& bin : power)
        bin *= scale;
    return power;
}

} // namespace

double BandLevel(const Stereo& audio, Span span, double sampleRate, double lowHz, double highHz)
{
    const std::vector<double> power = PowerSpectrum(audio, span);
    double sum = 0;
    for (std::size_t bin = 0; bin < power.size(); ++bin)
        if (const double hz = static_cast<double>(bin) * sampleRate / kFrame; hz >= lowHz && hz < highHz)
            sum += power[bin];
    return sum > 0 ? std::max(10 * std::log10(sum), kSilence) : kSilence;
}

double Centroid(const Stereo& audio, Span span, double sampleRate)
{
    const std::vector<double> power = PowerSpectrum(audio, span);
    double weighted = 0, sum = 0;
    for (std::size_t bin = 0; bin < power.size(); ++bin)
    {
        weighted += power[bin] * static_cast<double>(bin) * sampleRate / kFrame;
        sum += power[bin];
    }
    return sum > 0 ? weighted / sum : 0.0;
}

} // namespace BankMeter
