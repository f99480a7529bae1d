#pragma once

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Effects/Effect.h"
#include "Support/Element/FakeElementHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

namespace Testing
{

using Samples = std::vector<float>;

/// A gesture that stands wherever the test puts it.
struct FakeProgress : DSP::Fractavo::ProgressMaster
{
    checked_float GetProgress(std::uint32_t, std::uint32_t offset) override
    {
        // An invalid value stays invalid at any offset. Otherwise progress is a straight line:
        // value 0.25 and perSample 0.001 give 0.35 at offset 100.
        return value.IsValid() ? checked_float(value.Value() + perSample * static_cast<float>(offset)) : value;
    }
    bool IsProgressOverridden() const override { return overridden; }
    float GetTempo() const override { return tempo; }

    checked_float value = 0.0f;
    float perSample = 0.0f;
    bool overridden = false;
    float tempo = 120.0f;
};

/// All that an effect needs around it.
struct EffectRig
{
    struct Parent : DSP::ElementDispatcher<Parent>
    {
        using ElementDispatcher::ElementDispatcher;
    };

    explicit EffectRig(float sampleRate = 44100.0f, std::uint32_t layout = DSP::kStereoLayout)
        : parent(host, "Parent", layout, sampleRate)
    {}

    // Declared before the parent, which is constructed with it and destroyed before it.
    FakeElementHost host;
    Parent parent;
    FakeProgress progress;
};

inline void SetFloat(DSP::Element& element, std::uint32_t index, float value)
{
    element.SetFloatParam(DSP::ParamSide::Audio, index, value);
}

inline void SetSweep(DSP::Element& element, std::uint32_t startIndex, float start, float end)
{
    // A sweep takes two neighbouring parameters, the start first and the end right after it.
    SetFloat(element, startIndex, start);
    SetFloat(element, startIndex + 1, end);
}

inline void SetChoice(DSP::Element& element, std::uint32_t index, std::uint32_t value)
{
    element.SetUIntParam(DSP::ParamSide::Audio, index, value);
}

inline void SetActive(DSP::Element& element, bool active = true)
{
    element.SetBoolParam(DSP::ParamSide::Audio, DSP::Fractavo::kActiveParam, active);
}

/// Runs one channel through an effect in segments of 32 frames.
template <class Effect>
Samples Through(Effect& effect, Samples samples, std::uint32_t channel = 0)
{
    constexpr std::size_t kSegment = 32;
    // The last segment takes what is left: 100 samples run as 32, 32, 32 and 4.
    for (std::size_t at = 0; at < samples.size(); at += kSegment)
        effect.Process(&samples[at], static_cast<std::uint32_t>(std::min(kSegment, samples.size() - at)), channel);
    return samples;
}

inline Samples Sine(double hz, std::size_t frames = 22050, double sampleRate = 44100.0)
{
    Samples sine(frames);
    // The phase is worked out in double from the index each time, so rounding errors do not add up
    // over a long signal.
    for (std::size_t i = 0; i < frames; ++i)
        sine[i] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
    return sine;
}

inline Samples Impulse(std::size_t frames, std::size_t at = 0)
{
    Samples impulse(frames);
    // The position must lie below `frames`, as the access is unchecked.
    impulse[at] = 1.0f;
    return impulse;
}

/// 1, 2, 3 and so on: every sample names its place.
inline Samples Counting(std::size_t frames)
{
    Samples counting(frames);
    // Floats hold whole numbers exactly up to 2^24, so places stay distinct up to 16777216 frames.
    std::iota(counting.begin(), counting.end(), 1.0f);
    return counting;
}

inline Samples WhiteNoise(std::size_t frames)
{
    // A fresh generator with the default seed gives the same noise on every call, so results can
    // be repeated.
    std::minstd_rand random;
    Samples noise(frames);
    for (float& sample : noise)
        sample = std::uniform_real_distribution(-1.0f, 1.0f)(random);
    return noise;
}

inline double Rms(std::span<const float> samples)
{
    // The start value 0.0 makes the sum run in double. An empty span divides zero by zero and
    // gives NaN.
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

/// The amplitude of a sine once a filter has settled on it.
inline double SettledAmplitude(std::span<const float> sine)
{
    // Only the second half is measured, which leaves the settling out. A sine's RMS is its
    // amplitude divided by the root of 2, so an RMS of 0.5 reads as about 0.707.
    return Rms(sine.last(sine.size() / 2)) * std::numbers::sqrt2;
}

inline std::size_t PeakIndex(std::span<const float> samples)
{
    // The first of several equal peaks wins. An empty span gives 0, so Peak needs at least one
    // sample.
    return std::ranges::max_element(samples, {}, [](float x) { return std::abs(x); }) - samples.begin();
}

inline float Peak(std::span<const float> samples)
{
    return std::abs(samples[PeakIndex(samples)]);
}

} // namespace Testing
