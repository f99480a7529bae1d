// A host's song position may move by a part of a sample or a few samples while it rolls, as where it narrows down an
// estimate of its beat: on or back, at any block. The input runs on without a break, so what the gestures repeat must
// too. Random sessions (rate, tempo, metre, block cuts, the moves and a repeating key of the default bank, held once a
// bar has been recorded) are played over a sine twice, with the moves and on a straight transport, and no step from one
// sample to the next may be steeper than a small factor times the steepest step that the straight one makes near it,
// or than the input's. So the rule takes in the declicks that the gestures make wherever the transport runs straight,
// which at a low tone and a high rate are steeper than the tone itself, and holds the moves to what a straight
// transport sounds like. A place skipped that kept an older bar's sample jumps far higher, and so does a read that
// a move back put ahead of the write; a move back that only dropped what it wrote again doubles a step.
//
// One thing the moves change that is no click: the repeats are counted from the gesture's start, which the grid puts
// where the moved song position has it, so a declick may fall on other content than on the straight transport, a peak
// where the straight one faded a zero crossing, and be steeper there. Where the straight render fades near a frame,
// the step there may also be as steep as a repeat's declick can make of any part of the tone: the tone's own steepest
// step plus the most that the declick's gain moves in a sample times the tone's peak.
//
// A failure names its seed: FRACTAVO_SEED=n plays that seed's sessions again, and FRACTAVO_SESSIONS=n plays more of
// them than the few that `make test` has time for.

#include "Support/Host/Performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using namespace Testing;

namespace
{

constexpr float kMostSteepness = 1.5f; // times the steepest step nearby on a straight transport, or the input's
constexpr uint32_t kDefaultSessions = 16;
constexpr double kFurthestPart = 3.0;     // frames, of a move by a part of a sample
constexpr uint32_t kFurthestWhole = 3;    // frames, of a move by whole samples
constexpr double kDeclickSeconds = 0.003; // how far a declick moves with the events that the moves shift
constexpr double kAmplitude = 0.5;        // of the input's sines
// Where the level of a straight render departs from the tone's by more than this, something fades it.
constexpr double kFadedLevel = 0.01;

// Keys whose own sound is no steeper than the input: none is made of steps or reads the recording faster than it was
// written.
constexpr uint8_t kRepeatingKeys[] = {48, 49, 50, 52, 55, 56, 57, 58, 61, 62, 65, 68};

struct Metre
{
    uint32_t beats, unit;
};
constexpr Metre kMetres[] = {{4, 4}, {3, 4}, {6, 8}, {7, 8}};

struct Session
{
    float sampleRate = 48000.0f;
    double tempo = 120.0;
    Metre metre = kMetres[0];
    std::array<double, 2> hertz{};
    uint8_t key = kRepeatingKeys[0];
    uint32_t press = 0, release = 0, frames = 0;
    std::vector<uint32_t> blocks;
    std::vector<double> moves; ///< frames, one a block, mostly 0

    /// How far, in frames, the moves take the song position from where a straight transport has it, at the most.
    double FurthestDrift() const
    {
        double drift = 0.0, furthest = 0.0;
        for (const double move : moves)
            furthest = std::max(furthest, std::abs(drift += move));
        return furthest;
    }

    std::string Describe() const
    {
        std::ostringstream text;
        text << sampleRate << " Hz, " << tempo << " BPM in " << metre.beats << "/" << metre.unit << ", sines of "
             << hertz[0] << " and " << hertz[1] << " Hz, key " << int{key} << " from " << press << " to " << release
             << ", " << blocks.size() << " blocks, moves:";
        for (uint32_t block = 0, at = 0; block < blocks.size(); at += blocks[block++])
        {
            if (moves[block] != 0.0)
                text << " " << moves[block] << "@" << at;
        }
        return text.str();
    }
};

class Drawer
{
public:
    explicit Drawer(uint64_t seed) : m_random(seed) {}

    /// A key held from some time after a bar has been recorded for a bar and a half; moves come every 5 to 100 ms.
    Session Draw()
    {
        Session session;
        session.sampleRate = static_cast<float>(std::round(Uniform(22050.0, 192000.0)));
        session.tempo = Uniform(40.0, 300.0);
        session.metre = kMetres[Below(std::size(kMetres))];
        session.hertz = {Uniform(50.0, 2000.0), Uniform(50.0, 2000.0)};
        session.key = kRepeatingKeys[Below(std::size(kRepeatingKeys))];
        const double bar = 4.0 * session.sampleRate * 60.0 / session.tempo;
        session.press = static_cast<uint32_t>(bar * Uniform(1.0, 1.5));
        session.release = session.press + static_cast<uint32_t>(bar * 1.5);
        session.frames = session.release + static_cast<uint32_t>(bar / 4.0);

        double untilMove = Uniform(0.005, 0.1) * session.sampleRate;
        for (uint32_t at = 0; at < session.frames;)
        {
            const auto block = static_cast<uint32_t>(Uniform(1.0, 1024.0));
            session.blocks.push_back(block);
            session.moves.push_back(untilMove <= 0.0 ? Move() : 0.0);
            if (untilMove <= 0.0)
                untilMove = Uniform(0.005, 0.1) * session.sampleRate;
            untilMove -= block;
            at += block;
        }
        return session;
    }

private:
    /// On or back, by a part of a sample (up to a few) or by whole samples.
    double Move()
    {
        const double size =
            Below(2) == 0 ? Uniform(0.0, kFurthestPart) : static_cast<double>(1 + Below(kFurthestWhole));
        return Below(2) == 0 ? size : -size;
    }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    size_t Below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

    std::mt19937_64 m_random;
};

Stereo Sines(const Session& session)
{
    Stereo audio;
    for (size_t channel = 0; channel < audio.size(); ++channel)
    {
        audio[channel].resize(session.frames);
        const double step = 2.0 * std::numbers::pi * session.hertz[channel] / session.sampleRate;
        for (uint32_t i = 0; i < session.frames; ++i)
            audio[channel][i] = static_cast<float>(kAmplitude * std::sin(step * i + static_cast<double>(channel)));
    }
    return audio;
}

enum class Moves
{
    Made,
    Left
};

Stereo Perform(const Session& session, Stereo audio, Moves moves)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = session.sampleRate});
    Host::Transport transport(session.sampleRate);
    transport.SetRolling(true);
    transport.SetTempo(session.tempo);
    transport.SetMetre(session.metre.beats, session.metre.unit);
    double moved = 0.0;
    for (uint32_t block = 0, start = 0; start < session.frames; start += session.blocks[block++])
    {
        const uint32_t frames = std::min(session.blocks[block], session.frames - start);
        for (const Host::MidiEvent& event : HeldNote(session.key, session.press, session.release))
        {
            if (event.offset >= start && event.offset - start < frames)
                instance.SendMidi({event.offset - start, event.status, event.data1, event.data2});
        }
        if (moves == Moves::Made)
            moved += session.moves[block];
        transport.LocateToFrame(start + moved);
        std::array channels{audio[0].data() + start, audio[1].data() + start};
        instance.Process(channels, frames, transport.TimeInfo());
    }
    return audio;
}

/// The steepest step of one channel from one sample to the next, against what is allowed there.
struct Click
{
    float times = 0.0f; ///< the size over the steepest step allowed there
    float size = 0.0f;
    uint32_t at = 0, channel = 0;
};

std::vector<float> Steps(const std::vector<float>& samples)
{
    std::vector<float> steps(samples.size(), 0.0f);
    for (size_t i = 1; i < samples.size(); ++i)
        steps[i] = std::abs(samples[i] - samples[i - 1]);
    return steps;
}

/// The largest of `values` within `reach` of each index, in one pass with a queue of the indexes that may still be it.
std::vector<float> NearbyMost(const std::vector<float>& values, size_t reach)
{
    std::vector<float> most(values.size());
    std::deque<size_t> candidates;
    for (size_t i = 0; i < values.size() + reach; ++i)
    {
        if (i < values.size())
        {
            while (!candidates.empty() && values[candidates.back()] <= values[i])
                candidates.pop_back();
            candidates.push_back(i);
        }
        if (i < reach)
            continue;
        const size_t centre = i - reach;
        while (candidates.front() + reach < centre)
            candidates.pop_front();
        most[centre] = values[candidates.front()];
    }
    return most;
}

/// 1 where `samples` are not a sine of `hertz` at the input's level: its level, from each sample and the slope through
/// it, departs from the input's.
std::vector<float> Faded(const std::vector<float>& samples, double hertz, float sampleRate)
{
    const double slopeToLevel = 1.0 / (2.0 * std::sin(2.0 * std::numbers::pi * hertz / sampleRate));
    std::vector<float> faded(samples.size(), 0.0f);
    for (size_t i = 1; i + 1 < samples.size(); ++i)
    {
        const double slope = (samples[i + 1] - samples[i - 1]) * slopeToLevel;
        const double level = std::sqrt(samples[i] * samples[i] + slope * slope);
        faded[i] = std::abs(level - kAmplitude) > kFadedLevel ? 1.0f : 0.0f;
    }
    return faded;
}

/// The steepest step of the moved render against the steepest allowed there, on either channel.
Click Steepest(const Session& session, const Stereo& moved, const Stereo& straight, const Stereo& input, size_t reach)
{
    // A repeat's edges fade in a log curve over this many samples, which moves (e - 1) times as far in its first
    // sample as a line would: over the tone's peak, the most that a declick adds to the tone's own steepest step.
    const double declick = std::floor(kDeclickSeconds * session.sampleRate);
    const auto declickStep = static_cast<float>(std::numbers::e - 1.0) / static_cast<float>(declick - 1.0);
    Click steepest;
    for (uint32_t channel = 0; channel < moved.size(); ++channel)
    {
        const std::vector<float> steps = Steps(moved[channel]);
        const std::vector<float> nearby = NearbyMost(Steps(straight[channel]), reach);
        const std::vector<float> fadedNearby =
            NearbyMost(Faded(straight[channel], session.hertz[channel], session.sampleRate), reach);
        const std::vector<float> inputSteps = Steps(input[channel]);
        const float inputs = *std::ranges::max_element(inputSteps);
        const float anyFade = inputs + declickStep * static_cast<float>(kAmplitude);
        for (uint32_t i = 1; i < steps.size(); ++i)
        {
            const float allowed =
                std::max(kMostSteepness * std::max(inputs, nearby[i]), fadedNearby[i] > 0.0f ? anyFade : 0.0f);
            if (const float times = steps[i] / allowed; times > steepest.times)
                steepest = {times, steps[i], i, channel};
        }
    }
    return steepest;
}

std::optional<uint64_t> FromEnvironment(const char* name)
{
    const char* given = std::getenv(name);
    return given ? std::optional(std::strtoull(given, nullptr, 10)) : std::nullopt;
}

} // namespace

TEST(MovingTransport, MovesByPartsOfASampleLeaveNoClickInWhatRepeats)
{
    const uint64_t seed = FromEnvironment("FRACTAVO_SEED").value_or(std::random_device{}());
    Drawer drawer(seed);
    const auto sessions = static_cast<uint32_t>(FromEnvironment("FRACTAVO_SESSIONS").value_or(kDefaultSessions));
    uint32_t failed = 0;
    float steepest = 0.0f;
    for (uint32_t number = 0; number < sessions; ++number)
    {
        const Session session = drawer.Draw();
        const Stereo input = Sines(session);
        // The declicks fall where the events do, which the moves shift.
        const auto reach =
            static_cast<size_t>(std::ceil(kDeclickSeconds * session.sampleRate + session.FurthestDrift()));
        const Click click =
            Steepest(session, Perform(session, input, Moves::Made), Perform(session, input, Moves::Left), input, reach);
        steepest = std::max(steepest, click.times);
        if (click.times <= 1.0f)
            continue;
        ++failed;
        ADD_FAILURE() << "seed " << seed << ", session " << number << ": a step of " << click.size << " at frame "
                      << click.at << " on channel " << click.channel << ", " << click.times
                      << " times the steepest allowed there, in " << session.Describe();
    }
    if (std::getenv("FRACTAVO_SESSIONS"))
        std::printf("seed %llu: %u sessions, %u with a click; at the most %.3f times the steepest step allowed\n",
                    static_cast<unsigned long long>(seed), sessions, failed, steepest);
}
