// Every pass plays the same bars again. A case and its yardstick take turns, block by block, so that both meet the
// same load. Over a round of a few passes a block counts with the shortest time that it took, which keeps what the
// core does in it and drops what else the machine was doing; a figure is the median, over the rounds, of the case's
// cost in yardsticks, so that a round in which the machine was busier for one of them than the other does not count.
//
// While other programs stream through memory, a case slows by a third and the yardstick, whose data stays in the first
// cache, hardly at all; on a busy machine such spells come and go within seconds. So the passes of a round lie far
// apart: the cases take turns pass by pass, and pass p counts towards round p % kRounds. A spell then seldom spans
// every pass of a round, and the median of the rounds, spread over some fourteen seconds, leaves out those that it
// does.

#include "Figures.h"
#include "Session.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/EveryEffectBank.h"
#include "YardstickFilter.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <stdexcept>

namespace Bench
{
namespace
{

using namespace DSP::Fractavo;
using Testing::GestureBuilder;

constexpr int kRounds = 15, kPassesPerRound = 5, kPasses = kRounds * kPassesPerRound;
constexpr uint8_t kStutterNote = Testing::kEveryEffectStutterNote, kGeneratorNote = Testing::kEveryEffectGeneratorNote;

/// The shortest time of each block of a passage, in seconds.
class BestTimes
{
public:
    explicit BestTimes(uint32_t blocks = kBarBlocks) : m_seconds(blocks, std::numeric_limits<double>::max()) {}

    /// Goes through the passage once; `playBlock` answers how long the block of that index took.
    void Pass(const auto& playBlock)
    {
        for (uint32_t block = 0; block < m_seconds.size(); ++block)
            m_seconds[block] = std::min(m_seconds[block], playBlock(block));
    }

    double Mean() const { return std::reduce(m_seconds.begin(), m_seconds.end()) / std::ssize(m_seconds); }
    const std::vector<double>& All() const { return m_seconds; }
    void Take(uint32_t block, double seconds) { m_seconds[block] = std::min(m_seconds[block], seconds); }

private:
    std::vector<double> m_seconds;
};

double Quantile(std::vector<double> values, double share)
{
    std::ranges::sort(values);
    return values[static_cast<size_t>(share * std::ssize(values))];
}

double Median(const std::vector<double>& values)
{
    return Quantile(values, 0.5);
}

/// The unit of cost: one scalar float biquad over each of the two channels.
class Yardstick
{
public:
    /// Answers the seconds that the block of the bar took.
    double TimeBlock(uint32_t block)
    {
        return Time([&] {
            for (size_t channel = 0; channel < m_filters.size(); ++channel)
                m_filters[channel].Process(&Music()[channel][block % kBarBlocks * kBlockSize]);
        });
    }

private:
    std::array<YardstickFilter, 2> m_filters;
};

/// Cases that take turns with the yardstick. Each block of a case is timed right after the yardstick has played the
/// same block, and each round gives every case its cost in yardsticks.
class Comparison
{
public:
    explicit Comparison(size_t cases = 1)
        : m_rounds(kRounds, Round{std::vector<BestTimes>(cases), std::vector<BestTimes>(cases)})
    {}

    /// Goes through a bar of case `index`; `playBlock()` plays its next block and answers the seconds it took.
    void TimeBar(size_t index, const auto& playBlock)
    {
        Round& round = m_rounds[m_passes % kRounds];
        round.cases[index].Pass([&](uint32_t block) {
            round.yardsticks[index].Take(block, m_yardstick.TimeBlock(block));
            return playBlock();
        });
    }

    void EndPass() { ++m_passes; }

    /// The median over the rounds of what case `index` costs in yardsticks.
    double Cost(size_t index = 0) const
    {
        return MedianOfRounds(
            [&](const Round& round) { return round.cases[index].Mean() / round.yardsticks[index].Mean(); });
    }

    double YardstickNanosecondsPerFrame() const
    {
        return MedianOfRounds(
            [](const Round& round) { return round.yardsticks.front().Mean() / kBlockSize * std::nano::den; });
    }

    size_t Cases() const { return m_rounds.front().cases.size(); }

private:
    struct Round
    {
        std::vector<BestTimes> cases, yardsticks;
    };

    double MedianOfRounds(const auto& figureOf) const
    {
        std::vector<double> figures(m_rounds.size());
        std::ranges::transform(m_rounds, figures.begin(), figureOf);
        return Median(figures);
    }

    Yardstick m_yardstick;
    std::vector<Round> m_rounds;
    int m_passes = 0;
};

void LoadBank(Session& session, const Model::Bank& bank)
{
    if (!Testing::LoadModelState(session.instance, Testing::ModelStateOf(bank, kStutterNote)))
        throw std::runtime_error("the core refused the bank");
}

/// From a reset, so that every pass does the same work. `timeBar` is handed what plays the next block of the bar in
/// which the notes are held.
void PlayHeld(Session& session, std::span<const uint8_t> notes, const auto& timeBar)
{
    session.instance.Start();
    for (const uint8_t note : notes)
        session.Press(note);
    timeBar([&] { return session.PlayBlock(); });
    for (const uint8_t note : notes)
        session.Release(note);
    for (uint32_t block = 0; block < kBarBlocks; ++block)
        session.PlayBlock();
}

/// A bank in an instance of its own, with a few notes held for a bar each pass.
class HeldNotes
{
public:
    HeldNotes(const Model::Bank& bank, std::initializer_list<uint8_t> notes) : m_notes(notes)
    {
        LoadBank(m_session, bank);
    }

    void Pass()
    {
        PlayHeld(m_session, m_notes, [&](const auto& playBlock) { m_comparison.TimeBar(0, playBlock); });
        m_comparison.EndPass();
    }

    const Comparison& Compared() const { return m_comparison; }

private:
    Session m_session;
    std::vector<uint8_t> m_notes;
    Comparison m_comparison;
};

/// Each gesture of the default bank, held for a bar each pass.
class DefaultGestures
{
public:
    void Pass()
    {
        for (size_t index = 0; index < m_comparison.Cases(); ++index)
        {
            const std::array note{static_cast<uint8_t>(kFirstNote + index)};
            PlayHeld(m_session, note, [&](const auto& playBlock) { m_comparison.TimeBar(index, playBlock); });
        }
        m_comparison.EndPass();
    }

    double MedianCost() const
    {
        std::vector<double> costs(m_comparison.Cases());
        for (size_t index = 0; index < costs.size(); ++index)
            costs[index] = m_comparison.Cost(index);
        return Median(costs);
    }

private:
    Session m_session;
    Comparison m_comparison{kLastNote - kFirstNote + 1};
};

/// The cases that count in yardsticks, taking turns pass by pass.
void Playing(benchmark::State& state)
{
    HeldNotes noGesture(Testing::EveryEffectBank(), {});
    HeldNotes plainRepeats(Testing::MakeBank({{kStutterNote, GestureBuilder::Stutter()}}), {kStutterNote});
    DefaultGestures defaultBank;
    HeldNotes everyEffect(Testing::EveryEffectBank(), {kStutterNote, kGeneratorNote});
    for (auto _ : state)
    {
        noGesture.Pass();
        plainRepeats.Pass();
        defaultBank.Pass();
        everyEffect.Pass();
    }
    state.counters["yardstick ns/frame"] = everyEffect.Compared().YardstickNanosecondsPerFrame();

    Report(state, {"transport rolling, no gesture", noGesture.Compared().Cost(), 2, "yardsticks"});
    Report(state, {"plain 1/16 repeats, no effect", plainRepeats.Compared().Cost(), 4, "yardsticks"});
    Report(state, {"the default bank's gestures, median", defaultBank.MedianCost(), 10, "yardsticks"});
    Report(state, {"every effect on, with a generator on top", everyEffect.Compared().Cost(), 25, "yardsticks"});
}
BENCHMARK(Playing)->Iterations(kPasses);

/// Filters and delays that fade away must not slow down on denormal numbers. The dearest bar of the fade counts.
void Tails(benchmark::State& state)
{
    constexpr size_t kSilentBars = 8;
    Session session;
    LoadBank(session, Testing::EveryEffectBank());
    BestTimes withSignal;
    std::vector<BestTimes> fade(kSilentBars);
    for (auto _ : state)
    {
        session.instance.Start();
        session.Press(kStutterNote);
        withSignal.Pass([&](uint32_t) { return session.PlayBlock(); });
        for (BestTimes& bar : fade)
            bar.Pass([&](uint32_t) { return session.PlayBlock(Silence()); });
    }
    const double dearest = std::ranges::max(fade, {}, &BestTimes::Mean).Mean();
    Report(state, {"tails decaying into silence", dearest / withSignal.Mean(), 1, "times with signal"});
}
BENCHMARK(Tails)->Iterations(kPasses);

/// A new note on every eighth, and a new bank on every beat.
void WorstBlocks(benchmark::State& state)
{
    constexpr uint32_t kBars = 9, kNotes = kLastNote - kFirstNote + 1, kBlocksPerNote = kBarBlocks / 8;
    Session session;
    const std::vector<uint8_t> project = session.instance.SaveState().value();
    BestTimes times(kBars * kBarBlocks);
    for (auto _ : state)
    {
        session.instance.Start();
        times.Pass([&](uint32_t block) {
            const uint32_t step = block / kBlocksPerNote;
            if (block % (2 * kBlocksPerNote) == 0 && !session.instance.LoadState(project))
                throw std::runtime_error("the core refused its own state");
            if (block % kBlocksPerNote == 0)
            {
                session.Release(kFirstNote + (step + kNotes - 1) % kNotes);
                session.Press(kFirstNote + step % kNotes);
            }
            return session.PlayBlock();
        });
    }
    const double share = Quantile(times.All(), 0.999) / kBlockSeconds;
    Report(state, {"99.9th-percentile block, notes and bank loads", share * kPerCent, 3, "% of the block"});
}
BENCHMARK(WorstBlocks)->Iterations(kPasses);

} // namespace
} // namespace Bench
