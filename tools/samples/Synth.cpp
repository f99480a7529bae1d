/*
 * Generates and shapes signals of one fixed length, mostly treated as a circle so that they loop
 * without a seam. Random material is drawn from two generators, one seeded alike for both channels
 * and one seeded per channel. Each draw advances its generator, so adding or reordering calls
 * changes the sounds made after them. Sources and filters end in Level, which lets callers mix
 * them by plain weights, while envelopes and modulators such as Decay and Cycle keep their own
 * range.
 */
#include "Synth.h"

#include "DSP/Fractavo/Effects/Noise/NoiseTableNames.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <vector>

namespace Samples
{
namespace
{

constexpr double kRate = DSP::Fractavo::kNoiseSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

// The standard fixes the generator's output but not that of its distributions.
double Uniform(std::mt19937& random, double low = 0, double high = 1)
{
    // Dividing by 2^32, one more than the largest draw, keeps the result below `high`.
    return low + (high - low) * static_cast<double>(random()) / (std::mt19937::max() + 1.0);
}

double LogUniform(std::mt19937& random, double low, double high)
{
    // Every octave is equally likely: from 100 to 10000, a draw of 0.5 gives 1000.
    return low * std::pow(high / low, Uniform(random));
}

std::size_t Index(double position)
{
    return static_cast<std::size_t>(position);
}

std::vector<std::complex<double>> Transform(const std::vector<std::complex<double>>& input)
{
    static std::map<std::size_t, kissfft<double>> plans;
    std::vector<std::complex<double>> output(input.size());
    // The plan for a length is built on first use and kept for later calls.
    plans.try_emplace(input.size(), input.size(), false).first->second.transform(input.data(), output.data());
    return output;
}

} // namespace

Signal Level(const Signal& signal)
{
    // Scales to a root mean square of 1, so the signal must not be all zero.
    return signal / std::sqrt((signal * signal).sum() / static_cast<double>(signal.size()));
}

// With `sound` below Count, no channel's seed equals a shared seed or that of another sound's
// channel.
Synth::Synth(std::size_t frames, std::uint32_t sound, std::uint32_t channel)
    : m_frames(frames), m_shared(sound), m_own(sound + (channel + 1) * DSP::Fractavo::NoiseTable::Count)
{}

// The modes come from the shared generator, so both channels get the same metal, while Noise
// excites it differently in each.
Spectrum Synth::Metal(const Modes& modes)
{
    constexpr double kWeakestMode = 0.25;
    // One entry per whole Hz up to half the sample rate, the highest frequency that Filter asks
    // for.
    std::vector<double> powerAtHz(Index(kRate / 2) + 1, modes.bed * modes.bed);
    for (int mode = 0; mode < modes.count; ++mode)
    {
        const double centre = LogUniform(m_shared, modes.lowHz, modes.highHz);
        const double peak = LogUniform(m_shared, kWeakestMode, 1);
        for (std::size_t hz = 0; hz < powerAtHz.size(); ++hz)
        {
            const double distance = (static_cast<double>(hz) - centre) / modes.widthHz;
            // Powers add up here, and a mode has half its peak power `widthHz` from its centre.
            powerAtHz[hz] += peak * peak / (1 + distance * distance);
        }
    }
    return Spectrum{[power = std::move(powerAtHz)](double hz) { return std::sqrt(power[Index(hz)]); }} *
           Band(modes.lowHz, modes.highHz);
}

Signal Synth::Noise(const Spectrum& spectrum)
{
    return Filter(White(m_own), spectrum);
}

Signal Synth::Clicks(double perSecond)
{
    Signal clicks(m_frames);
    for (std::size_t left = Index(perSecond * Seconds()); left > 0; --left)
    {
        const double size = Uniform(m_own, -1, 1);
        // Squaring with the sign kept makes most clicks small and a few large: 0.5 becomes 0.25.
        clicks[m_own() % m_frames] += size * std::abs(size);
    }
    return Level(clicks);
}

Signal Synth::Scatter(const Pings& pings)
{
    constexpr double kDecaysPerPing = 7;
    constexpr double kAttacksPerPing = 200;
    constexpr double kQuietestPing = 0.2;
    // After seven decay times a ping is down to e^-7, about 0.1%, and can stop without a click.
    const double length = kDecaysPerPing * pings.decaySeconds * kRate;

    Signal sum(m_frames);
    for (std::size_t left = Index(pings.perSecond * Seconds()); left > 0; --left)
    {
        const std::size_t start = m_own() % m_frames;
        const double hz = LogUniform(m_own, pings.lowHz, pings.highHz);
        const double size = LogUniform(m_own, kQuietestPing, 1);
        double phase = 0;
        for (std::size_t i = 0; i < Index(length); ++i)
        {
            const double age = static_cast<double>(i) / length;
            const double envelope = std::min(1.0, age * kAttacksPerPing) * std::exp(-age * kDecaysPerPing);
            // A ping that runs past the end goes on at the start.
            sum[(start + i) % m_frames] += size * envelope * std::sin(phase);
            phase += kTwoPi * hz * std::exp2(age * pings.glideOctaves) / kRate;
        }
    }
    return Level(sum);
}

Signal Synth::Buzz(const Signal& hz)
{
    // Detuned by the little it takes to finish a whole number of cycles.
    const double cycles = hz.sum() / kRate;
    // A steady tone that would run 150.6 cycles is sped up by 151 / 150.6, to end at the phase
    // where it began.
    const double stepPerHz = std::round(cycles) / cycles / kRate;

    Signal saw(m_frames);
    double phase = Uniform(m_own);
    for (std::size_t i = 0; i < m_frames; ++i)
    {
        // Rounding off the sample on each side of the edge keeps the aliasing down.
        const double step = hz[i] * stepPerHz;
        const double afterEdge = std::max(0.0, 1 - phase / step);
        const double beforeEdge = std::max(0.0, 1 - (1 - phase) / step);
        // Right on the edge, at phase 0, `afterEdge` is 1 and lifts -1 to 0, the middle of the
        // jump.
        saw[i] = 2 * phase - 1 + afterEdge * afterEdge - beforeEdge * beforeEdge;
        phase = std::fmod(phase + step, 1);
    }
    return Level(saw);
}

Signal Synth::Flat(double value) const
{
    return Signal(value, m_frames);
}

Signal Synth::Cycle(int cycles) const
{
    // Starts at its lowest point, -1, and closes on itself because `cycles` is whole.
    return -std::cos(Time() * (kTwoPi * cycles / Seconds()));
}

Signal Synth::Wander(double hz)
{
    // Drawn from the shared generator, so both channels drift together. Filter removes the mean
    // and Level sets the size, so `hz` changes only the speed.
    return Filter(White(m_shared), {[hz](double at) { return std::exp(-(at * at) / (hz * hz)); }});
}

Signal Synth::Strokes(int count, double decaySeconds) const
{
    Signal strokes = Time();
    for (double& value : strokes)
        value = std::exp(-std::fmod(value, Seconds() / count) / decaySeconds);
    return strokes;
}

Signal Synth::Time() const
{
    Signal time(m_frames);
    for (std::size_t i = 0; i < m_frames; ++i)
        time[i] = static_cast<double>(i) / kRate;
    return time;
}

Signal Synth::Decay(double seconds) const
{
    return std::exp(Time() / -seconds);
}

double Synth::Pick(double low, double high)
{
    return Uniform(m_shared, low, high);
}

// Works on the whole signal in the frequency domain, which makes the filter circular: what rings
// past the end comes in at the start.
Signal Synth::Filter(const Signal& input, const Spectrum& spectrum) const
{
    auto bins = Transform({std::begin(input), std::end(input)});

    // Conjugated, the bins come back to the time domain through a second forward transform.
    bins[0] = 0;
    // Bin 0 is skipped because a falling Tilt has no finite gain at 0 Hz.
    for (std::size_t bin = 1; bin <= m_frames / 2; ++bin)
    {
        // In a real signal the mirrored bin is the conjugate, so once conjugated it holds the
        // filtered value itself. The upper half of the input is therefore never needed.
        bins[m_frames - bin] = bins[bin] * spectrum.gain(static_cast<double>(bin) / Seconds());
        bins[bin] = std::conj(bins[m_frames - bin]);
    }

    Signal output(m_frames);
    std::ranges::transform(Transform(bins), std::begin(output), [](auto value) { return value.real(); });
    // Neither transform is scaled by the length; Level makes up for that.
    return Level(output);
}

// A state-variable filter, run around the circle twice so that it starts in the state in which it ends.
Signal Synth::SweptBand(const Signal& input, const Signal& hz, double q) const
{
    // The tangent makes up for the filter's warping of frequency, so the peak lands on `hz`, which
    // must stay below half the sample rate.
    const Signal warped = std::tan(hz * (std::numbers::pi / kRate));
    Signal output(m_frames);
    double bandState = 0;
    double lowState = 0;
    for (std::size_t n = 0; n < 2 * m_frames; ++n)
    {
        const std::size_t i = n % m_frames;
        const double g = warped[i];
        const double band = (bandState + g * (input[i] - lowState)) / (1 + g * (g + 1 / q));
        bandState = 2 * band - bandState;
        lowState += 2 * g * band;
        // The second lap overwrites the first, which only settles the states.
        output[i] = band;
    }
    return Level(output);
}

Signal Synth::Comb(const Signal& input, const Signal& delaySeconds) const
{
    Signal output = input;
    for (std::size_t i = 0; i < m_frames; ++i)
    {
        // Adding a full length keeps the position positive for delays up to that length. With a
        // delay of 3.25 samples, frame 10 reads three quarters of the way from frame 6 to 7.
        const double position = static_cast<double>(i + m_frames) - delaySeconds[i] * kRate;
        const std::size_t whole = Index(position);
        // Reads the input, not the output, so there is a single echo and no feedback.
        output[i] += std::lerp(input[whole % m_frames], input[(whole + 1) % m_frames], position - std::floor(position));
    }
    return Level(output);
}

double Synth::Seconds() const
{
    return static_cast<double>(m_frames) / kRate;
}

Signal Synth::White(std::mt19937& random) const
{
    Signal white(m_frames);
    for (double& sample : white)
        sample = Uniform(random, -1, 1);
    return white;
}

} // namespace Samples
