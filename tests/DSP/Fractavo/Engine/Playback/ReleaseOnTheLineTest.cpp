#include "DSP/Fractavo/Gesture/Parameters.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

constexpr double kTempo = 137.0; // a bar is no whole number of samples at these rates

/// The level in dB of what the echoes leave in the second after a release on the bar line where the gesture's cycle
/// ends, over a tone that stops there.
double EchoAfterAReleaseOnTheLine(float sampleRate, int bars)
{
    EngineRig rig({.sampleRate = sampleRate});
    rig.tempo = kTempo;
    const double bar = 4 * 60 / kTempo * sampleRate;
    const auto on = static_cast<std::uint32_t>(std::lround(bar));
    const auto off = static_cast<std::uint32_t>(std::lround((1 + bars) * bar));
    rig.input = [=](std::uint32_t time) {
        return time < off ? static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * time / sampleRate)) : 0.0f;
    };
    // The echoes grow louder and longer over the cycle, as a build's do, and each cycle begins anew.
    rig.SetGesture(60, GestureBuilder::Stutter()
                           .Bool(GestureParam::Palindrome, false)
                           .On(StutterElement::Delay)
                           .Float(StutterElement::Delay, DelayParam::LeftBalanceStart, 0.05f)
                           .Float(StutterElement::Delay, DelayParam::LeftBalanceEnd, 0.35f)
                           .Float(StutterElement::Delay, DelayParam::LeftFeedbackStart, 0.2f)
                           .Float(StutterElement::Delay, DelayParam::LeftFeedbackEnd, 0.35f));
    rig.NoteOn(on, 60);
    rig.NoteOff(off, 60);
    const auto second = static_cast<std::uint32_t>(sampleRate);
    rig.RunTo(off + second);

    double sum = 0;
    for (std::uint32_t time = off; time < off + second; ++time)
        sum += rig.Output()[time] * rig.Output()[time];
    return 10 * std::log10(sum / second);
}

TEST(ReleaseOnTheLine, EndsWithTheCycleItFinishedAtEveryRate)
{
    for (const int bars : {1, 4})
    {
        const double reference = EchoAfterAReleaseOnTheLine(48000.0f, bars);
        for (const float rate : {44100.0f, 96000.0f})
            EXPECT_NEAR(EchoAfterAReleaseOnTheLine(rate, bars), reference, 1.0) << rate << " Hz, " << bars << " bars";
    }
}

} // namespace
} // namespace DSP::Fractavo
