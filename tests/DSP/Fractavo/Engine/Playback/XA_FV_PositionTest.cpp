/*
 * Plays one gesture a bar through the engine rig and works out from the output which part of the
 * input each repeat was cut from. The fixture feeds a ramp, so a heard value turns back into a
 * place in the bar, and PlayBar leaves barStart for the helpers that listen afterwards. The tests
 * compare slice starts and direction under slider, grid and random movement.
 */
#include "Support/Engine/EngineRig.h"
#include "Support/Engine/GestureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace DSP::Fractavo
{
namespace
{

using Testing::EngineRig;
using Testing::GestureBuilder;

constexpr std::uint8_t kNote = 60;
constexpr std::uint32_t kBar = 96000;
constexpr std::uint32_t kRepeat = 6000;
constexpr std::uint32_t kPosition = StutterElement::Position;

GestureBuilder Moving(std::uint32_t mode, float start, float end)
{
    return GestureBuilder::Stutter()
        .On(kPosition)
        .Choice(kPosition, PositionParam::MovementMode, mode)
        .Float(kPosition, PositionParam::NormalizedLeftStart, start)
        .Float(kPosition, PositionParam::NormalizedLeftEnd, end);
}

/// Every bar of the input is the same ramp, so a sample tells its place in the bar.
struct Position : testing::Test
{
    Position()
    {
        rig.input = [](std::uint32_t time) { return static_cast<float>(time % kBar) / EngineRig::kRampLength; };
    }

    void PlayBar(const GestureRecord& gesture, std::uint32_t bar = 1)
    {
        // Each bar gets a key of its own, so setting its gesture does not rewrite the one still
        // held from the bar before. Bars must be played in rising order, as RunTo ends on the next
        // bar line.
        rig.SetGesture(kNote + bar, gesture);
        rig.NoteOn(bar * kBar, kNote + bar);
        rig.RunTo((bar + 1) * kBar);
        barStart = bar * kBar;
    }

    long SliceStart(std::uint32_t repeat, std::uint32_t channel = 0) const
    {
        // The output runs one sample behind the slice: offset 1001 holds the slice's sample 1000,
        // so taking off 1000 leaves the start.
        return std::lround(rig.Heard(barStart + repeat * kRepeat + 1001, channel)) - 1000;
    }

    bool PlaysBackward(std::uint32_t channel) const
    {
        return rig.Heard(barStart + 1001, channel) < rig.Heard(barStart + 1000, channel);
    }

    EngineRig rig;
    std::uint32_t barStart = 0;
};

TEST_F(Position, TheSliderSweepsEachChannelThroughItsOwnRange)
{
    // 0.75 to 0.25 of a bar is 48000 samples over sixteen repeats, 3000 each: repeat 8 starts at
    // 48000 and repeat 15 at 27000. The right's -0.25 counts back from the bar's end and stands at
    // 72000.
    PlayBar(Moving(MovementMode::Slider, 0.75f, 0.25f)
                .Float(kPosition, PositionParam::NormalizedRightStart, -0.25f)
                .Float(kPosition, PositionParam::NormalizedRightEnd, -0.25f));
    for (const std::uint32_t repeat : {0, 1, 8, 15})
    {
        EXPECT_NEAR(SliceStart(repeat, 0), 72000 - 3000 * repeat, 1);
        EXPECT_NEAR(SliceStart(repeat, 1), 72000, 1);
    }
}

TEST_F(Position, TheGridSnapsDown)
{
    // Repeat 3 asks for 3/16 of the bar, 18000, and still gets 0 although 24000 is nearer.
    PlayBar(Moving(MovementMode::Grid, 0.0f, 1.0f));
    for (std::uint32_t repeat = 0; repeat < 16; ++repeat)
        EXPECT_EQ(SliceStart(repeat), repeat / 4 * 24000);
}

TEST_F(Position, RandomJumpsBothChannelsToGridPointsShortOfTheBarsEnd)
{
    std::srand(1);
    // The range is given backward. Of the quarter points 24000 to 96000 that lie in it, the last
    // is the bar's end and is not drawn.
    PlayBar(Moving(MovementMode::Random, 1.0f, 0.2f));
    std::set<long> starts;
    for (std::uint32_t repeat = 0; repeat < 16; ++repeat)
    {
        starts.insert(SliceStart(repeat));
        EXPECT_EQ(SliceStart(repeat, 1), SliceStart(repeat, 0));
    }
    EXPECT_EQ(starts, (std::set<long>{24000, 48000, 72000}));

    // No grid point lies at exactly 0.3, so the slice falls back to the bar's start.
    PlayBar(Moving(MovementMode::Random, 0.3f, 0.3f), 2);
    EXPECT_EQ(SliceStart(3), 0);
}

// The right channel takes the left's point, but draws one of its own first all the same. The second gesture takes over
// on the line, as the first still sounds: fading out past the line, the first draws nothing more.
TEST_F(Position, TheLeftJumpsAlikeWhetherTheRightFollowsItOrNot)
{
    const auto leftStarts = [&](bool lock, std::uint32_t bar) {
        std::srand(7);
        PlayBar(Moving(MovementMode::Random, 0.0f, 1.0f)
                    .Float(kPosition, PositionParam::NormalizedRightStart, 0.0f)
                    .Float(kPosition, PositionParam::NormalizedRightEnd, 1.0f)
                    .Bool(kPosition, PositionParam::LeftRightLock, lock),
                bar);
        std::vector<long> starts;
        for (std::uint32_t repeat = 0; repeat < 16; ++repeat)
            starts.push_back(SliceStart(repeat));
        return starts;
    };
    const std::vector<long> locked = leftStarts(true, 1);
    EXPECT_EQ(leftStarts(false, 2), locked);
    EXPECT_EQ(std::set<long>(locked.begin(), locked.end()).size(), 4u);
}

TEST_F(Position, ReverseSwitchesLoadWhateverLockTheLastGestureHad)
{
    // The unlocked case after the locked one shows that the lock does not linger; the right takes
    // the left's direction only while locked.
    const struct
    {
        bool left, right, lock, rightBackward;
    } cases[] = {{true, false, false, false},
                 {true, false, true, true},
                 {true, false, false, false},
                 {false, true, false, true}};
    std::uint32_t bar = 1;
    for (const auto& [left, right, lock, rightBackward] : cases)
    {
        PlayBar(Moving(MovementMode::Grid, 0.5f, 0.5f)
                    .Bool(kPosition, PositionParam::ReverseLeft, left)
                    .Bool(kPosition, PositionParam::ReverseRight, right)
                    .Bool(kPosition, PositionParam::LeftRightLock, lock),
                bar++);
        EXPECT_EQ(rig.Heard(barStart + 1000), 48000 + (left ? kRepeat - 1001 : 999));
        EXPECT_EQ(PlaysBackward(1), rightBackward) << bar;
    }
}

} // namespace
} // namespace DSP::Fractavo
