#pragma once

#include "bankmeter/Performance.h"

#include "client/Core.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace BankMeter
{

inline constexpr std::uint8_t kFirstRepeating = 48, kFirstGenerator = 72, kLastNote = 83;
inline constexpr std::uint8_t kLiftOff = 60, kTelephone = 70;
inline constexpr double kSampleRate = 48000.0;

/// How one gesture of the bank sounds over one input, next to the input itself. Levels in LU or dB.
struct OverInput
{
    double playing = 0;   ///< integrated loudness from the gesture's start to the release, against the input's
    double released = 0;  ///< the 400 ms after the gesture has let go against the 400 ms before the release
    double steepest = 0;  ///< the steepest step from sample to sample, in multiples of the input's steepest
    double truePeak = 0;  ///< the true peak, against the input's
    double below40Hz = 0; ///< below 40 Hz, from 0.1 s before the gesture lets go to 0.4 s after, against the input
};

/// A generator's sound on its own, over silence.
struct Alone
{
    double loudest = 0;  ///< the loudest 400 ms, LUFS
    double attack = 0;   ///< ms from the first sound to 3 dB below its loudest 10 ms
    double truePeak = 0; ///< dBTP
};

struct NoteFigures
{
    std::uint8_t key = 0;
    OverInput loop;
    OverInput chord;
    double toneTruePeak = 0;    ///< over the tone, against the tone's
    std::optional<Alone> alone; ///< generators only
};

/// Renders one note of the built bank at 48 kHz and 120 BPM, held two bars, and measures it.
NoteFigures Measure(const Host::Core& core, std::uint8_t key);

/// A generator's sound over silence, held as Measure holds it.
Alone MeasureAlone(const Host::Core& core, std::uint8_t key);

/// How a sweeping generator's brightness moves, over silence.
struct Sweep
{
    double lastRise = 0;    ///< Hz: the centroid's smallest rise from a quarter second to the next, in the last 0.75 s
    double firstRise = 0;   ///< Hz: how far the centroid climbs above its first quarter second at any later one
    double below2kHz = 0;   ///< dB: the level below 2 kHz
    double endCentroid = 0; ///< Hz: the centroid of the last quarter second
};

Sweep MeasureSweep(const Host::Core& core, std::uint8_t key, double sampleRate);

inline constexpr std::array kSampleRates = {44100.0, 48000.0, 96000.0};

inline constexpr std::array kTempos = {80.0, 120.0, 137.0, 174.0};

/// The materials over which every gesture is held to the true peak of its input and, over the two basses, to its mean.
inline constexpr std::array kBoundMaterials = {Input::PinkNoise, Input::BassLine, Input::LowBass, Input::Vowel,
                                               Input::HiHats,    Input::Piano,    Input::Click};

const char* NameOf(Input input);

/// The rates and tempos at which the bounds are measured; all of them unless a caller wants fewer.
struct Conditions
{
    std::span<const double> rates = kSampleRates;
    std::span<const double> tempos = kTempos;
};

/// How one gesture stays within bounds over each of kBoundMaterials, at each rate and tempo of the conditions: held
/// two bars from just after a bar line at each tempo, and four bars from a bar line at the fastest, where a cycle is
/// short and begins again most often.
struct Bounds
{
    std::array<double, kBoundMaterials.size()> truePeak{}; ///< dB: the highest true peak against the input's
    /// The output's mean less the input's over either bass, the farthest from it: taken while the note is held and
    /// over what follows the release apart, since an offset of one sign there and the other after hides in the whole.
    double bassMean = 0;
    std::string highest;  ///< where the highest of the true peaks was met
    std::string farthest; ///< where the mean strayed farthest
};

Bounds MeasureBounds(const Host::Core& core, std::uint8_t key, Conditions conditions = {});

/// What a gesture leaves of the pink noise while it plays, at one rate.
struct Band
{
    double playing = 0;    ///< LU against the input
    double below200Hz = 0; ///< dB against the band from 300 Hz to 3.4 kHz
    double above5kHz = 0;  ///< likewise
};

Band MeasureBand(const Host::Core& core, std::uint8_t key, double sampleRate);

/// dB: the level of the second after a release on a bar line at 137 BPM, held `bars` from the line before, over the
/// pink noise, which stops there; against the noise's level in the second before.
double EchoAfterRelease(const Host::Core& core, std::uint8_t key, int bars, double sampleRate);

} // namespace BankMeter
