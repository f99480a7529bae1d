#include "Support/Common/HeapCallCounter.h"
#include "Vec/DCT1.h"
#include "Vec/MDCT.h"
#include "Vec/RealFFT.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <random>

namespace
{

using namespace Vec;
using std::numbers::pi;

constexpr std::uint32_t kLargestOrder = 15;

template <class T>
std::vector<T> Noise(std::size_t count, unsigned seed)
{
    std::minstd_rand random(seed);
    std::vector<T> values(count);
    for (T& value : values)
        value = std::uniform_real_distribution<T>(-1, 1)(random);
    return values;
}

template <class T>
constexpr double kTolerance = 32 * std::numeric_limits<T>::epsilon();

/// Holds the first `bins` of a spectrum against the definition: all of a small one, a spread of a large one.
template <class T, class BinAt>
void ExpectDirectTransform(const std::vector<T>& re, const std::vector<T>& im, std::size_t bins, BinAt binAt)
{
    const std::size_t size = re.size();
    const std::size_t step = size <= 128 ? 1 : bins / 5 | 1;
    for (std::size_t k = bins - 1; k < bins; k -= step)
    {
        std::complex<double> sum;
        for (std::size_t n = 0; n < size; ++n)
            sum += std::complex<double>(re[n], im[n]) * std::polar(1.0, -2 * pi * (k * n % size) / size);
        const Complex<T> bin = binAt(k);
        ASSERT_LT(std::abs(sum - std::complex<double>(bin.re, bin.im)), 4 * kTolerance<T> * std::sqrt(size))
            << "bin " << k << " of " << size;
    }
}

template <class T>
void ExpectSame(const std::vector<T>& actual, const std::vector<T>& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], kTolerance<T>) << "value " << i << " of " << expected.size();
}

template <class State, class T>
void CheckRealFamily()
{
    for (std::uint32_t size = 2; size <= 1u << kLargestOrder; size *= 2)
    {
        FFTImpl<State, T> fft(size);
        const auto signal = Noise<T>(size, 1);
        std::vector<T> data(size + 2, 9);
        fft.Forward(signal.data(), data.data());
        ExpectDirectTransform(signal, std::vector<T>(size), size / 2 + 1,
                              [&](auto k) { return AsComplex(data.data())[k]; });
        EXPECT_EQ(data[1], 0);
        EXPECT_EQ(data[size + 1], 0);
        fft.Inverse(data.data(), data.data());
        ExpectSame(data, signal);
    }
}

template <class State, class T>
void CheckSplitFamily(auto create, auto forward, auto inverse, auto free)
{
    for (std::uint32_t order = 1; order <= kLargestOrder; ++order)
    {
        State* state = nullptr;
        create(&state, order);
        const auto signalRe = Noise<T>(1u << order, 1);
        const auto signalIm = Noise<T>(1u << order, 2);
        auto re = signalRe;
        auto im = signalIm;
        forward(re.data(), im.data(), re.data(), im.data(), state, nullptr);
        ExpectDirectTransform(signalRe, signalIm, re.size(), [&](auto k) { return Complex<T>{re[k], im[k]}; });
        inverse(re.data(), im.data(), re.data(), im.data(), state, nullptr);
        ExpectSame(re, signalRe);
        ExpectSame(im, signalIm);
        free(state);
    }
}

template <class State, class T>
void CheckInterleavedFamily(auto create, auto forward, auto inverse, auto free)
{
    std::vector<Complex<T>> pairs;
    const auto adapt = [&pairs](auto transform) {
        return [&pairs, transform](const T* srcRe, const T* srcIm, T* re, T* im, State* state, auto buffer) {
            for (std::size_t i = 0; i < pairs.size(); ++i)
                pairs[i] = {srcRe[i], srcIm[i]};
            transform(pairs.data(), pairs.data(), state, buffer);
            for (std::size_t i = 0; i < pairs.size(); ++i)
                std::tie(re[i], im[i]) = std::pair(pairs[i].re, pairs[i].im);
        };
    };
    const auto createWithPairs = [&](State** state, std::uint32_t order) {
        pairs.resize(1u << order);
        create(state, order);
    };
    CheckSplitFamily<State, T>(createWithPairs, adapt(forward), adapt(inverse), free);
}

TEST(FFT, RealTransformsMatchTheDefinitionAndInvert)
{
    CheckRealFamily<FFTState_Float, float>();
    CheckRealFamily<FFTState_Double, double>();
}

TEST(FFT, SplitTransformsMatchTheDefinitionAndInvert)
{
    CheckSplitFamily<FFTState_Complex_Float, float>(FFTInitAlloc_C_32f, FFTForward_C_32f, FFTInverse_C_32f,
                                                    FFTFree_C_32f);
    CheckSplitFamily<FFTState_Complex_Double, double>(FFTInitAlloc_C_64f, FFTForward_C_64f, FFTInverse_C_64f,
                                                      FFTFree_C_64f);
}

TEST(FFT, InterleavedTransformsMatchTheDefinitionAndInvert)
{
    CheckInterleavedFamily<FFTState_Complex_Float_Interleaved, float>(FFTInitAlloc_C_32fc, FFTForward_C_32fc,
                                                                      FFTInverse_C_32fc, FFTFree_C_32fc);
    CheckInterleavedFamily<FFTState_Complex_Double_Interleaved, double>(FFTInitAlloc_C_64fc, FFTForward_C_64fc,
                                                                        FFTInverse_C_64fc, FFTFree_C_64fc);
}

TEST(FFT, OrderZeroCreatesNothing)
{
    FFTState_Float* state = nullptr;
    FFTInitAlloc_R_32f(&state, 0);
    EXPECT_EQ(state, nullptr);
    FFTFree_R_32f(state);
}

TEST(FFT, TransformsDoNotAllocate)
{
    for (const std::uint32_t size : {2u, 512u, 32768u})
    {
        const DSP::RealFFT original(size);
        DSP::RealFFT fft = original;
        std::vector<float> data(size + 2);
        const Testing::HeapCallCounter heap;
        fft.Forward(data.data(), data.data());
        fft.Inverse(data.data(), data.data());
        EXPECT_EQ(heap.Count(), 0u);
    }
}

TEST(DCT1, MatchesTheDefinition)
{
    for (const std::uint32_t last : {2u, 4u, 64u})
    {
        const auto signal = Noise<float>(last + 1, 3);
        std::vector<float> result(last + 1);
        DSP::DCT1 dct;
        dct.Init(last + 1);
        dct.Transform(signal.data(), result.data());
        for (std::uint32_t k = 0; k <= last; ++k)
        {
            double sum = 0;
            for (std::uint32_t j = 0; j <= last; ++j)
                sum += signal[j] * std::cos(pi * j * k / last) * (j == 0 || j == last ? 0.5 : 1.0);
            EXPECT_NEAR(result[k], sum, 1e-4);
        }
    }
}

TEST(MDCT, MatchesTheDefinitionAndOverlappingFramesCancelTheirAliasing)
{
    constexpr std::uint32_t kSize = 32;
    constexpr std::uint32_t kHop = kSize / 2;
    MDCTState_32f* state = nullptr;
    MDCTFwdInitAlloc_32f(&state, kSize);
    const auto signal = Noise<float>(kSize + kHop, 4);
    std::vector<float> sum(signal.size());

    for (const std::uint32_t start : {0u, kHop})
    {
        std::vector<float> frame(signal.begin() + start, signal.begin() + start + kSize);
        MDCTFwd_32f(frame.data(), state);
        for (std::uint32_t k = 0; k < kHop; ++k)
        {
            double expected = 0;
            for (std::uint32_t n = 0; n < kSize; ++n)
                expected += signal[start + n] * std::cos(pi / kHop * (n + 0.5 + kHop / 2) * (k + 0.5));
            EXPECT_NEAR(frame[k], expected / std::sqrt(kSize), 1e-5);
        }
        MDCTInv_32f(frame.data(), state);
        for (std::uint32_t n = 0; n < kSize; ++n)
            sum[start + n] += frame[n] / 2; // The square of a flat power-complementary window.
    }
    for (std::uint32_t n = kHop; n < kSize; ++n)
        EXPECT_NEAR(sum[n], signal[n], 1e-5);
    MDCTFwdFree_32f(state);
}

} // namespace
