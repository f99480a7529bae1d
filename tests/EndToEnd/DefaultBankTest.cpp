// The default bank as a mixing engineer hears it, measured by the bank meter through the built core: each note held two
// bars at 48 kHz and 120 BPM over the demo's drum loop and a held chord, and at several rates and tempos over pink
// noise, two basses, a sung vowel, hi-hats, a struck chord and a click a bar.

#include "Support/Common/Sanitized.h"
#include "Support/Host/Performance.h"
#include "bankmeter/Figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace Testing;

namespace
{

constexpr double kLevelTolerance = 4.0;  ///< LU: while playing, and across a release
constexpr double kGeneratorSpread = 3.0; ///< LU: a generator's loudest 400 ms against the generators' median
constexpr double kPeakHeadroom = 3.0;    ///< dB: a note's true peak against the input's
constexpr double kSteepestStep = 2.0;    ///< times the input's steepest step from sample to sample
constexpr double kLowsLeftBehind = 6.0;  ///< dB below 40 Hz as the gesture lets go, against the input or a plain roll
constexpr double kOffset = 0.01;         ///< the output's mean over the bass line against the input's

/// Notes whose level is measured against a limit of their own, and why.
struct Allowance
{
    double playing = kLevelTolerance; ///< a very large limit is no limit
    double released = kLevelTolerance;
};

constexpr double kNoLimit = 1e9;

const std::map<int, Allowance> kAllowances = {
    // It holds no echo and no latch, but its name promises the fall: each pass falls by 8 dB as it slows and darkens,
    // from above the drum loop's level to below the chord's. Its present figures are kept so that they cannot grow.
    {58, {.playing = 5.5, .released = 5.5}},
    // Its notes are cut from moments of the held chord, whose three tones beat: where they cancel, a note repeats the
    // quiet moment, and over the chord it plays 4.2 LU below it (1.9 LU below the drum loop). Its level is set by its
    // true peak over a held vowel, which its repeats reach 2.7 dB above; its present figure is kept so that it cannot
    // grow.
    {64, {.playing = 4.3}},
    // These ring on after the release, which is their point: the echoes of Lift Off, Dub Throw and Metal Comb.
    {60, {.released = kNoLimit}},
    {68, {.released = kNoLimit}},
    {69, {.released = kNoLimit}},
    // Letting go of the key does not end these: Dice latches and Long Build sticks at its top.
    {54, {.released = kNoLimit}},
    {61, {.released = kNoLimit}},
    // A telephone's band holds little of the drum loop and less of the chord, whose root lies below it: it keeps the
    // bank's loudness over the pink noise (below), and its present figures here.
    {70, {.playing = 10.0, .released = 12.0}},
};

Allowance AllowanceFor(int key)
{
    const auto found = kAllowances.find(key);
    return found != kAllowances.end() ? found->second : Allowance{};
}

class RepeatingGesture : public testing::TestWithParam<int>
{
};

class Generator : public testing::TestWithParam<int>
{
};

std::vector<int> Notes(int first, int last)
{
    std::vector<int> notes;
    for (int key = first; key <= last; ++key)
        notes.push_back(key);
    return notes;
}

void ExpectHeadroom(const BankMeter::NoteFigures& figures)
{
    EXPECT_LE(figures.loop.truePeak, kPeakHeadroom) << "over the drum loop";
    EXPECT_LE(figures.chord.truePeak, kPeakHeadroom) << "over the chord";
}

} // namespace

TEST_P(RepeatingGesture, PlaysNearTheInputsLoudnessAndLetsGoWithoutAJump)
{
    const BankMeter::NoteFigures figures = BankMeter::Measure(BuiltCore(), static_cast<uint8_t>(GetParam()));
    const Allowance allowance = AllowanceFor(GetParam());
    for (const auto& [over, name] : {std::pair{figures.loop, "drum loop"}, std::pair{figures.chord, "chord"}})
    {
        EXPECT_LE(std::abs(over.playing), allowance.playing) << "while playing over the " << name;
        EXPECT_LE(std::abs(over.released), allowance.released) << "across the release over the " << name;
    }
    ExpectHeadroom(figures);
}

INSTANTIATE_TEST_SUITE_P(DefaultBank, RepeatingGesture,
                         testing::ValuesIn(Notes(BankMeter::kFirstRepeating, BankMeter::kFirstGenerator - 1)));

TEST_P(Generator, AddsNoPeakAboveTheInputsHeadroomAndLetsGoWithoutAJump)
{
    const BankMeter::NoteFigures figures = BankMeter::Measure(BuiltCore(), static_cast<uint8_t>(GetParam()));
    for (const auto& [over, name] : {std::pair{figures.loop, "drum loop"}, std::pair{figures.chord, "chord"}})
        EXPECT_LE(std::abs(over.released), kLevelTolerance) << "across the release over the " << name;
    ExpectHeadroom(figures);
}

INSTANTIATE_TEST_SUITE_P(DefaultBank, Generator,
                         testing::ValuesIn(Notes(BankMeter::kFirstGenerator, BankMeter::kLastNote)));

class EveryGesture : public testing::TestWithParam<int>
{
};

// Over noise, two basses, a sung vowel, hi-hats, a struck chord and a click a bar, at the rates and tempos where the
// bank came closest to its bounds: an echo or a comb that adds up in phase with a held vowel, a filter thrown back to
// the start of its sweep at the fastest tempo, a release at the slowest, where the echoes are longest, and a hit whose
// samples are resampled to 48 kHz. A short repeat of a low sound is nearly a constant: the repeats put no offset on the
// bus, while the note is held or after it, and taking it out lifts no peak. The low bass's lopsided cycle leaves a
// slice of it far off centre.
TEST_P(EveryGesture, StaysWithinThePeakAndTheMeanOfItsInputAtEveryRate)
{
#if FRACTAVO_SANITIZED
    // A sanitizer looks for memory faults, which one rate and one tempo meet on every path: the resampled hits, and
    // the fastest tempo, where the four-bar hold is played too.
    constexpr std::array kRates = {48000.0};
    constexpr std::array kTempos = {174.0};
#else
    // The tempo between the two extremes is where a slice of the low bass stood farthest off centre.
    constexpr std::array kRates = {44100.0, 48000.0};
    constexpr std::array kTempos = {80.0, 120.0, 174.0};
#endif
    const BankMeter::Bounds bounds =
        BankMeter::MeasureBounds(BuiltCore(), static_cast<uint8_t>(GetParam()), {.rates = kRates, .tempos = kTempos});
    for (std::size_t index = 0; index < BankMeter::kBoundMaterials.size(); ++index)
    {
        const BankMeter::Input material = BankMeter::kBoundMaterials[index];
        EXPECT_LE(bounds.truePeak[index], kPeakHeadroom)
            << "over the " << BankMeter::NameOf(material) << "; the highest peak came over the " << bounds.highest;
    }
    EXPECT_LE(std::abs(bounds.bassMean), kOffset) << "over the " << bounds.farthest;
}

INSTANTIATE_TEST_SUITE_P(DefaultBank, EveryGesture,
                         testing::ValuesIn(Notes(BankMeter::kFirstRepeating, BankMeter::kLastNote)));

TEST(DefaultBank, TelephoneKeepsToItsBandAndToTheBanksLoudness)
{
    constexpr double kOutOfBand = -30.0; // dB against 300 Hz to 3.4 kHz
    for (const double rate : BankMeter::kSampleRates)
    {
        const BankMeter::Band band = BankMeter::MeasureBand(BuiltCore(), BankMeter::kTelephone, rate);
        EXPECT_LE(std::abs(band.playing), kLevelTolerance) << rate << " Hz";
        EXPECT_LE(band.below200Hz, kOutOfBand) << rate << " Hz";
        EXPECT_LE(band.above5kHz, kOutOfBand) << rate << " Hz";
    }
}

// Released on the bar line where its cycle ends, at a tempo whose lines fall between samples.
TEST(DefaultBank, LiftOffLeavesTheSameEchoAtEveryRate)
{
    constexpr double kAlike = 2.0; // dB
    for (const int bars : {1, 4})
    {
        std::vector<double> echoes;
        for (const double rate : BankMeter::kSampleRates)
            echoes.push_back(BankMeter::EchoAfterRelease(BuiltCore(), BankMeter::kLiftOff, bars, rate));
        EXPECT_LE(std::ranges::max(echoes) - std::ranges::min(echoes), kAlike) << "held " << bars << " bars";
    }
}

TEST(DefaultBank, GeneratorsAreAlikeInLoudness)
{
    std::map<int, double> loudest;
    for (const int key : Notes(BankMeter::kFirstGenerator, BankMeter::kLastNote))
        loudest[key] = BankMeter::MeasureAlone(BuiltCore(), static_cast<uint8_t>(key)).loudest;

    std::vector<double> sorted;
    for (const auto& [key, lufs] : loudest)
        sorted.push_back(lufs);
    std::ranges::sort(sorted);
    const double median = (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
    for (const auto& [key, lufs] : loudest)
        EXPECT_NEAR(lufs, median, kGeneratorSpread) << "note " << key;
}

// The layer fades every start in, linearly over 120 ms, and a hit is not written louder there to make up for it (played
// lower, that lift would come out). The hits' gestures let their level fall away while the fade opens, so that they
// come within 3 dB of their loudest 10 ms in a third of it; they take 21 to 31 ms now.
TEST(DefaultBank, HitsReachTheirLevelBeforeTheFadeHasOpened)
{
    constexpr double kLandsWithinMs = 40;
    for (const int key : {80, 81, 82}) // Big Crash, Deep Impact, Echo Splash
        EXPECT_LE(BankMeter::MeasureAlone(BuiltCore(), static_cast<uint8_t>(key)).attack, kLandsWithinMs)
            << "note " << key;
}

TEST(DefaultBank, EchoesRestartWithoutAStep)
{
    for (const int key : {68, 69}) // Dub Throw, Metal Comb
    {
        const BankMeter::NoteFigures figures = BankMeter::Measure(BuiltCore(), static_cast<uint8_t>(key));
        EXPECT_LE(figures.loop.steepest, kSteepestStep) << "note " << key << " over the drum loop";
        EXPECT_LE(figures.chord.steepest, kSteepestStep) << "note " << key << " over the chord";
    }
}

// The drum loop has lows of its own. The held chord has none but those that cutting it into slices puts there, so over
// the chord the crusher is held to the lows of the plain roll.
TEST(DefaultBank, BitRotLeavesNoOffsetBehind)
{
    constexpr uint8_t kBitRot = 67, kPlainRoll = 48;
    const BankMeter::NoteFigures figures = BankMeter::Measure(BuiltCore(), kBitRot);
    EXPECT_LE(figures.loop.below40Hz, kLowsLeftBehind);
    EXPECT_LE(figures.chord.below40Hz, BankMeter::Measure(BuiltCore(), kPlainRoll).chord.below40Hz + kLowsLeftBehind);
}

TEST(DefaultBank, AirRiserKeepsRisingWithoutFolding)
{
    constexpr uint8_t kAirRiser = 72;
    const double below2kHzWithRoom = BankMeter::MeasureSweep(BuiltCore(), kAirRiser, 96000).below2kHz;
    for (const double rate : {44100.0, 48000.0})
    {
        const BankMeter::Sweep sweep = BankMeter::MeasureSweep(BuiltCore(), kAirRiser, rate);
        EXPECT_GT(sweep.lastRise, 0.0) << rate << " Hz";
        EXPECT_NEAR(sweep.below2kHz, below2kHzWithRoom, 6.0) << rate << " Hz";
    }
}

TEST(DefaultBank, DownlifterFallsFromItsStart)
{
    EXPECT_LE(BankMeter::MeasureSweep(BuiltCore(), 76, 48000).firstRise, 0.0);
}
