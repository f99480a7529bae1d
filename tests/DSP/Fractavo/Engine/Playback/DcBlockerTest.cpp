#include "DSP/Fractavo/Engine/Playback/DcBlocker.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

/// The gain in dB of the blocker for a sine of `hz`, once it has settled.
double GainAt(double hz, double sampleRate)
{
    DcBlocker blocker(sampleRate);
    const auto settle = static_cast<std::size_t>(sampleRate), measure = static_cast<std::size_t>(sampleRate);
    std::vector<float> wave(settle + measure);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
    std::vector<float> out = wave;
    blocker.Process(out.data(), static_cast<std::uint32_t>(out.size()));
    double in = 0, heard = 0;
    for (std::size_t i = settle; i < wave.size(); ++i)
    {
        in += wave[i] * wave[i];
        heard += out[i] * out[i];
    }
    return 10 * std::log10(heard / in);
}

TEST(DcBlocker, TakesTheOffsetOutAndLeavesTheSoundAbove20HzAlone)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        EXPECT_NEAR(GainAt(20.0, rate), 0.0, 0.11) << rate;
        for (const double hz : {41.0, 100.0, 1000.0, 15000.0})
            EXPECT_NEAR(GainAt(hz, rate), 0.0, 0.03) << hz << " Hz at " << rate;
        EXPECT_LT(GainAt(0.5, rate), -15.0) << rate;

        // An offset is gone within a quarter of a second, whatever the rate, and never swings to the other side.
        DcBlocker blocker(rate);
        std::vector<float> step(static_cast<std::size_t>(rate / 4), 0.5f);
        blocker.Process(step.data(), static_cast<std::uint32_t>(step.size()));
        EXPECT_LT(step.back(), 0.005f) << rate;
        EXPECT_GT(*std::ranges::min_element(step), 0.0f) << rate;
    }
}

TEST(DcBlocker, LiftsNoJumpAboveTheStreamsOwnHeight)
{
    DcBlocker blocker(48000.0);
    std::vector<float> stream(48000, -0.7f);
    std::fill(stream.begin() + 24000, stream.end(), 0.7f);
    blocker.Process(stream.data(), 48000);
    EXPECT_LT(std::abs(stream[23999]), 0.01f) << "the offset is gone";
    EXPECT_LE(*std::ranges::max_element(stream), 0.7f);
    EXPECT_LT(std::abs(stream.back()), 0.01f) << "and so is the new one";
}

// One slice of a low wave played over and over stands to one side of zero, and reaches the stream's height on the
// other side once the offset is out: the clipped samples there must not pull the offset back in.
TEST(DcBlocker, TakesOutTheOffsetOfARepeatedSliceThatReachesItsHeightOnOneSide)
{
    struct Slice
    {
        double hz;
        std::size_t frames;
    };
    for (const auto [hz, frames] : {Slice{41.0, 872}, Slice{55.0, 436}, Slice{73.0, 436}, Slice{73.0, 872}})
    {
        constexpr double kRate = 48000.0;
        constexpr float kHeight = 0.7f;
        std::vector<float> stream(2 * static_cast<std::size_t>(kRate));
        for (std::size_t i = 0; i < stream.size(); ++i)
            stream[i] = static_cast<float>(kHeight * std::cos(2 * std::numbers::pi * hz * double(i % frames) / kRate));
        DcBlocker blocker(kRate);
        blocker.Process(stream.data(), static_cast<std::uint32_t>(stream.size()));

        const auto settled = stream.begin() + static_cast<std::ptrdiff_t>(kRate / 2);
        double sum = 0;
        for (auto it = settled; it != stream.end(); ++it)
            sum += *it;
        EXPECT_LT(std::abs(sum / double(stream.end() - settled)), 0.025) << hz << " Hz, " << frames << " frames";
        EXPECT_LE(*std::ranges::max_element(stream), kHeight) << hz << " Hz, " << frames << " frames";
        EXPECT_GE(*std::ranges::min_element(stream), -kHeight) << hz << " Hz, " << frames << " frames";
    }
}

// The blocker works on groups of samples that it counts from its reset: a call that ends inside one must leave the
// rest of the stream as it would have been.
TEST(DcBlocker, GivesTheSameOutputHoweverTheStreamIsCutIntoCalls)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    std::vector<float> stream(48000);
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = i / 3000 % 3 == 0 ? 0.0f : noise(random) + (i / 5000 % 2 ? 0.6f : -0.6f);
    std::vector<float> whole = stream;
    DcBlocker(48000.0).Process(whole.data(), static_cast<std::uint32_t>(whole.size()));

    for (const std::uint32_t longest : {1u, 7u, 9u, 40u})
    {
        std::vector<float> cut = stream;
        DcBlocker blocker(48000.0);
        std::uniform_int_distribution<std::uint32_t> length(0, longest);
        for (std::size_t at = 0; at < cut.size();)
        {
            const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(length(random), cut.size() - at));
            blocker.Process(cut.data() + at, frames);
            at += frames;
        }
        EXPECT_EQ(0, std::memcmp(cut.data(), whole.data(), cut.size() * sizeof(float))) << "calls of up to " << longest;
    }
}

TEST(DcBlocker, StartsAfreshFromSilenceAfterAReset)
{
    DcBlocker blocker(48000.0);
    std::vector<float> once(64, 0.25f);
    blocker.Process(once.data(), 64);
    blocker.Reset();
    std::vector<float> again(64, 0.25f);
    blocker.Process(again.data(), 64);
    EXPECT_EQ(again, once);
}

/// The mean of the output while a gesture of 9 ms repeats plays over a 41 Hz wave that is at its crest on the bar
/// line, where the repeats begin, and the mean of the input there.
std::pair<double, double> MeansOverALowWave(bool blockDc)
{
    constexpr std::uint32_t kBar = 96000; // at 48 kHz and 120 BPM
    EngineRig rig({.blockDc = blockDc});
    rig.input = [](std::uint32_t time) {
        return static_cast<float>(0.7 * std::cos(2 * std::numbers::pi * 41.0 * time / 48000.0));
    };
    rig.SetGesture(60, GestureBuilder::Stutter().Lengths({"A2"}));
    rig.NoteOn(kBar, 60);
    rig.NoteOff(3 * kBar, 60);
    rig.RunTo(3 * kBar);

    double heard = 0, input = 0;
    for (std::uint32_t time = kBar; time < 3 * kBar; ++time)
    {
        heard += rig.Output()[time];
        input += rig.input(time);
    }
    return {heard / (2 * kBar), input / (2 * kBar)};
}

TEST(DcBlocker, KeepsShortRepeatsOfALowSoundFromPuttingAnOffsetOnTheOutput)
{
    const auto [unblocked, input] = MeansOverALowWave(false);
    ASSERT_GT(std::abs(unblocked - input), 0.1) << "the repeats make no offset to take out";
    const auto [blocked, same] = MeansOverALowWave(true);
    EXPECT_LT(std::abs(blocked - input), 0.01);
}

} // namespace
} // namespace DSP::Fractavo
