#include "Vec/Vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace
{

using namespace Vec;
using Floats = std::vector<float>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class Operation>
Floats After(Floats values, Operation operation)
{
    operation(static_cast<std::uint32_t>(values.size()), values.data());
    return values;
}

void ExpectNear(const Floats& actual, const Floats& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "element " << i;
}

TEST(Vec, OperandsOfSubtractionAndDivisionKeepTheirOrder)
{
    const Floats other{1, 4};
    EXPECT_EQ(After({8, 2}, [&](auto n, auto x) { Sub_32f_I(n, other.data(), x); }), (Floats{7, -2}));
    EXPECT_EQ(After({8, 2}, [&](auto n, auto x) { SubC_32f_I(n, x, 3); }), (Floats{5, -1}));
    EXPECT_EQ(After({8, 2}, [&](auto n, auto x) { SubCRev_32f_I(n, x, 3); }), (Floats{-5, 1}));
    EXPECT_EQ(After({8, 2}, [&](auto n, auto x) { Div_32f(n, x, other.data(), x); }), (Floats{8, 0.5}));
    EXPECT_EQ(After({0, 192}, [&](auto n, auto x) { Normalize_32f(n, x, x, 128, 64); }), (Floats{-2, 1}));
}

TEST(Vec, FloorsKeepSilenceFinite)
{
    ExpectNear(After({0, 1e-37f, -1e-37f, 1, std::numbers::e_v<float>}, Ln_32f_I), {-1e35f, -1e35f, -1e35f, 0, 1});
    EXPECT_EQ(After({0, 0.25, -0.25, 4}, [](auto n, auto x) { InvThresh_32f_I(n, x, 0.5); }), (Floats{2, 2, -2, 0.25}));
    EXPECT_EQ(After({0, -0.25, 1, 1}, [](auto n, auto x) { InvThresh_32fc_I(n / 2, AsComplex(x), 0.5); }),
              (Floats{2, 0, 0.5, -0.5}));

    const float bounds[] = {-1, 2};
    EXPECT_EQ(After({-3, 0, 3}, [&](auto n, auto x) { Clip_32f_I(n, x, bounds); }), (Floats{-1, 0, 2}));
}

TEST(Vec, ExtremesReportTheFirstOccurrence)
{
    const Floats values{1, 5, -3, 5, -3};
    float value = 0;
    EXPECT_EQ(MaxIndx_32f(5, values.data(), &value), 1u);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(MinIndx_32f(5, values.data(), nullptr), 2u);
    EXPECT_EQ(DotProd_32f(5, values.data(), values.data()), 69);
    EXPECT_FLOAT_EQ(Norm_L2_32f(5, values.data()), std::sqrt(69.0f));
}

TEST(Vec, EmptyArraysAreNeverTouched)
{
    float min = 7;
    float max = 7;
    MinMax_32f(0, nullptr, &min, &max);
    EXPECT_EQ(min + max, 14);
    EXPECT_EQ(Max_32f(0, nullptr), 0);
    EXPECT_TRUE(Equal_8u(0, nullptr, nullptr));
    Move_32f(0, nullptr, nullptr);
    Copy_8u(0, nullptr, nullptr);
    WinBartlett_32f_I(0, nullptr);
}

TEST(Vec, IntegerConversionsRoundAndSaturate)
{
    const Floats samples{1, -1, 0.5, -1.5f / 32768, 1e30f, kNaN};
    std::vector<std::int16_t> shorts(samples.size());
    Convert_32f16s_Sfs(6, samples.data(), shorts.data(), -15, Rounding::HalfAwayFromZero);
    EXPECT_EQ(shorts, (std::vector<std::int16_t>{32767, -32768, 16384, -2, 32767, 0}));
    EXPECT_EQ(After({0, 0}, [&](auto n, auto x) { Convert_16s32f_Sfs(n, &shorts[1], x, 15); }), (Floats{-1, 0.5}));

    std::vector<std::int32_t> words(samples.size());
    Convert_32f32s_Sfs(6, samples.data(), words.data(), -15, Rounding::TowardZero);
    EXPECT_EQ(words, (std::vector<std::int32_t>{32768, -32768, 16384, -1, 32768, 0}));
    Convert_32f32s_Sfs(1, samples.data(), words.data(), -31, Rounding::HalfAwayFromZero);
    EXPECT_EQ(words[0], std::numeric_limits<std::int32_t>::max());
}

TEST(Vec, InterleavingIsUndoneForAnyChannelCount)
{
    const Floats frames{1, 2, 3, 4, 5, 6};
    for (const std::uint32_t channels : {1u, 2u, 3u})
    {
        float planes[3][6] = {};
        float* const pointers[] = {planes[0], planes[1], planes[2]};
        Deinterleave_32f(channels, 6 / channels, frames.data(), pointers);
        EXPECT_EQ(planes[0][1], frames[channels]);
        EXPECT_EQ(After(Floats(6), [&](auto n, auto x) { Interleave_32f(channels, n / channels, pointers, x); }),
                  frames);
    }
}

TEST(Vec, WindowsEndOnTheFirstAndLastElement)
{
    const Floats ones(5, 1);
    ExpectNear(After(ones, WinBartlett_32f_I), {0, 0.5, 1, 0.5, 0});
    ExpectNear(After(ones, WinHann_32f_I), {0, 0.5, 1, 0.5, 0});
    ExpectNear(After(ones, WinHamming_32f_I), {0.08f, 0.54f, 1, 0.54f, 0.08f});
    ExpectNear(After(ones, [](auto n, auto x) { WinBlackman_32f_I(n, x, -0.16f); }), {0, 0.34f, 1, 0.34f, 0});

    const float end = 1 / std::cyl_bessel_if(0, 4);
    const float shoulder = std::cyl_bessel_if(0, 2 * std::sqrt(3.0f)) * end;
    ExpectNear(After(ones, [](auto n, auto x) { WinKaiser_32f_I(n, x, 2); }), {end, shoulder, 1, shoulder, end});
}

TEST(Vec, GeneratorsAreRepeatable)
{
    ExpectNear(After(Floats(3), [](auto n, auto x) { LinearRamp_32f(n, x, 1, 2); }), {1, 1.5, 2});
    ExpectNear(After(Floats(1), [](auto n, auto x) { LinearRamp_32f(n, x, 1, 2); }), {1});
    ExpectNear(After(Floats(5), [](auto n, auto x) { Tone_32f(n, x, 4, 2); }), {0, 2, 0, -2, 0});

    RandUniformState_32f* state = nullptr;
    RandUniformInitAlloc_32f(&state, 0, 1, 32768);
    EXPECT_EQ(After(Floats(1), [&](auto n, auto x) { RandUniform_32f(state, n, x); }), Floats{39});
    EXPECT_EQ(state->seed, 2531011u);
    RandUniformFree_32f(state);
}

TEST(Vec, PixelArithmeticStaysInsideTheRectangle)
{
    std::vector<std::uint32_t> pixels(4, 0xF0F0F010);
    AddC_ARGB_Sat(0xFF102030, pixels.data(), 2, 1, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x00FFFF40, 0xF0F0F010, 0x00FFFF40, 0xF0F0F010}));
    ScaleC_ARGB(0x17F, pixels.data(), 2, 2, 1);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x007F7F1F, 0x00777707, 0x00FFFF40, 0xF0F0F010}));
}

} // namespace
