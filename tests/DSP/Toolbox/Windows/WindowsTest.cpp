/*
 * Compares the window, level and running Hann functions with their defining formulas, computed in
 * double precision, and pins exact results at the edges, such as silence, a zero time constant or
 * a window of one sample.
 */
#include "DSP/Toolbox/Windows/Windows.h"

#include "DSP/Toolbox/Windows/Levels.h"
#include "DSP/Toolbox/Windows/RunningHann.h"
#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{

using namespace DSP;
using namespace Testing;
using std::numbers::pi;

TEST(Windows, BesselI0HoldsForLargeArguments)
{
    // The ratio makes the tolerance relative, as the values grow to about 10^258 at 600.
    for (const double x : {0.0, 0.5, 5.0, 30.0, 45.0, 120.0, 600.0})
        EXPECT_NEAR(BesselI0(x) / std::cyl_bessel_i(0, x), 1, 1e-12) << x;
    EXPECT_EQ(BesselI0Terms(0), 1u);
    EXPECT_EQ(BesselI0Terms(200), 50u);
}

TEST(Windows, KaiserFollowsItsDefinitionAndNormalisesByItsWeights)
{
    for (const double beta : {3.0, 60.0})
    {
        // The function multiplies in place, so ones leave the bare window.
        std::vector<double> window(9, 1);
        KaiserWindowMul_64f(window.data(), 9, WindowNormalisation::None, beta);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(window[i],
                        std::cyl_bessel_i(0, beta * std::sqrt(1 - std::pow(i / 4.0 - 1, 2))) /
                            std::cyl_bessel_i(0, beta),
                        1e-12);
    }

    Signal data(10, 3);
    // Weights with a mean of 1 keep the sum of ten threes at 30.
    KaiserWindowMul_32f(data.data(), 10, WindowNormalisation::Mean, 8);
    EXPECT_NEAR(std::accumulate(data.begin(), data.end(), 0.0), 30, 1e-4);
    RaisedCosineWindow(data.data(), 10, WindowNormalisation::Rms, 2);
    EXPECT_NEAR(std::inner_product(data.begin(), data.end(), data.begin(), 0.0), 10, 1e-4);
    EXPECT_NEAR(data[0] / data[2], std::pow(std::sin(pi * 0.05) / std::sin(pi * 0.25), 4), 1e-6);
}

TEST(Windows, KBDHalvesArePowerComplementary)
{
    Signal window(64);
    // With a shape of 0 the three weights are all 1, so the squared window runs 1/3, 2/3, 2/3,
    // 1/3.
    EXPECT_EQ(KBDWindowSum_32f(window.data(), 4, 0), 3);
    EXPECT_FLOAT_EQ(window[3], std::sqrt(1 / 3.0f));

    EXPECT_EQ(KBDWindow_32f(window.data(), 64, 20), 32u);
    EXPECT_TRUE(std::is_sorted(window.begin(), window.begin() + 32));
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(std::hypot(window[i], window[i + 32]), 1, 1e-6);
}

TEST(Levels, ConvertAndHandleSilence)
{
    EXPECT_EQ(LinearToDb(0), -400);
    EXPECT_NEAR(LinearToDb(0.1f), -20, 1e-4);
    EXPECT_NEAR(DbToLinear(-6.0206f), 0.5, 1e-5);
    EXPECT_EQ(OnePoleCoefficient(0, 44100), 1);
    // Half a second at 100 Hz is 50 steps, after which 1/e of the distance remains.
    EXPECT_NEAR(std::pow(1 - OnePoleCoefficient(0.5, 100), 50), 1 / std::numbers::e, 1e-4);

    const float values[] = {9, 1, 4, 2, 4, 9};
    // The first of equal maxima wins, and the index counts from the array's start. The next call
    // shows that the end is inclusive.
    EXPECT_EQ(ArgMax(values, 1, 4), 2u);
    EXPECT_EQ(ArgMax(values, 1, 5), 5u);
}

TEST(RunningHann, EqualsTheWeightedMeanAcrossRecomputations)
{
    constexpr float kFill = 0.25f;
    const Signal input = WhiteNoise(3000);
    for (const int halfLength : {1, 5})
    {
        const int length = 2 * halfLength + 1;
        RunningHanns<float> bank;
        bank.Init(3, halfLength, kFill);
        for (int i = 0; i < std::ssize(input); ++i)
        {
            double mean = 0;
            // Samples from before the start count as the fill value. The weights add up to 1: for
            // length 3 they are 1/6, 2/3 and 1/6.
            for (int age = 0; age < length; ++age)
                mean += (age <= i ? input[i - age] : kFill) * (1 - std::cos(pi * (2 * age + 1) / length)) / length;
            ASSERT_NEAR(bank[2].Process(input[i]), mean, 1e-6) << i;
        }
    }
    // A half length of 0 leaves one sample of weight 1, so the input passes through.
    EXPECT_EQ(RunningHann<float>(0, 0).Process(0.3f), 0.3f);
}

} // namespace
