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

/// Hann weights over `length` samples, the rest of a frame left at zero.
std::vector<double> HannWindow(std::size_t length)
{
    std::vector<double> window(kFrame, 0.0);
    for (std::size_t i = 0; i < length; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length));
    return window;
}

/// Power per bin, summed over Hann-windowed frames of both channels and scaled so that the bins add up to the
/// mean square of the stretch. Every frame lies wholly inside the stretch, since a frame cut off at its end would
/// spread the stretch's louder partials into every bin; a stretch shorter than a frame is windowed whole.
std::vector<double> PowerSpectrum(const Stereo& audio, Span span)
{
    static const kissfft<double> transform(kFrame, false);
    span.to = std::min(span.to, audio[0].size());
    const std::size_t length = span.to > span.from ? std::min(kFrame, span.to - span.from) : 0;
    std::vector<double> power(kFrame / 2 + 1);
    if (length < 2) // a window over one sample weighs it by nothing
        return power;
    const std::vector<double> window = HannWindow(length);
    double windowPower = 0;
    for (const double weight : window)
        windowPower += weight * weight;

    std::vector<std::complex<double>> in(kFrame), out(kFrame);
    std::size_t frames = 0;
    for (std::size_t start = span.from; start + length <= span.to; start += kHop, ++frames)
        for (const auto& channel : audio)
        {
            for (std::size_t i = 0; i < kFrame; ++i)
                in[i] = i < length ? channel[start + i] * window[i] : 0.0;
            transform.transform(in.data(), out.data());
            for (std::size_t bin = 0; bin < power.size(); ++bin)
                power[bin] += std::norm(out[bin]) * (bin == 0 || bin == kFrame / 2 ? 1 : 2);
        }
    const double scale = 1.0 / (static_cast<double>(frames * audio.size()) * kFrame * windowPower);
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
