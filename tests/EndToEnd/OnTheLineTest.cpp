// Notes quantised to the grid start their gestures on their lines, wherever a line falls between two samples, played
// through the built core as hosts play it.
//
// A host puts a quantised note on one of the two samples nearest to its line, and which one is its own choice. The
// sessions below are drawn at random: sample rate, tempo, metre (and a change of metre), grid, the side to which each
// note is rounded, and the cuts between blocks. Set FRACTAVO_SEED to play the sessions of a seed that failed again.

#include "Support/Engine/GestureBuilder.h"
#include "Support/Host/Performance.h"
#include "Support/Model/EveryEffectBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using namespace Testing;
namespace Grid = DSP::Fractavo::Grid;

namespace
{

constexpr uint8_t kFirstNote = 60; ///< one gesture for each grid, from this note up

/// In quarter notes, by grid.
constexpr double kGridQuarters[Grid::Count] = {4.0, 2.0, 1.0, 0.5, 1.0 / 3.0, 0.25, 1.0 / 6.0, 0.125, 0.0625};

constexpr float kSampleRates[] = {22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f};

struct Metre
{
    uint32_t beats;
    uint32_t unit;

    double Quarters() const { return beats * 4.0 / unit; }
};

constexpr Metre kMetres[] = {{4, 4}, {3, 4}, {2, 4}, {5, 4}, {2, 2}, {3, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {12, 8}};

constexpr int kSessions = 200;
constexpr double kLongestSession = 1.5e6; ///< frames, past which no further note begins
constexpr uint32_t kLongestBlock = 4096;

struct Session
{
    float sampleRate = 0.0f;
    double tempo = 0.0;
    Metre metre;
    Metre laterMetre; ///< from `changeAtBar` on
    uint32_t changeAtBar = 0;
    uint32_t grid = 0;
    std::vector<double> lines;  ///< in frames from the song's start, one for each note
    std::vector<uint32_t> notes; ///< the frame of each note, one of the two nearest to its line

    double FramesPerQuarter() const { return sampleRate * 60.0 / tempo; }
    double Spacing() const { return kGridQuarters[grid] * FramesPerQuarter(); }
    double ChangeFrame() const { return changeAtBar * metre.Quarters() * FramesPerQuarter(); }

    std::string Describe() const
    {
        return std::to_string(static_cast<int>(sampleRate)) + " Hz, " + std::to_string(tempo) + " BPM, " +
               std::to_string(metre.beats) + "/" + std::to_string(metre.unit) + " then from bar " +
               std::to_string(changeAtBar + 1) + " " + std::to_string(laterMetre.beats) + "/" +
               std::to_string(laterMetre.unit) + ", grid " + std::to_string(grid);
    }
};

/// A grid whose lines fall on every bar line, so that counted from the song's start they are the lines of each bar.
bool DividesTheBar(uint32_t grid, const Metre& metre)
{
    const double perBar = metre.Quarters() / kGridQuarters[grid];
    return std::abs(perBar - std::round(perBar)) < 1e-9;
}

Session Draw(std::mt19937& random)
{
    const auto pick = [&](auto& choices) {
        return choices[std::uniform_int_distribution<size_t>(0, std::size(choices) - 1)(random)];
    };
    Session session;
    session.sampleRate = pick(kSampleRates);
    session.tempo = std::uniform_real_distribution(40.0, 300.0)(random);
    session.metre = pick(kMetres);
    session.laterMetre = pick(kMetres);
    session.changeAtBar = std::uniform_int_distribution<uint32_t>(1, 3)(random);

    std::vector<uint32_t> grids;
    for (uint32_t grid = 0; grid < Grid::Count; ++grid)
    {
        if (DividesTheBar(grid, session.metre) && DividesTheBar(grid, session.laterMetre))
            grids.push_back(grid);
    }
    session.grid = pick(grids);

    // Each note is held for half the spacing, so that its gesture has stopped well before the next note's line.
    const double spacing = session.Spacing();
    for (uint32_t line = std::uniform_int_distribution<uint32_t>(1, 4)(random);
         session.lines.empty() || (line * spacing < kLongestSession && session.lines.size() < 8);
         line += std::uniform_int_distribution<uint32_t>(3, 6)(random))
    {
        const double at = line * spacing;
        session.lines.push_back(at);
        session.notes.push_back(static_cast<uint32_t>(random() % 2 ? std::ceil(at) : std::floor(at)));
    }
    return session;
}

/// Rolls from the song's start, with the metre that holds at each block's first frame.
Stereo Play(const Session& session, std::mt19937& random)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = session.sampleRate});
    std::vector<DSP::Fractavo::GestureRecord> bank(128, GestureBuilder::Empty().Record());
    for (uint32_t grid = 0; grid < Grid::Count; ++grid)
        bank[kFirstNote + grid] = GestureBuilder::Stutter().Choice(DSP::Fractavo::GestureParam::Grid, grid);
    EXPECT_TRUE(LoadModelState(instance, ModelStateOf(bank, kFirstNote)));
    instance.Start();

    const auto length = static_cast<uint32_t>(session.lines.back() + 3.0 * session.Spacing());
    const double changeFrame = session.ChangeFrame();
    const auto hold = static_cast<uint32_t>(std::max(1.0, session.Spacing() / 2.0));
    Stereo audio;
    for (auto& channel : audio)
    {
        channel.resize(length);
        for (uint32_t frame = 0; frame < length; ++frame)
            channel[frame] = static_cast<float>(frame) / (1 << 18);
    }

    std::uniform_int_distribution<uint32_t> blockSize(1, kLongestBlock);
    for (uint32_t start = 0, frames = 0; start < length; start += frames)
    {
        const uint32_t drawn = random() % 4 ? blockSize(random) : static_cast<uint32_t>(random() % 8 + 1);
        frames = std::min(drawn, length - start);
        const Metre& metre = start < changeFrame ? session.metre : session.laterMetre;
        if (start < changeFrame)
            frames = std::min(frames, static_cast<uint32_t>(std::ceil(changeFrame)) - start);

        const uint8_t key = kFirstNote + session.grid;
        for (const uint32_t note : session.notes)
        {
            if (note >= start && note - start < frames)
                instance.SendMidi({.offset = note - start, .status = 0x90, .data1 = key, .data2 = 100});
            if (note + hold >= start && note + hold - start < frames)
                instance.SendMidi({.offset = note + hold - start, .status = 0x80, .data1 = key, .data2 = 0});
        }
        const FractavoTimeInfo time{.tempo = session.tempo,
                                    .state = FRACTAVO_TRANSPORT_PLAYING,
                                    .timeSignatureNumerator = metre.beats,
                                    .timeSignatureDenominator = metre.unit,
                                    .samplePosition = static_cast<double>(start),
                                    .hasSamplePosition = true};
        std::array channels{audio[0].data() + start, audio[1].data() + start};
        instance.Process(channels, frames, time);
    }
    return audio;
}

uint32_t Seed()
{
    if (const char* seed = std::getenv("FRACTAVO_SEED"))
        return static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
    return std::random_device()();
}

TEST(OnTheLine, EveryGestureOfARandomSessionStartsOnItsLine)
{
    const uint32_t seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (FRACTAVO_SEED=" + std::to_string(seed) + " plays it again)");
    std::mt19937 random(seed);
    for (int played = 0; played < kSessions; ++played)
    {
        const Session session = Draw(random);
        SCOPED_TRACE("session " + std::to_string(played) + ": " + session.Describe());
        const Stereo output = Play(session, random);
        for (size_t channel = 0; channel < output.size(); ++channel)
        {
            for (size_t index = 0; index < session.notes.size(); ++index)
            {
                // The gesture's fade-in is silent on its first sample, and heard from the next on.
                const uint32_t note = session.notes[index];
                uint32_t heard = note - 1;
                while (heard < output[channel].size() && output[channel][heard] == static_cast<float>(heard) / (1 << 18))
                    ++heard;
                const double began = static_cast<double>(heard) - 1.0;
                ASSERT_LT(std::abs(began - session.lines[index]), 1.0)
                    << "channel " << channel << ", the note at " << note << " on the line at "
                    << session.lines[index];
            }
        }
    }
}

} // namespace
