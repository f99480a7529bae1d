// A host's song position may move by a part of a sample while it rolls, as where it narrows down an estimate of its
// beat: on by up to a few samples, or back by less than one, at any block. The input runs on without a break, so what
// the gestures repeat must too. Random sessions (rate, tempo, metre, block cuts, the moves and a repeating key of the
// default bank, held once a bar has been recorded) are played over a sine, and no step from one sample to the next may
// be steeper than a small factor times the input's steepest. A move back overwrites what the last sample wrote, which
// may double a step of the recording; a place skipped that kept an older bar's sample jumps far higher.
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
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using namespace Testing;

namespace
{

constexpr float kMostSteepness = 2.5f; // times the input's steepest step
constexpr uint32_t kDefaultSessions = 16;
constexpr double kFurthestOn = 3.0, kFurthestBack = 1.0; // frames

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
    double Move() { return Below(2) == 0 ? Uniform(0.0, kFurthestOn) : -Uniform(0.0, kFurthestBack); }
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
            audio[channel][i] = static_cast<float>(0.5 * std::sin(step * i + static_cast<double>(channel)));
    }
    return audio;
}

Stereo Perform(const Session& session, Stereo audio)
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
        moved += session.moves[block];
        transport.LocateToFrame(start + moved);
        std::array channels{audio[0].data() + start, audio[1].data() + start};
        instance.Process(channels, frames, transport.TimeInfo());
    }
    return audio;
}

struct Step
{
    float size = 0.0f;
    uint32_t at = 0;
};

Step Steepest(const Stereo& audio)
{
    Step steepest;
    for (const std::vector<float>& channel : audio)
    {
        for (uint32_t i = 1; i < channel.size(); ++i)
        {
            if (const float size = std::abs(channel[i] - channel[i - 1]); size > steepest.size)
                steepest = {size, i};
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
    for (uint32_t number = 0; number < sessions; ++number)
    {
        const Session session = drawer.Draw();
        const Stereo input = Sines(session);
        const float allowed = kMostSteepness * SteepestStep(input, 0, session.frames);
        const Step steepest = Steepest(Perform(session, input));
        if (steepest.size <= allowed)
            continue;
        ++failed;
        ADD_FAILURE() << "seed " << seed << ", session " << number << ": a step of " << steepest.size << " at frame "
                      << steepest.at << ", " << steepest.size / allowed * kMostSteepness
                      << " times the input's steepest, in " << session.Describe();
    }
    if (std::getenv("FRACTAVO_SESSIONS"))
        std::printf("seed %llu: %u sessions, %u with a click\n", static_cast<unsigned long long>(seed), sessions,
                    failed);
}
