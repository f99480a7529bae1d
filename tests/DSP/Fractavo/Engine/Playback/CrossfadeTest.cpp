#include "DSP/Fractavo/Engine/Playback/Crossfade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace DSP::Fractavo
{
namespace
{

constexpr std::uint32_t kLength = 132;
constexpr float kSlope = 1.0f / (kLength - 1);
constexpr float kPlaying = 1.0f;

/// The gains of `frames` samples while the gesture plays, in segments of `segment`, each of them in calls of at most
/// `call` samples, as where the host's blocks end inside a segment.
std::vector<float> Play(Crossfade& crossfade, std::uint32_t frames, std::uint32_t segment = 32,
                        std::uint32_t call = UINT32_MAX)
{
    std::vector<float> gains;
    for (std::uint32_t played = 0; played < frames; played += segment)
    {
        const std::uint32_t length = std::min(segment, frames - played);
        for (std::uint32_t done = 0; done < length; done += call)
        {
            const std::uint32_t run = std::min(call, length - done);
            for (std::uint32_t i = 0; i < run; ++i)
                gains.push_back(crossfade.GainAt(i, kPlaying, done));
            crossfade.Advance(run, kPlaying, done);
        }
    }
    return gains;
}

void ExpectNoJump(const std::vector<float>& gains, float before)
{
    for (std::size_t i = 0; i < gains.size(); ++i)
    {
        ASSERT_LE(std::abs(gains[i] - before), kSlope * 1.001f) << "sample " << i;
        before = gains[i];
    }
}

TEST(Crossfade, AFadeOutWhoseEventMovesLaterRisesAgainFromWhereItStood)
{
    Crossfade crossfade(kLength);
    crossfade.SetFadeOut(100.0f);
    const std::vector<float> falling = Play(crossfade, 60);
    EXPECT_NEAR(falling.back(), 41.0f * kSlope, 1e-6f);

    // Pressed again: the start that takes the stop's place waits for a later line.
    crossfade.SetFadeOut(5000.0f);
    const std::vector<float> rising = Play(crossfade, 200, 17);
    ExpectNoJump(rising, falling.back());
    EXPECT_EQ(rising.back(), 1.0f);
    EXPECT_FALSE(crossfade.IsFading(32));
}

// A host that moves its song position back at a block that ends inside a segment puts the stop a few samples later
// between two calls of the segment; the share, falling, goes on from where the first call left it.
TEST(Crossfade, AStopThatMovesLaterInsideASegmentRisesNoFasterThanItFalls)
{
    Crossfade crossfade(kLength);
    crossfade.SetFadeOut(100.0f);
    Play(crossfade, 32 * 2);
    std::vector<float> gains;
    for (std::uint32_t i = 0; i < 8; ++i)
        gains.push_back(crossfade.GainAt(i, kPlaying));
    crossfade.Advance(8, kPlaying);
    crossfade.SetFadeOut(crossfade.GetFadeOut().Value() + 3.0f);
    for (std::uint32_t i = 0; i < 24; ++i)
        gains.push_back(crossfade.GainAt(i, kPlaying, 8));
    ExpectNoJump(gains, gains.front());
}

// A host that moves its song position on puts the stop earlier, by a part of a sample or a few samples; the share,
// falling, goes on from where it stood to the sample where the stop now takes effect, a little more steeply.
TEST(Crossfade, AStopThatMovesEarlierFallsFromWhereItStoodRatherThanJumpDown)
{
    for (const float earlier : {0.6f, 2.0f, 3.0f})
    {
        Crossfade crossfade(kLength);
        crossfade.SetFadeOut(200.3f);
        std::vector<float> gains = Play(crossfade, 100);
        crossfade.SetFadeOut(crossfade.GetFadeOut().Value() - earlier);
        const auto stop = static_cast<std::size_t>(std::floor(200.3f - earlier));
        for (const float gain : Play(crossfade, static_cast<std::uint32_t>(stop) + 1 - 100, 32, 7))
            gains.push_back(gain);

        float before = kPlaying;
        for (std::size_t i = 0; i < gains.size(); ++i)
        {
            ASSERT_LE(before - gains[i], kSlope * 1.06f) << "sample " << i << ", " << earlier << " earlier";
            ASSERT_LE(gains[i], before) << "sample " << i << ", " << earlier << " earlier";
            before = gains[i];
        }
        EXPECT_GT(gains[stop - 1], 0.0f) << earlier << " earlier";
        EXPECT_EQ(gains[stop], 0.0f) << earlier << " earlier";
    }
}

TEST(Crossfade, RisesAgainAsInWholeSegmentsWhereCallsCutThemShort)
{
    const auto rising = [](std::uint32_t call) {
        Crossfade crossfade(kLength);
        crossfade.SetFadeOut(100.0f);
        Play(crossfade, 60);
        crossfade.SetFadeOut(5000.0f);
        return Play(crossfade, 200, 32, call);
    };
    const std::vector<float> whole = rising(UINT32_MAX);
    for (const std::uint32_t call : {1u, 7u, 31u})
        EXPECT_EQ(rising(call), whole) << "in calls of " << call;
}

TEST(Crossfade, AStopDueWhileItFadesInTurnsItDownWhereTheyMeet)
{
    Crossfade crossfade(kLength);
    crossfade.BeginFadeIn();
    std::vector<float> gains = Play(crossfade, 75);
    crossfade.SetFadeOut(static_cast<float>(kLength));
    for (const float gain : Play(crossfade, kLength + 1))
        gains.push_back(gain);

    ExpectNoJump(gains, 0.0f);
    EXPECT_GT(*std::ranges::max_element(gains), 0.6f);
    EXPECT_EQ(gains[75 + kLength], 0.0f);
}

// Started on a line and let go at once: the stop, a crossfade later, turns the fade-in down. Another key pressed then
// takes the stop's place with a start on a later line, and the share rises again from where it stood.
TEST(Crossfade, AFadeInTurnedDownByAStopThatMovesLaterRisesAgainFromWhereItStood)
{
    const auto play = [](std::uint32_t call) {
        Crossfade crossfade(kLength);
        crossfade.BeginFadeIn();
        crossfade.SetFadeOut(static_cast<float>(kLength));
        std::vector<float> gains = Play(crossfade, 99, 32, call);
        crossfade.SetFadeOut(5000.0f);
        for (const float gain : Play(crossfade, 200, 32, call))
            gains.push_back(gain);
        return gains;
    };
    const std::vector<float> gains = play(UINT32_MAX);
    ExpectNoJump(gains, 0.0f);
    EXPECT_LT(gains[98], 0.5f);
    EXPECT_EQ(gains.back(), 1.0f);
    for (const std::uint32_t call : {1u, 7u, 31u})
        EXPECT_EQ(play(call), gains) << "in calls of " << call;
}

TEST(Crossfade, AFadeInAndAFadeOutTowardsAMoreDistantEventAreLines)
{
    Crossfade crossfade(kLength);
    crossfade.BeginFadeIn();
    const std::vector<float> fadeIn = Play(crossfade, kLength + 10);
    for (std::uint32_t i = 0; i < kLength; ++i)
        ASSERT_EQ(fadeIn[i], static_cast<float>(i) / (kLength - 1)) << "sample " << i;
    EXPECT_EQ(fadeIn.back(), 1.0f);

    crossfade.SetFadeOut(300.0f);
    const std::vector<float> fadeOut = Play(crossfade, 301);
    EXPECT_EQ(fadeOut[300 - kLength + 1], static_cast<float>(kLength - 1) / (kLength - 1));
    EXPECT_EQ(fadeOut[300], 0.0f);
}

// A line that falls between two samples takes effect on the sample before it, and the fade is over there.
TEST(Crossfade, AFadeOutTowardsALineBetweenSamplesFallsInEvenStepsToTheSampleWhereItTakesEffect)
{
    for (const float part : {0.05f, 0.5f, 0.95f})
    {
        Crossfade crossfade(kLength);
        crossfade.SetFadeOut(300.0f + part);
        const std::vector<float> gains = Play(crossfade, 301);
        ExpectNoJump(gains, kPlaying);
        EXPECT_EQ(gains[299], kSlope) << "a line " << part << " past sample 300";
        EXPECT_EQ(gains[300], 0.0f) << "a line " << part << " past sample 300";
    }
}

} // namespace
} // namespace DSP::Fractavo
