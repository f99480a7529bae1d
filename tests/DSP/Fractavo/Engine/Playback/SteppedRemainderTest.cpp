#include "DSP/Fractavo/Engine/Playback/SteppedRemainder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace DSP::Fractavo
{
namespace
{

// Bit for bit, since the remainder decides where a block is captured.
void ExpectSameAsFmod(SteppedRemainder& remainder, double x, double period)
{
    const double expected = std::fmod(x, period);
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
        double period = run % 2 == 0 ? 96000.0 : 4 * 48000.0 * 60.0 / tempo(random);
        double x = run % 5 == 0 ? std::ldexp(static_cast<double>(random() % 1000), random() % 50) : 0.0;
        for (int step = 0; step < 5000; ++step)
        {
            const auto kind = random() % 100;
            if (kind < 90)
                x += static_cast<double>(1 + random() % 32);
            else if (kind < 95)
                x += std::ldexp(static_cast<double>(random() % 1000), -static_cast<int>(random() % 30));
            else if (kind < 97)
                x = std::abs(x - static_cast<double>(random() % 5000));
            else if (kind < 98)
                period = 4 * 48000.0 * 60.0 / tempo(random);
            else
                x *= 1.0 + std::ldexp(1.0, -static_cast<int>(random() % 20));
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
        for (double x = 0.0; x < 100.0; x += 1.25)
            ExpectSameAsFmod(remainder, x, period);
    }
}

} // namespace
} // namespace DSP::Fractavo
