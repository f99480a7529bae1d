/*
 * Plays gestures through a complete engine rig and checks the samples that come out: how repeats,
 * dry level, delay and live input add up, and when generators start and fall silent. A test puts a
 * gesture on the note, queues the key events at absolute sample times, and only then calls RunTo,
 * which renders the output that the checks read. Changes to the transport therefore sit between
 * two RunTo calls. Times follow the grid of 48 kHz and 120 BPM, where a bar is 96000 samples.
 */
#include "Support/Common/Sandbox.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

constexpr std::uint8_t kNote = 60;

// The range is half open, so neighbouring windows can share a bound without sharing a sample. An
// empty range gives 0, and a time beyond what was rendered makes at() throw instead of passing as
// silence.
float Peak(const EngineRig& rig, std::uint32_t from, std::uint32_t to, std::uint32_t channel = 0)
{
    float peak = 0.0f;
    for (std::uint32_t time = from; time < to; ++time)
        peak = std::max(peak, std::abs(rig.Output(channel).at(time)));
    return peak;
}

// With no input, whatever is heard must come from the generator.
float Silence(std::uint32_t)
{
    return 0.0f;
}

TEST(SignalPath, DryAddsTheInputToTheRepeats)
{
    EngineRig rig;
    rig.SetGesture(kNote, GestureBuilder::Stutter()
                              .Bool(GestureParam::DryActive, true)
                              .Float(StutterElement::Dry, DryParam::Start, -20.0f)
                              .Float(StutterElement::Dry, DryParam::End, -20.0f));
    rig.NoteOn(24000, kNote);
    rig.RunTo(32000);
    // The second repeat starts at 30000, so 1000 samples later it plays the bar's sample 999. The
    // dry path adds the live input, 31000, at -20 dB: 0.1 * 31000 = 3100.
    EXPECT_NEAR(rig.Heard(31000), 999 + 3100, 0.01);
}

// Without repeats a gesture plays its effects over the live input, which it fades in before them, so that they start
// from rest. The mix then fades only the input out, and the dry level in: faded in twice, the gesture would rise as
// the square of the crossfade and dip by a quarter halfway.
TEST(SignalPath, AGestureWithoutRepeatsRisesFromTheInputInOneCrossfade)
{
    constexpr float kLevel = 0.5f;
    constexpr float kDry = 0.1f; // -20 dB
    for (const bool dry : {false, true})
    {
        EngineRig rig;
        rig.input = [](std::uint32_t) { return kLevel; };
        rig.SetGesture(kNote, GestureBuilder::Stutter()
                                  .Bool(GestureParam::ZevizevActive, false)
                                  .Bool(GestureParam::DryActive, dry)
                                  .Float(StutterElement::Dry, DryParam::Start, -20.0f)
                                  .Float(StutterElement::Dry, DryParam::End, -20.0f));
        rig.NoteOn(24000, kNote);
        rig.RunTo(26000);

        const float full = dry ? kLevel * (1.0f + kDry) : kLevel;
        EXPECT_NEAR(rig.Output().at(25000), full, 1e-5f) << (dry ? "with the dry level" : "alone");
        // The window opens ten samples before the gesture starts, so a jump at the start is caught
        // too. Without the dry level the output must stay at 0.5 throughout; with it, it may only
        // climb from 0.5 to 0.55.
        for (std::uint32_t time = 23990; time < 24400; ++time)
        {
            const float now = rig.Output().at(time), before = rig.Output().at(time - 1);
            ASSERT_GE(now, before - 1e-6f) << (dry ? "with the dry level" : "alone") << ", at " << time;
            ASSERT_LE(now, full + 1e-6f) << (dry ? "with the dry level" : "alone") << ", at " << time;
        }
    }
}

TEST(SignalPath, AnActiveDelayReplacesTheDirectPathAndItsTailOutlivesTheGesture)
{
    EngineRig rig;
    // A single impulse makes each echo stand alone: 12000 samples apart, they fall at 38000 and
    // 50000.
    rig.input = [](std::uint32_t time) { return time == 26000 ? 1.0f : 0.0f; };
    rig.SetGesture(kNote, GestureBuilder::Stutter()
                              .Bool(GestureParam::ZevizevActive, false)
                              .On(StutterElement::Delay)
                              .Float(StutterElement::Delay, DelayParam::LeftBalanceStart, 1.0f)
                              .Float(StutterElement::Delay, DelayParam::LeftBalanceEnd, 1.0f));
    rig.NoteOn(24000, kNote);
    rig.NoteOff(30000, kNote);
    rig.RunTo(45000);
    rig.playing = false;
    rig.RunTo(55000);
    rig.playing = true;
    rig.RunTo(70000);

    // This window includes the impulse at 26000, so it also shows that the direct path is silent.
    EXPECT_LT(Peak(rig, 0, 37990), 1e-6f);
    EXPECT_GT(Peak(rig, 37990, 38010), 0.5f);
    // The second echo falls while the transport is stopped, from 45000 to 55000. A third would be
    // due at 62000, inside the window checked last.
    EXPECT_GT(Peak(rig, 49990, 50010), 0.1f);
    EXPECT_EQ(Peak(rig, 55000, 70000), 0.0f) << "starting the transport clears the echoes";
}

TEST(Generators, SoundFromTheGridToTheirReleaseOrTheEndOfTheBar)
{
    constexpr std::uint32_t kFadeOut = 5760;
    Testing::Sandbox::InstallSupportFiles();
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {NoiseReleaseMode::OnGrid, 48000}, {NoiseReleaseMode::Instant, 37000}, {NoiseReleaseMode::FullGesture, 96000}};
    for (const auto& [mode, release] : cases)
    {
        EngineRig rig;
        rig.input = Silence;
        rig.SetGesture(kNote, GestureBuilder::Generator().Choice(NoiseParam::ReleaseMode, mode));
        rig.NoteOn(13000, kNote);
        rig.NoteOff(37000, kNote);
        rig.RunTo(110000);

        for (const std::uint32_t channel : {0, 1})
        {
            EXPECT_EQ(Peak(rig, 0, 24001, channel), 0.0f);
            EXPECT_GT(Peak(rig, 24001, 24010, channel), 0.0f);
            EXPECT_GT(Peak(rig, release - 2000, release, channel), 0.01f);
            // Sound in the last ten samples and exact silence after them pin down the fade's
            // length. Released on the grid at 48000, the generator ends at 53760.
            EXPECT_GT(Peak(rig, release + kFadeOut - 10, release + kFadeOut, channel), 0.0f) << mode;
            EXPECT_EQ(Peak(rig, release + kFadeOut, 110000, channel), 0.0f) << mode;
        }
    }
}

TEST(Generators, AShortTapFollowsItsOwnGestureAndNotTheOneBefore)
{
    Testing::Sandbox::InstallSupportFiles();
    EngineRig rig;
    rig.input = Silence;
    rig.SetGesture(kNote, GestureBuilder::Generator().Choice(NoiseParam::ReleaseMode, NoiseReleaseMode::FullGesture));
    rig.NoteOn(13000, kNote);
    // The key is up again before the grid line at 24000 where the sound begins, so the release
    // comes ahead of the start.
    rig.NoteOff(14000, kNote);
    rig.RunTo(40000);
    EXPECT_GT(Peak(rig, 30000, 40000), 0.01f);
}

} // namespace
} // namespace DSP::Fractavo
