// Every iteration plays the same bars again. A block counts with the shortest time that it ever took, which keeps
// what the core does in it and drops what else the machine was doing.

#include "Figures.h"
#include "Session.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/EveryEffectBank.h"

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

constexpr int kPasses = 12;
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

private:
    std::vector<double> m_seconds;
};

double Quantile(std::vector<double> values, double share)
{
    std::ranges::sort(values);
    return values[static_cast<size_t>(share * std::ssize(values))];
}

/// The unit of cost: one scalar float biquad over each of the two channels.
class Yardstick
{
public:
    void Pass()
    {
        m_times.Pass([&](uint32_t block) {
            return Time([&] {
                for (size_t channel = 0; channel < m_filters.size(); ++channel)
                    m_filters[channel].Process(&Music()[channel][block * kBlockSize]);
            });
        });
    }

    double Measure(const BestTimes& times) const { return times.Mean() / m_times.Mean(); }
    double NanosecondsPerFrame() const { return m_times.Mean() / kBlockSize * std::nano::den; }

private:
    struct Biquad
    {
        void Process(const float* input)
        {
            constexpr float kB0 = 0.02f, kB1 = 0.04f, kB2 = 0.02f, kA1 = -1.56f, kA2 = 0.64f;
            constexpr float kAgainstDenormals = 1e-10f;
            std::array<float, kBlockSize> output;
            for (uint32_t i = 0; i < kBlockSize; ++i)
            {
                const float x = input[i] + kAgainstDenormals;
                output[i] = kB0 * x + z1;
                z1 = kB1 * x + z2 - kA1 * output[i];
                z2 = kB2 * x - kA2 * output[i];
            }
            benchmark::DoNotOptimize(output);
        }

        float z1 = 0, z2 = 0;
    };

    std::array<Biquad, 2> m_filters;
    BestTimes m_times;
};

void LoadBank(Session& session, const Model::Bank& bank)
{
    if (!Testing::LoadModelState(session.instance, Testing::ModelStateOf(bank, kStutterNote)))
        throw std::runtime_error("the core refused the bank");
}

/// From a reset, so that every pass does the same work.
void PlayHeld(Session& session, std::initializer_list<uint8_t> notes, BestTimes& times)
{
    session.instance.Start();
    for (const uint8_t note : notes)
        session.Press(note);
    times.Pass([&](uint32_t) { return session.PlayBlock(); });
    for (const uint8_t note : notes)
        session.Release(note);
    for (uint32_t block = 0; block < kBarBlocks; ++block)
        session.PlayBlock();
}

double YardsticksOf(benchmark::State& state, const Model::Bank& bank, std::initializer_list<uint8_t> notes)
{
    Session session;
    LoadBank(session, bank);
    Yardstick yardstick;
    BestTimes times;
    for (auto _ : state)
    {
        yardstick.Pass();
        PlayHeld(session, notes, times);
    }
    state.counters["yardstick ns/frame"] = yardstick.NanosecondsPerFrame();
    return yardstick.Measure(times);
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
    Yardstick yardstick;
    std::vector<BestTimes> gestures(kLastNote - kFirstNote + 1);
    for (auto _ : state)
    {
        yardstick.Pass();
        for (uint8_t note = kFirstNote; note <= kLastNote; ++note)
            PlayHeld(session, {note}, gestures[note - kFirstNote]);
    }

    std::vector<double> costs;
    for (const BestTimes& times : gestures)
        costs.push_back(yardstick.Measure(times));
    Report(state, {"the default bank's gestures, median", Quantile(costs, 0.5), 10, "yardsticks"});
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
