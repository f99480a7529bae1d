#include "DSP/Toolbox/Design/KernelBank.h"

#include "Support/Element/FakeElementHost.h"
#include "Support/Toolbox/Signals.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using namespace Testing;
using std::numbers::pi;

class LendingHost : public FakeElementHost
{
public:
    Vec::FFTState_Float* GetFFTState(std::uint32_t order) override
    {
        return lent.try_emplace(order, 1u << order).first->second.GetState();
    }

    std::map<std::uint32_t, Vec::FFTImpl<Vec::FFTState_Float, float>> lent;
};

Signal Impulse(std::size_t length, std::size_t position)
{
    Signal signal(length);
    signal[position] = 1;
    return signal;
}

TEST(KernelBank, AFlatResponseIsAnImpulseAtTheCentre)
{
    const Signal flat(9, 1);
    KernelBank bank({16}, {});
    Signal kernel(16, 9);
    bank.DesignFromMagnitude(flat.data(), 16, kernel.data(), {.beta = 5});
    EXPECT_LT(LargestDifference(kernel, Impulse(16, 7)), 1e-6);

    Signal oneFrameLate(9);
    for (int bin = 0; bin < 9; ++bin)
        oneFrameLate[bin] = static_cast<float>(-2 * pi * bin / 16);
    for (const std::uint32_t taps : {5, 6})
    {
        kernel.assign(taps, 9);
        bank.DesignFromMagnitude(flat.data(), 16, kernel.data(), {.phase = oneFrameLate.data(), .taps = taps});
        EXPECT_LT(LargestDifference(kernel, Impulse(taps, taps / 2 + 1)), 1e-6);
    }
}

TEST(KernelBank, OwnTemporaryAndBorrowedTransformsAgree)
{
    const Signal magnitude = WhiteNoise(33);
    const auto design = [&](KernelBank&& bank) {
        Signal kernel(64);
        bank.DesignFromMagnitude(magnitude.data(), 64, kernel.data(), {.beta = 3});
        return kernel;
    };
    LendingHost host;
    const Signal own = design(KernelBank({128, 64, 8}, {}));
    EXPECT_EQ(design(KernelBank({8}, {})), own);
    EXPECT_EQ(design(KernelBank({}, {}, &host)), own);
    EXPECT_TRUE(host.lent.contains(6));
}

TEST(KernelBank, MinimumPhaseReflectsZerosIntoTheUnitCircle)
{
    KernelBank bank({}, {4096});
    Signal kernel{1, 5, 6}; // (1 + 2z)(1 + 3z)
    bank.MinimumPhaseFloat(kernel.data(), 3, 2048);
    EXPECT_EQ(kernel, (Signal{1, 5, 6}));
    bank.MinimumPhaseFloat(kernel.data(), 3, 4096);
    EXPECT_LT(LargestDifference(kernel, {6, 5, 1}), 1e-5);

    kernel = {1, 1}; // Exactly zero at the Nyquist frequency.
    bank.MinimumPhaseFloat(kernel.data(), 2, 4096);
    EXPECT_LT(LargestDifference(kernel, {1, 1}), 0.05);

    kernel.assign(16, 1);
    bank.DesignMinimumPhase(kernel.data(), 16, kernel.data(), 4096, 5);
    EXPECT_LT(LargestDifference(kernel, Impulse(16, 0)), 1e-5);
}

TEST(KernelBank, EQCurvesPassThroughTheirLandmarks)
{
    using enum EQBand::Type;
    struct Case
    {
        EQBand::Type type;
        float sharpness;
        int hertz;
        float decibels;
    };
    const Case cases[] = {{Bell, 1, 1000, 6},          {Bell, 1, 360, 0},       {Bell, 1, 1649, 3},
                          {Bell, 1e4, 1005, 3},        {HighCut, 1, 360, 0},    {HighCut, 1, 1000, -3},
                          {HighCut, 1, 2718, -10.24f}, {LowCut, 1, 1000, -3},   {LowCut, 1, 2800, 0},
                          {LowShelf, 1, 0, 6},         {LowShelf, 1, 1000, 3},  {LowShelf, 4, 1140, 0},
                          {HighShelf, 1, 0, 0},        {HighShelf, 1, 4096, 6}, {EQBand::Type{9}, 1, 1000, 0}};
    Signal response(4097);
    for (const auto& [type, sharpness, hertz, decibels] : cases)
    {
        const EQBand band{.gain = 6, .sharpness = sharpness, .type = type};
        KernelBank::EQResponse(8192, {&band, 1}, response.data(), 8192, KernelBank::Scale::Decibels);
        EXPECT_NEAR(response[hertz], decibels, 0.05) << static_cast<int>(type) << " at " << hertz;
    }
}

TEST(KernelBank, AnEQBandsWeightMovesItsRingingButKeepsItsGain)
{
    KernelBank bank({512}, {2048});
    for (const float weight : {-1.0f, 0.0f, 0.5f, 1.0f})
    {
        const EQBand band{.gain = 12, .sharpness = 2, .weight = weight};
        Signal kernel(512);
        bank.DesignEQ({&band, 1}, 512, kernel.data(), 8000, 2);
        EXPECT_NEAR(20 * std::log10(std::abs(ResponseAt(kernel, 1000 / 8000.0))), 12, 0.1);
        EXPECT_NEAR(std::abs(ResponseAt(kernel, 3000 / 8000.0)), 1, 0.01);

        const Signal silence(512);
        EXPECT_EQ(LargestDifference(kernel, silence, 0, 255) < 1e-3, weight == -1);
        EXPECT_EQ(LargestDifference(kernel, silence, 256) < 1e-3, weight == 1);
    }
}

TEST(KernelBank, AnalysisReportsWhatIsLeftBeyondTheOverallDelay)
{
    KernelBank bank({1024}, {});
    Signal kernel = Impulse(400, 300);
    Signal magnitude(513);
    Signal phase(513);
    Signal delay(513);
    const KernelBank::Response response{.magnitude = magnitude.data(), .phase = phase.data(), .delay = delay.data()};
    bank.AnalyseResponse(kernel.data(), 400, 1024, response);
    EXPECT_LT(LargestDifference(phase, Signal(513)), 1e-3);

    kernel[310] = 0.05f; // An echo ripples the phase about the line of the main tap.
    bank.AnalyseResponse(kernel.data(), 400, 1024, response);
    const std::span fromMainTap(&kernel[300], 11);
    const double trend = phase[512] / 512.0;
    for (int bin = 1; bin <= 512; bin += 7)
    {
        const std::complex<double> expected = ResponseAt(fromMainTap, bin / 1024.0);
        EXPECT_NEAR(magnitude[bin], std::abs(expected), 1e-5);
        EXPECT_NEAR(phase[bin] - trend * bin, std::arg(expected), 1e-4);
        EXPECT_NEAR(delay[bin], -phase[bin] * 1024 / (2 * pi * bin), 1e-4);
    }
    EXPECT_LT(std::abs(trend) * 1024 / (2 * pi), 0.2) << "samples of delay left in";
}

} // namespace
