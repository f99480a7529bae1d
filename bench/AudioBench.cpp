// Every iteration plays the same bars again. A case and its yardstick take turns, block by block, so that both meet
// the same load. Over a round of a few passes a block counts with the shortest time that it took, which keeps what the
// core does in it and drops what else the machine was doing; a figure is the median, over the rounds, of the case's
// cost in yardsticks, so that a round in which the machine was busier for one of them than the other does not count.

#include "Figures.h"
#include "Session.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/EveryEffectBank.h"
#include "YardstickFilter.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace Bench
{
namespace
{

using namespace DSP::Fractavo;
using Testing::GestureBuilder;

constexpr int kRounds = 9, kPassesPerRound = 3, kPasses = kRounds * kPassesPerRound;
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
    void Forget() { std::ranges::fill(m_seconds, std::numeric_limits<double>::max()); }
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
/// same block, and each round of passes gives every case its cost in yardsticks.
class Comparison
{
public:
    explicit Comparison(size_t cases = 1) : m_cases(cases), m_yardsticks(cases), m_costs(cases) {}

    /// Goes through a bar of case `index`; `playBlock()` plays its next block and answers the seconds it took.
    void TimeBar(size_t index, const auto& playBlock)
    {
        m_cases[index].Pass([&](uint32_t block) {
            m_yardsticks[index].Take(block, m_yardstick.TimeBlock(block));
            return playBlock();
        });
    }

    void EndPass()
    {
        if (++m_passes % kPassesPerRound != 0)
            return;
        for (size_t index = 0; index < m_cases.size(); ++index)
        {
            m_costs[index].push_back(m_cases[index].Mean() / m_yardsticks[index].Mean());
            m_nanosecondsPerFrame.push_back(m_yardsticks[index].Mean() / kBlockSize * std::nano::den);
            m_cases[index].Forget();
            m_yardsticks[index].Forget();
        }
    }

    double Cost(size_t index = 0) const { return Median(m_costs[index]); }
    size_t Cases() const { return m_cases.size(); }

    void Report(benchmark::State& state) const { state.counters["yardstick ns/frame"] = Median(m_nanosecondsPerFrame); }

private:
    Yardstick m_yardstick;
    std::vector<BestTimes> m_cases, m_yardsticks;
    std::vector<std::vector<double>> m_costs;
    std::vector<double> m_nanosecondsPerFrame;
    int m_passes = 0;
};

void LoadBank(Session& session, const Model::Bank& bank)
{
    if (!Testing::LoadModelState(session.instance, Testing::ModelStateOf(bank, kStutterNote)))
        throw std::runtime_error("the core refused the bank");
}

/// From a reset, so that every pass does the same work. `timeBar` is handed what plays the next block of the bar in
/// which the notes are held.
void PlayHeld(Session& session, std::initializer_list<uint8_t> notes, const auto& timeBar)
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

double YardsticksOf(benchmark::State& state, const Model::Bank& bank, std::initializer_list<uint8_t> notes)
{
    Session session;
    LoadBank(session, bank);
    Comparison comparison;
    for (auto _ : state)
    {
        PlayHeld(session, notes, [&](const auto& playBlock) { comparison.TimeBar(0, playBlock); });
        comparison.EndPass();
    }
    comparison.Report(state);
    return comparison.Cost();
}

void NoGesture(benchmark::State& state)
{
    Report(state,
           {"transport rolling, no gesture", YardsticksOf(state, Testing::EveryEffectBank(), {}), 2, "yardsticks"});
}
BENCHMARK(NoGesture)->Iterations(kPasses);

void PlainRepeats(benchmark::State& state)
{
    const Model::Bank bank = Testing::MakeBank({{kStutterNote, GestureBuilder::Stutter()}});
    Report(state, {"plain 1/16 repeats, no effect", YardsticksOf(state, bank, {kStutterNote}), 4, "yardsticks"});
}
BENCHMARK(PlainRepeats)->Iterations(kPasses);

void DefaultBank(benchmark::State& state)
{
    Session session;
    Comparison comparison(kLastNote - kFirstNote + 1);
    for (auto _ : state)
    {
        for (size_t index = 0; index < comparison.Cases(); ++index)
        {
            PlayHeld(session, {static_cast<uint8_t>(kFirstNote + index)},
                     [&](const auto& playBlock) { comparison.TimeBar(index, playBlock); });
        }
        comparison.EndPass();
    }
    comparison.Report(state);

    std::vector<double> costs;
    for (size_t index = 0; index < comparison.Cases(); ++index)
        costs.push_back(comparison.Cost(index));
    Report(state, {"the default bank's gestures, median", Median(costs), 10, "yardsticks"});
}
BENCHMARK(DefaultBank)->Iterations(kPasses);

void EveryEffect(benchmark::State& state)
{
    const double cost = YardsticksOf(state, Testing::EveryEffectBank(), {kStutterNote, kGeneratorNote});
    Report(state, {"every effect on, with a generator on top", cost, 25, "yardsticks"});
}
BENCHMARK(EveryEffect)->Iterations(kPasses);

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
