/*
 * Checks SteppedRemainder against std::fmod and std::floor. Two tests put a sequence of positions
 * through one object, so its answers must match whatever calls came before; the third compares the
 * static Nearest, which needs no object. The fixed seeds make a failure repeatable.
 */
#include "DSP/Fractavo/Engine/Playback/SteppedRemainder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace DSP::Fractavo
{
namespace
{

// Bit for bit, since the remainder decides where a block is captured.
void ExpectSameAsFmod(SteppedRemainder& remainder, std::int64_t x, double period)
{
    const double expected = std::fmod(static_cast<double>(x), period);
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, which comparing doubles
    // would not.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(remainder.Of(x, period)), std::bit_cast<std::uint64_t>(expected))
        << "x " << x << ", period " << period;
}

TEST(SteppedRemainder, AgreesWithFmodAcrossBarLinesTempoChangesAndJumps)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> tempo(1.0, 999.0);
    for (int run = 0; run < 200; ++run)
    {
        SteppedRemainder remainder;
        // 96000 is a bar of four beats at 120 BPM; the random tempos mostly give bars with a
        // fraction of a sample.
        double period = run % 2 == 0 ? 96000.0 : 4 * 48000.0 * 60.0 / tempo(random);
        std::int64_t x = run % 5 == 0 ? static_cast<std::int64_t>(random() % 1000) << (random() % 43) : 0;
        for (int step = 0; step < 5000; ++step)
        {
            const auto kind = random() % 100;
            if (kind < 95)
                x += static_cast<std::int64_t>(1 + random() % 32);
            else if (kind < 97)
                x -= std::min(x, static_cast<std::int64_t>(random() % 5000));
            else if (kind < 98)
                period = 4 * 48000.0 * 60.0 / tempo(random);
            else
                x += x >> (random() % 20);
            // The jumps above can double x, so repeated ones could overflow without this cap.
            x = std::min(x, SteppedRemainder::kMaxWhole);
            ExpectSameAsFmod(remainder, x, period);
        }
    }
}

TEST(SteppedRemainder, AgreesWithFmodForPeriodsThatDivideBadly)
{
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (const double period : {0.0, -96000.0, kInfinite, kNaN, 0.75, 1e-300})
    {
        SteppedRemainder remainder;
        // x runs 0, 1, 3, 4, 6, so each step passes the end of a 0.75 period at least once.
        for (std::int64_t x = 0; x < 100; x += 1 + x % 3)
            ExpectSameAsFmod(remainder, x, period);
    }
}

TEST(SteppedRemainder, NearestIsFloorOfAHalfMore)
{
    std::mt19937_64 random(11);
    // Halves round up: -1.5 gives -1 and 2.5 gives 3. 0.49999999999999994 gives 1, because adding
    // 0.5 already rounds to 1.0.
    std::vector<double> positions{
        0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1e15 + 0.5, -1e15 - 0.5};
    for (int i = 0; i < 10000; ++i)
        positions.push_back(
            std::ldexp(static_cast<double>(random() % 100000) - 50000.0, -static_cast<int>(random() % 40)) +
            static_cast<double>(random() % 10000000) - 5000000.0);
    for (const double x : positions)
        ASSERT_EQ(static_cast<double>(SteppedRemainder::Nearest(x)), std::floor(x + 0.5)) << x;
}

} // namespace
} // namespace DSP::Fractavo
