// Notes quantised to the grid start their gestures on their lines, wherever a line falls between two samples, played
// through the built core as hosts play it.
//
// A host puts a quantised note on one of the two samples nearest to its line, and which one is its own choice. The
// sessions of the first test are drawn at random: sample rate, tempo (and a change of tempo on a beat), metre (and a
// change of metre), grid, the side to which each note is rounded, where the transport starts to roll, and the cuts
// between blocks. Set FRACTAVO_SEED to play the sessions of a seed that failed again. The last ones render MIDI files
// with the command-line host, which puts each tick on the frame nearest to it.

#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Host/Performance.h"
#include "Support/Model/GridBank.h"
#include "cli/AudioFile.h"
#include "demo/MidiWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

using namespace Testing;
namespace Grid = DSP::Fractavo::Grid;

namespace
{

constexpr uint8_t kFirstNote = kGridBankFirstNote;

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

constexpr uint32_t kNoChange = UINT32_MAX;

struct Session
{
    float sampleRate = 0.0f;
    double tempo = 0.0;
    double laterTempo = 0.0;              ///< from `tempoChangeQuarter` on
    double tempoChangeQuarter = INFINITY; ///< on a beat, in quarters from the song's start
    Metre metre;
    Metre laterMetre; ///< from `changeAtBar` on
    uint32_t changeAtBar = kNoChange;
    uint32_t rollFrom = 0; ///< the frame at which the transport starts, before the first note
    uint32_t grid = 0;
    std::vector<double> lines;      ///< every line of the grid, in frames from the song's start
    std::vector<size_t> played;     ///< the lines on which notes fall
    std::vector<uint32_t> notes;    ///< the frame of each note, one of the two nearest to its line
    std::vector<uint32_t> releases; ///< half way to the next line, on which the gesture then stops

    double FramesPerQuarter(double bpm) const { return sampleRate * 60.0 / bpm; }
    const Metre& MetreOfBar(uint32_t bar) const { return bar < changeAtBar ? metre : laterMetre; }

    /// Frames from the song's start, through the change of tempo.
    double FrameOf(double quarters) const
    {
        if (quarters <= tempoChangeQuarter)
            return quarters * FramesPerQuarter(tempo);
        return tempoChangeQuarter * FramesPerQuarter(tempo) +
               (quarters - tempoChangeQuarter) * FramesPerQuarter(laterTempo);
    }
    double TempoChangeFrame() const { return FrameOf(tempoChangeQuarter); }
    double MetreChangeFrame() const
    {
        return changeAtBar == kNoChange ? INFINITY : FrameOf(changeAtBar * metre.Quarters());
    }
    double TempoAt(uint32_t frame) const { return frame < TempoChangeFrame() ? tempo : laterTempo; }

    /// What the host tells of the frame: as if the tempo that holds there had held from the song's start.
    double PositionOf(uint32_t frame) const
    {
        const double change = TempoChangeFrame();
        if (frame < change)
            return frame;
        return tempoChangeQuarter * FramesPerQuarter(laterTempo) + (frame - change);
    }

    std::string Describe() const
    {
        const auto name = [](const Metre& metre) {
            return std::to_string(metre.beats) + "/" + std::to_string(metre.unit);
        };
        return std::to_string(static_cast<int>(sampleRate)) + " Hz, " + std::to_string(tempo) + " BPM" +
               (std::isinf(tempoChangeQuarter) ? ""
                                               : " then from quarter " + std::to_string(tempoChangeQuarter) + " " +
                                                     std::to_string(laterTempo) + " BPM") +
               ", " + name(metre) +
               (changeAtBar == kNoChange
                    ? ""
                    : " then from bar " + std::to_string(changeAtBar + 1) + " " + name(laterMetre)) +
               ", grid " + std::to_string(grid) + ", rolled from " + std::to_string(rollFrom);
    }
};

/// A grid whose lines fall on every bar line, so that counted from the song's start they are the lines of each bar.
bool DividesTheBar(uint32_t grid, const Metre& metre)
{
    const double perBar = metre.Quarters() / kGridQuarters[grid];
    return std::abs(perBar - std::round(perBar)) < 1e-9;
}

/// The grid's lines in the host's bars, up to `end` frames and at least `count` of them: a grid shorter than four
/// quarters runs from each bar line, and one of four quarters has a line on each bar line.
std::vector<double> LinesOf(const Session& session, double end, size_t count)
{
    const double spacing = kGridQuarters[session.grid];
    std::vector<double> lines;
    double barStart = 0.0;
    for (uint32_t bar = 0; session.FrameOf(barStart) < end || lines.size() < count; ++bar)
    {
        const double barLength = session.MetreOfBar(bar).Quarters();
        for (uint32_t line = 0; line == 0 || (spacing < 4.0 && line * spacing < barLength - 1e-9); ++line)
            lines.push_back(session.FrameOf(barStart + line * spacing));
        barStart += barLength;
    }
    return lines;
}

/// The beats of the first `bars` bars, in quarters from the song's start.
std::vector<double> BeatsOf(const Session& session, uint32_t bars)
{
    std::vector<double> beats;
    double barStart = 0.0;
    for (uint32_t bar = 0; bar < bars; ++bar)
    {
        const Metre& metre = session.MetreOfBar(bar);
        for (uint32_t beat = 0; beat < metre.beats; ++beat)
            beats.push_back(barStart + beat * 4.0 / metre.unit);
        barStart += metre.Quarters();
    }
    return beats;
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
    session.grid = std::uniform_int_distribution<uint32_t>(0, Grid::Count - 1)(random);

    // A grid that does not fill the bar starts again from each bar line. The host tells the core its bars as if the
    // present metre had held from the song's start, so such a grid plays through no change of metre here: what a host
    // sends across a change is for the hosts' own tests.
    if (DividesTheBar(session.grid, session.metre) && DividesTheBar(session.grid, session.laterMetre))
        session.changeAtBar = std::uniform_int_distribution<uint32_t>(1, 3)(random);
    else
        session.laterMetre = session.metre;

    // Most sessions change their tempo on a beat, which may fall before the first note, between two, or while one
    // plays.
    if (random() % 4)
    {
        const std::vector<double> beats = BeatsOf(session, 6);
        session.tempoChangeQuarter = beats[std::uniform_int_distribution<size_t>(1, beats.size() - 1)(random)];
        session.laterTempo = std::uniform_real_distribution(40.0, 300.0)(random);
    }

    // Notes fall on every third to sixth line, and the last has three lines after it.
    session.lines = LinesOf(session, 2.0 * kLongestSession, 8);
    for (size_t line = std::uniform_int_distribution<size_t>(1, 4)(random);
         session.played.empty() ||
         (line + 3 < session.lines.size() && session.lines[line] < kLongestSession && session.played.size() < 8);
         line += std::uniform_int_distribution<size_t>(3, 6)(random))
    {
        const double at = session.lines[line];
        const auto note = static_cast<uint32_t>(random() % 2 ? std::ceil(at) : std::floor(at));
        session.played.push_back(line);
        session.notes.push_back(note);
        session.releases.push_back(note + static_cast<uint32_t>(std::max(1.0, (session.lines[line + 1] - at) / 2.0)));
    }
    // From the song's start, or from anywhere before the first note.
    if (random() % 2)
        session.rollFrom = std::uniform_int_distribution<uint32_t>(0, session.notes.front() - 2)(random);
    return session;
}

/// The frame after the last one that differs from the input, of those from `from` on before `before`.
double Ended(const std::vector<float>& output, uint32_t from, uint32_t before)
{
    uint32_t end = std::min<uint32_t>(before, static_cast<uint32_t>(output.size()));
    while (end > from && output[end - 1] == Ramp(end - 1))
        --end;
    return end;
}

/// Rolls from `rollFrom`, with the metre and tempo that hold at each block's first frame, in blocks of `block` frames
/// or, for 0, of lengths drawn at random.
Stereo Play(const Session& session, std::mt19937& random, uint32_t block = 0)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = session.sampleRate});
    EXPECT_TRUE(LoadModelState(instance, GridBankState()));
    instance.Start();

    const auto length = static_cast<uint32_t>(session.lines[session.played.back() + 3]);
    const double metreChange = session.MetreChangeFrame(), tempoChange = session.TempoChangeFrame();
    Stereo audio;
    for (auto& channel : audio)
    {
        channel.resize(length);
        for (uint32_t frame = 0; frame < length; ++frame)
            channel[frame] = Ramp(frame);
    }

    std::uniform_int_distribution<uint32_t> blockSize(1, kLongestBlock);
    for (uint32_t start = session.rollFrom, frames = 0; start < length; start += frames)
    {
        const uint32_t drawn = block          ? block
                               : random() % 4 ? blockSize(random)
                                              : static_cast<uint32_t>(random() % 8 + 1);
        frames = std::min(drawn, length - start);
        const Metre& metre = start < metreChange ? session.metre : session.laterMetre;
        for (const double change : {metreChange, tempoChange})
        {
            if (start < change && change < length)
                frames = std::min(frames, static_cast<uint32_t>(std::ceil(change)) - start);
        }

        const uint8_t key = kFirstNote + session.grid;
        for (size_t index = 0; index < session.notes.size(); ++index)
        {
            const uint32_t note = session.notes[index], release = session.releases[index];
            if (note >= start && note - start < frames)
                instance.SendMidi({.offset = note - start, .status = 0x90, .data1 = key, .data2 = 100});
            if (release >= start && release - start < frames)
                instance.SendMidi({.offset = release - start, .status = 0x80, .data1 = key, .data2 = 0});
        }
        const FractavoTimeInfo time{.tempo = session.TempoAt(start),
                                    .state = FRACTAVO_TRANSPORT_PLAYING,
                                    .timeSignatureNumerator = metre.beats,
                                    .timeSignatureDenominator = metre.unit,
                                    .samplePosition = session.PositionOf(start),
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

TEST(OnTheLine, EveryGestureOfARandomSessionStartsAndStopsOnItsLines)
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
                const uint32_t note = session.notes[index];
                const size_t line = session.played[index];
                ASSERT_LT(std::abs(Began(output[channel], note) - session.lines[line]), 1.0)
                    << "channel " << channel << ", the note at " << note << " on the line at " << session.lines[line];
                const double stop = session.lines[line + 1];
                const double ended = Ended(output[channel], note, static_cast<uint32_t>(session.lines[line + 2]));
                ASSERT_LT(std::abs(ended - stop), 1.0) << "channel " << channel << ", the note at " << note
                                                       << " ends at " << ended << " for its stop at " << stop;
            }
        }
    }
}

TEST(OnTheLine, NotesAfterAChangeOfTempoOnABeatStartOnTheirLines)
{
    // From 120 BPM on beat 20, at 44.1 kHz in blocks of 1024: after the change the host's position lies a fraction of
    // a frame from a frame, and so does every line.
    for (const double laterTempo : {146.0, 174.0, 93.0})
    {
        Session session{.sampleRate = 44100.0f,
                        .tempo = 120.0,
                        .laterTempo = laterTempo,
                        .tempoChangeQuarter = 20.0,
                        .metre = {4, 4},
                        .laterMetre = {4, 4},
                        .grid = Grid::Sixteenth};
        session.lines = LinesOf(session, 0.0, 200);
        for (size_t line = 81; line + 3 < session.lines.size(); line += 5)
        {
            const double at = session.lines[line];
            session.played.push_back(line);
            session.notes.push_back(static_cast<uint32_t>(line % 2 ? std::ceil(at) : std::floor(at)));
            session.releases.push_back(session.notes.back() +
                                       static_cast<uint32_t>((session.lines[line + 1] - at) / 2.0));
        }
        SCOPED_TRACE(session.Describe());
        std::mt19937 notDrawnFrom;
        const Stereo output = Play(session, notDrawnFrom, 1024);
        for (size_t index = 0; index < session.notes.size(); ++index)
        {
            const double line = session.lines[session.played[index]];
            EXPECT_LT(std::abs(Began(output[0], session.notes[index]) - line), 1.0)
                << "the note at " << session.notes[index] << " on the line at " << line;
        }
    }
}

constexpr int kCommandLineRate = 44100;

/// The state that `--state` takes: the bank of GridBankState.
void WriteGridBankState()
{
    Host::Instance source(BuiltCore(), {.sampleRate = kCommandLineRate});
    ASSERT_TRUE(LoadModelState(source, GridBankState()));
    const std::vector<uint8_t> state = source.SaveState().value();
    WriteFile(Sandbox::PathOf("state"), std::string(state.begin(), state.end()));
}

/// Renders "notes.mid" over a ramp of `length` frames with the state above, and gives the left channel.
std::vector<float> RenderOverARamp(uint32_t length, const std::string& options = "")
{
    {
        Host::AudioWriter input(Sandbox::PathOf("in.wav"), {.sampleRate = kCommandLineRate});
        for (uint32_t start = 0; start < length; start += Host::Block::kMaxFrames)
        {
            Host::Block block{.frames = std::min(Host::Block::kMaxFrames, length - start)};
            for (auto& channel : block.samples)
                for (uint32_t frame = 0; frame < block.frames; ++frame)
                    channel[frame] = Ramp(start + frame);
            input.Write(block);
        }
        input.Commit();
    }
    const std::string command = "cd '" + Sandbox::Home() + "' && '" + BuildFolder() +
                                "/fractavo-host' render in.wav --midi notes.mid --state state " + options +
                                " -o out.wav > log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(Sandbox::PathOf("log"));

    std::vector<float> output;
    Host::AudioReader reader(Sandbox::PathOf("out.wav"));
    for (Host::Block block; reader.Read(block);)
        output.insert(output.end(), block.samples[0].begin(), block.samples[0].begin() + block.frames);
    return output;
}

struct TempoChange
{
    double quarter;
    uint32_t microsecondsPerQuarter;
};

/// One track of 480 ticks to the quarter: the tempo changes, and a sixteenth of `key` at each quarter of `notes`.
std::string MidiFileWithTempos(std::span<const TempoChange> tempos, std::span<const double> notes, uint8_t key)
{
    constexpr double kTicksPerQuarter = 480;
    const auto bigEndian = [](uint32_t number, int width) {
        std::string bytes;
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            bytes += static_cast<char>(number >> shift);
        return bytes;
    };
    std::vector<std::pair<uint32_t, std::string>> events;
    for (const TempoChange& change : tempos)
        events.emplace_back(std::lround(change.quarter * kTicksPerQuarter),
                            "\xFF\x51\x03" + bigEndian(change.microsecondsPerQuarter, 3));
    for (const double quarter : notes)
    {
        events.emplace_back(std::lround(quarter * kTicksPerQuarter), "\x90" + bigEndian(key << 8 | 100, 2));
        events.emplace_back(std::lround((quarter + 0.25) * kTicksPerQuarter), "\x80" + bigEndian(key << 8, 2));
    }
    std::ranges::stable_sort(events, {}, &std::pair<uint32_t, std::string>::first);

    std::string track;
    uint32_t now = 0;
    for (const auto& [ticks, bytes] : events)
    {
        std::string delta(1, static_cast<char>((ticks - now) & 0x7F));
        for (uint32_t rest = (ticks - now) >> 7; rest > 0; rest >>= 7)
            delta.insert(delta.begin(), static_cast<char>(rest | 0x80));
        track += delta + bytes;
        now = ticks;
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    return "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2) + "MTrk" +
           bigEndian(static_cast<uint32_t>(track.size()), 4) + track;
}

TEST(OnTheLine, TheCommandLineHostRendersAQuantisedMidiFileWithEveryNoteOnItsLine)
{
    // Lines of 1/16, 1/32, 1/16 T and 1/64, a quarter or more apart; at 44.1 kHz many fall between two samples.
    constexpr std::pair<uint32_t, double> kNotes[] = {{Grid::Sixteenth, 2.25},
                                                      {Grid::ThirtySecond, 3.125},
                                                      {Grid::SixteenthTriplet, 25.0 / 6.0},
                                                      {Grid::SixtyFourth, 5.0625},
                                                      {Grid::Sixteenth, 6.75},
                                                      {Grid::ThirtySecond, 7.375},
                                                      {Grid::SixteenthTriplet, 59.0 / 6.0},
                                                      {Grid::SixtyFourth, 10.9375},
                                                      {Grid::Sixteenth, 11.75},
                                                      {Grid::Sixteenth, 13.0},
                                                      {Grid::ThirtySecond, 15.625},
                                                      {Grid::SixtyFourth, 17.8125},
                                                      {Grid::SixteenthTriplet, 19.5},
                                                      {Grid::Sixteenth, 21.25},
                                                      {Grid::Sixteenth, 23.75}};
    WriteGridBankState();
    std::vector<Demo::Note> notes;
    for (const auto& [grid, quarter] : kNotes)
        notes.push_back({static_cast<uint8_t>(kFirstNote + grid), quarter, kGridQuarters[grid]});
    WriteFile(Sandbox::PathOf("notes.mid"), Demo::MakeMidiFile(notes));

    for (const double tempo : {120.0, 128.0, 146.0, 93.0, 174.0})
    {
        SCOPED_TRACE(std::to_string(tempo) + " BPM");
        const double framesPerQuarter = kCommandLineRate * 60.0 / tempo;
        const std::vector<float> output =
            RenderOverARamp(static_cast<uint32_t>(26.0 * framesPerQuarter), "--bpm " + std::to_string(tempo));
        for (const auto& [grid, quarter] : kNotes)
        {
            const double line = quarter * framesPerQuarter;
            EXPECT_LT(std::abs(Began(output, static_cast<uint32_t>(line)) - line), 1.0)
                << "the note at quarter " << quarter;
        }
    }
}

TEST(OnTheLine, TheCommandLineHostKeepsEveryNoteWhereTheTempoMapPutsItThroughItsChanges)
{
    // Twelve changes between 60 and 240 BPM, whose frames at 44.1 kHz lie a fraction of a frame past a frame, and a
    // note on a sixteenth line among them: were those fractions left to pile up from change to change, the later notes
    // would come up to 7 frames late.
    std::vector<TempoChange> twelve = {{0.0, 1000000}};
    for (const uint32_t tick : {26, 302, 539, 554, 1602, 2521, 4346, 5101, 5257, 5465, 5988, 6188})
        twelve.push_back({tick / 480.0, twelve.back().microsecondsPerQuarter == 1000000 ? 250000u : 1000000u});
    // From 120 to 60 BPM on a sixteenth line half way between two frames: every later position and line lies half a
    // frame past a frame.
    const std::vector<TempoChange> halfway = {{0.0, 500000}, {0.25, 1000000}};
    // From 120 BPM on beat 20 to tempos whose frames per quarter are not whole: every later position lies a fraction of
    // a frame from a frame.
    const std::vector<TempoChange> to146 = {{0.0, 500000}, {20.0, 410959}}, to174 = {{0.0, 500000}, {20.0, 344828}};
    const std::vector<double> notes = {0.25, 0.75,  1.25, 3.5,   5.5,  9.25,  10.75, 11.5,  12.5, 13.0, 20.0,
                                       21.5, 22.75, 24.0, 25.25, 26.5, 27.75, 29.0,  31.25, 33.5, 35.75};
    WriteGridBankState();
    for (const std::vector<TempoChange>& tempos : {twelve, halfway, to146, to174})
    {
        SCOPED_TRACE(std::to_string(tempos.size() - 1) + " tempo changes");
        WriteFile(Sandbox::PathOf("notes.mid"), MidiFileWithTempos(tempos, notes, kFirstNote + Grid::Sixteenth));
        const auto frameOf = [&](double quarter) {
            double frame = 0.0;
            for (size_t index = 0; index < tempos.size() && tempos[index].quarter < quarter; ++index)
            {
                const double end = index + 1 < tempos.size() ? std::min(quarter, tempos[index + 1].quarter) : quarter;
                frame += (end - tempos[index].quarter) * tempos[index].microsecondsPerQuarter * 1e-6 * kCommandLineRate;
            }
            return frame;
        };
        const std::vector<float> output = RenderOverARamp(static_cast<uint32_t>(frameOf(notes.back() + 1.0)));
        for (const double quarter : notes)
        {
            const double line = frameOf(quarter);
            EXPECT_LT(std::abs(Began(output, static_cast<uint32_t>(line)) - line), 1.0)
                << "the note at quarter " << quarter;
        }
    }
}

} // namespace
