/*
 * Mixes four synthesised voices into a stereo loop, placed by sixteen-step patterns that repeat
 * every bar. A voice is a pure function of the time since its hit and the frame in the loop, so no
 * state carries over from hit to hit. Hits simply add up, and the loop is scaled once at the end,
 * so the gains set only the balance between voices and sides.
 */
#include "demo/DrumLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace Demo
{
namespace
{

constexpr double kPeak = 0.5;
// The slowest decay is the bass's 0.1 s, which is down to e^-5, under 1%, when a hit is cut here.
constexpr double kHitSeconds = 0.5;
constexpr int kStepsPerBeat = 4;
constexpr int kStepsPerBar = 16;

double Sine(double cycles)
{
    return std::sin(2.0 * std::numbers::pi * cycles);
}

double Decay(double seconds, double timeConstant)
{
    return std::exp(-seconds / timeConstant);
}

/// White noise from -1 to 1 as a function of the frame, so that voices need no state.
double Noise(uint32_t frame)
{
    frame = (frame ^ (frame >> 16)) * 0x7FEB352Du;
    frame = (frame ^ (frame >> 15)) * 0x846CA68Bu;
    return static_cast<int32_t>(frame ^ (frame >> 16)) / 2147483648.0;
}

// A sine that falls from 170 to 48 Hz.
double Kick(double seconds, uint32_t /*frame*/)
{
    constexpr double kFall = 0.03;
    // The phase is the integral of 48 + 122 * e^(-t / kFall) Hz, since a gliding pitch cannot be
    // had by multiplying the momentary frequency by the time.
    return Sine(48.0 * seconds + 122.0 * kFall * (1.0 - Decay(seconds, kFall))) * Decay(seconds, 0.09);
}

double Snare(double seconds, uint32_t frame)
{
    return 0.6 * Sine(190.0 * seconds) * Decay(seconds, 0.04) + 0.6 * Noise(frame) * Decay(seconds, 0.06);
}

// Differencing the noise leaves its top octaves.
double Hat(double seconds, uint32_t frame)
{
    return 0.5 * (Noise(frame + 1) - Noise(frame)) * Decay(seconds, 0.02);
}

double Bass(double seconds, uint32_t /*frame*/)
{
    // The decay inside tanh fades the drive as well, so a note starts clipped and ends close to a
    // sine.
    return std::tanh(4.0 * Sine(55.0 * seconds) * Decay(seconds, 0.1)) * Decay(seconds, 0.1);
}

struct Voice
{
    double (*sample)(double seconds, uint32_t frame);
    std::string_view steps;
    std::array<double, 2> gains;
};

constexpr Voice kVoices[] = {
    {Kick, "x......x..x.....", {1.0, 1.0}},
    {Snare, "....x.......x...", {0.8, 0.7}},
    {Hat, "x.x.x.xxx.x.x.xx", {0.2, 0.35}},
    {Bass, "..xx.....x....x.", {0.45, 0.45}},
};

void AddHit(std::array<std::vector<float>, 2>& loop, const Voice& voice, size_t start, double sampleRate)
{
    // A hit near the end is cut off there, not wrapped to the start.
    const size_t end = std::min(loop[0].size(), start + static_cast<size_t>(kHitSeconds * sampleRate));
    for (size_t frame = start; frame < end; ++frame)
    {
        // Time counts from the hit but the frame from the loop's start, so repeated hits get
        // different noise.
        const double value =
            voice.sample(static_cast<double>(frame - start) / sampleRate, static_cast<uint32_t>(frame));
        for (size_t channel = 0; channel < loop.size(); ++channel)
            loop[channel][frame] += static_cast<float>(value * voice.gains[channel]);
    }
}

void Normalise(std::array<std::vector<float>, 2>& loop)
{
    // One peak for both channels keeps the stereo balance.
    float peak = 0.0f;
    for (const auto& channel : loop)
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));

    for (auto& channel : loop)
        for (float& sample : channel)
            sample = static_cast<float>(sample * kPeak / peak);
}

} // namespace

std::array<std::vector<float>, 2> MakeDrumLoop(double sampleRate, double tempo, int bars)
{
    const double framesPerStep = sampleRate * 60.0 / tempo / kStepsPerBeat;
    // Rounding from the loop's start keeps errors from adding up over the steps.
    const auto frameOf = [&](int step) { return static_cast<size_t>(std::lround(step * framesPerStep)); };

    std::array<std::vector<float>, 2> loop;
    loop.fill(std::vector<float>(frameOf(bars * kStepsPerBar)));
    for (const Voice& voice : kVoices)
    {
        for (int step = 0; step < bars * kStepsPerBar; ++step)
        {
            if (voice.steps[static_cast<size_t>(step % kStepsPerBar)] == 'x')
                AddHit(loop, voice, frameOf(step), sampleRate);
        }
    }
    Normalise(loop);
    return loop;
}

} // namespace Demo
