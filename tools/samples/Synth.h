#pragma once

#include "Spectrum.h"

#include <cstdint>
#include <random>
#include <valarray>

namespace Samples
{

using Signal = std::valarray<double>;

/// A plate, bell or drum shell: inharmonic resonances over a bed of noise.
struct Modes
{
    double lowHz;
    double highHz;
    int count;
    double widthHz; ///< narrow modes ring, wide ones wash
    double bed;     ///< the gain between the modes, whose peaks are near 1
};

/// Short decaying sines at random times and pitches.
struct Pings
{
    double perSecond;
    double lowHz;
    double highHz;
    double decaySeconds;
    double glideOctaves = 0; ///< how far the pitch moves while a ping lasts
};

/// Scales a signal to an RMS of 1, so that mixing weights mean what they say.
Signal Level(const Signal& signal);

/// The building blocks of one channel of one sound.
///
/// Time is a circle here: every source is periodic in the sound's length and every filter wraps around,
/// so whatever is built from them loops without a seam. Only Time() and Decay() have a beginning; hits use them.
/// Sources and filters return an RMS of 1.
class Synth
{
public:
    /// The channels of a sound share its resonances and slow movements, but none of its noise.
    Synth(std::size_t frames, std::uint32_t sound, std::uint32_t channel);

    Spectrum Metal(const Modes& modes);

    Signal Noise(const Spectrum& spectrum);
    Signal Clicks(double perSecond);
    Signal Scatter(const Pings& pings);
    /// A sawtooth that follows a pitch curve.
    Signal Buzz(const Signal& hz);

    /// A constant.
    Signal Flat(double value) const;
    /// A sine between -1 and 1 that starts at its lowest.
    Signal Cycle(int cycles) const;
    /// A slow random movement, the same in both channels.
    Signal Wander(double hz);
    /// Strokes at even distances, each falling from 1.
    Signal Strokes(int count, double decaySeconds) const;
    /// Seconds since the start.
    Signal Time() const;
    /// Falls from 1, by 1/e every so many seconds.
    Signal Decay(double seconds) const;
    /// A number from a range, the same in both channels.
    double Pick(double low, double high);

    Signal Filter(const Signal& input, const Spectrum& spectrum) const;
    Signal SweptBand(const Signal& input, const Signal& hz, double q) const;
    /// Adds a delayed copy: notches at odd multiples of 1 / (2 x delay).
    Signal Comb(const Signal& input, const Signal& delaySeconds) const;

private:
    double Seconds() const;
    Signal White(std::mt19937& random) const;

    std::size_t m_frames;
    std::mt19937 m_shared;
    std::mt19937 m_own;
};

} // namespace Samples
