// Clicks where gestures start, stop and hand over, measured through the built core.
//
// A click is a step from one sample to the next that is larger than the input itself ever takes. Every case plays a
// tone at -12 dBFS whose peaks sit on the bar lines, which are lines of every grid, so that an edge without a fade
// meets the tone at its loudest. Set FRACTAVO_PRINT_STEPS to see every measured step.

#include "Support/Host/Performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

using namespace Testing;

namespace
{

constexpr float kLevel = 0.25f; // -12 dBFS
constexpr double kTempo = 120.0;
constexpr uint32_t kBars = 5;
constexpr double kMostSteepness = 2.0; // times the input's steepest step, or the gesture's own below

constexpr uint8_t kFirstRepeating = 48, kLastRepeating = 71;
constexpr uint8_t kReverse = 55, kMirror = 56;
constexpr uint8_t kLatch = 54, kStick = 61;

// Their own sound is steeper than the input, so what they make at an edge is held against their own steepest step while
// they play: Bit Rot's reduction of bits and sample rate is made of steps, Dub Throw's echoes build up a tone steeper
// than the input, Metal Comb's echo time starts over at every bar, and Telephone holds each sample of its lowered rate.
constexpr uint8_t kSteeperThanTheInput[] = {67, 68, 69, 70};

bool IsIn(std::span<const uint8_t> notes, uint8_t note)
{
    return std::ranges::find(notes, note) != notes.end();
}

struct Format
{
    float sampleRate;
    uint32_t block;
};

constexpr Format kFormats[] = {{48000.0f, 97}, {48000.0f, 512}, {44100.0f, 97}, {44100.0f, 512}, {96000.0f, 4096}};

uint32_t BarOf(float sampleRate)
{
    return static_cast<uint32_t>(sampleRate * 60.0 / kTempo * 4.0);
}

/// A cosine of `hertz` that starts at a peak; with a whole number of periods to the bar it peaks on every bar line.
Stereo Tone(float sampleRate, double hertz)
{
    const uint32_t length = kBars * BarOf(sampleRate);
    std::vector<float> tone(length);
    for (uint32_t i = 0; i < length; ++i)
        tone[i] = kLevel * static_cast<float>(std::cos(2.0 * std::numbers::pi * hertz * i / sampleRate));
    return {tone, tone};
}

/// 105 samples to the period at 44.1 kHz, 120 at 48 kHz and 240 at 96 kHz: each divides the bar.
Stereo PeaksOnTheBarLines(float sampleRate)
{
    return Tone(sampleRate, sampleRate == 44100.0f ? 420.0 : 400.0);
}

Stereo Perform(const Format& format, Stereo audio, std::vector<Host::MidiEvent> events)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = format.sampleRate});
    instance.Start();
    std::ranges::stable_sort(events, {}, &Host::MidiEvent::offset);
    return Testing::Perform(instance, std::move(audio), events, format.block, kTempo, 0, format.sampleRate);
}

struct Step
{
    float size = 0.0f;
    uint32_t at = 0; ///< the frame after it
};

Step LargestStep(const Stereo& audio, uint32_t from, uint32_t to)
{
    Step largest;
    for (const std::vector<float>& channel : audio)
    {
        for (uint32_t i = std::max(from, 1u); i < std::min<size_t>(to, channel.size()); ++i)
        {
            if (std::abs(channel[i] - channel[i - 1]) > largest.size)
                largest = {std::abs(channel[i] - channel[i - 1]), i};
        }
    }
    return largest;
}

/// The largest step between `from` and `to`, against the input's steepest.
struct Steepness
{
    Steepness(const Stereo& input, const Stereo& output, uint32_t from, uint32_t to)
    {
        const Step step = LargestStep(output, from, to);
        ratio = step.size / LargestStep(input, 0, static_cast<uint32_t>(input[0].size())).size;
        at = step.at;
    }

    double ratio;
    uint32_t at;
};

void Report(const std::string& what, const Format& format, uint8_t note, const Steepness& steepness)
{
    if (std::getenv("FRACTAVO_PRINT_STEPS"))
        std::printf("steps %-22s %5.0f Hz block %4u note %u: %6.2f at %u\n", what.c_str(), format.sampleRate,
                    format.block, note, steepness.ratio, steepness.at);
}

/// What a gesture's edges may reach, against the input's steepest step: its own steepest while it plays, where that
/// is its sound, and otherwise the input's.
double OwnSteepness(uint8_t note, const Steepness& whilePlaying)
{
    return IsIn(kSteeperThanTheInput, note) ? std::max(1.0, whilePlaying.ratio) : 1.0;
}

void ExpectSmooth(const std::string& what, const Format& format, uint8_t note, const Steepness& steepness,
                  double ownSteepness = 1.0)
{
    Report(what, format, note, steepness);
    EXPECT_LE(steepness.ratio, kMostSteepness * ownSteepness)
        << what << " of note " << int{note} << " at " << format.sampleRate << " Hz in blocks of " << format.block
        << ", frame " << steepness.at;
}

/// A latched or stuck gesture stops at the second press of its key; any other at the release.
std::vector<Host::MidiEvent> Released(uint8_t note, uint32_t pressed, uint32_t released)
{
    if (note != kLatch && note != kStick)
        return HeldNote(note, pressed, released);
    std::vector<Host::MidiEvent> events = HeldNote(note, pressed, pressed + 1000);
    events.push_back({released, 0x90, note, 100});
    events.push_back({released + 1, 0x80, note, 100});
    return events;
}

struct Release
{
    const char* name;
    int32_t fromLine; ///< samples; the line is the start of bar 4
    double fromLineMs;
};

// "Full Gesture" stops at the end of its length wherever the key is released, so all four measure that end.
constexpr Release kReleases[] = {
    {"release on the grid", 0, 0.0},
    {"release 1 before", -1, 0.0},
    {"release 1 after", 1, 0.0},
    {"release 100 ms before", 0, -100.0},
};

/// What each case of a repeating note plays over, in one format.
struct Setting
{
    const Format& format;
    const Stereo& input;
    uint32_t bar;
    uint32_t fade; ///< what is left out of "while it plays" on either side of an edge: a few declicks
};

/// Calls `each` for every repeating note in one format, over the tone with its peaks on the bar lines.
template <typename Each>
void ForEachRepeatingNote(const Format& format, Each each)
{
    const Stereo input = PeaksOnTheBarLines(format.sampleRate);
    const Setting setting{format, input, BarOf(format.sampleRate),
                          4 * static_cast<uint32_t>(format.sampleRate * 0.003f)};
    for (uint8_t note = kFirstRepeating; note <= kLastRepeating; ++note)
        each(setting, note);
}

/// Each format is a case of its own, so that the runner can play them side by side.
class EdgesIn : public testing::TestWithParam<Format>
{
public:
    static std::string NameOf(const testing::TestParamInfo<Format>& info)
    {
        return std::to_string(static_cast<int>(info.param.sampleRate)) + "HzInBlocksOf" +
               std::to_string(info.param.block);
    }
};

INSTANTIATE_TEST_SUITE_P(Formats, EdgesIn, testing::ValuesIn(kFormats), EdgesIn::NameOf);

} // namespace

TEST_P(EdgesIn, AGestureThatStopsFadesWhereverItsKeyIsReleased)
{
    ForEachRepeatingNote(GetParam(), [](const Setting& setting, uint8_t note) {
        const auto& [format, input, bar, fade] = setting;
        for (const Release& release : kReleases)
        {
            const auto line = static_cast<int32_t>(3 * bar);
            const auto off = static_cast<uint32_t>(line + release.fromLine +
                                                   std::lround(release.fromLineMs * format.sampleRate / 1000.0));
            const Stereo output = Perform(format, input, Released(note, bar, off));
            const Steepness whilePlaying(input, output, bar + fade, std::min<uint32_t>(off, line) - fade);
            ExpectSmooth(release.name, format, note, Steepness(input, output, off, off + bar),
                         OwnSteepness(note, whilePlaying));
        }
    });
}

TEST_P(EdgesIn, AGestureStartsAndHandsOverWithAFadeOnTheGrid)
{
    ForEachRepeatingNote(GetParam(), [](const Setting& setting, uint8_t note) {
        const auto& [format, input, bar, fade] = setting;
        const uint8_t next = note == kLastRepeating ? kFirstRepeating : note + 1;
        std::vector<Host::MidiEvent> events = HeldNote(note, bar, 2 * bar + 1);
        const Stereo started = Perform(format, input, events);
        const Steepness whilePlaying(input, started, bar + fade, 2 * bar - fade);
        Report("while it plays", format, note, whilePlaying);
        ExpectSmooth("start on the grid", format, note, Steepness(input, started, bar - 1, bar + fade),
                     OwnSteepness(note, whilePlaying));

        // Either gesture's own sound may lie in the hand-over, as the one fades out and the other in.
        events.push_back({2 * bar, 0x90, next, 100});
        events.push_back({4 * bar, 0x80, next, 100});
        const Stereo handedOver = Perform(format, input, events);
        const Steepness nextWhilePlaying(input, handedOver, 2 * bar + fade, 4 * bar - fade);
        ExpectSmooth("hand over on the grid", format, next, Steepness(input, handedOver, 2 * bar - 1, 2 * bar + fade),
                     std::max(OwnSteepness(note, whilePlaying), OwnSteepness(next, nextWhilePlaying)));
    });
}

// The tone is periodic in no repeat, so a read that runs into the newest input shows as a step.
TEST(Edges, ABackwardReadStaysClearOfTheInputBeingWritten)
{
    for (const Format& format : kFormats)
    {
        const Stereo input = Tone(format.sampleRate, 440.25);
        const uint32_t bar = BarOf(format.sampleRate);
        for (const uint8_t note : {kReverse, kMirror})
        {
            const Stereo output = Perform(format, input, HeldNote(note, bar, 3 * bar - bar / 20));
            ExpectSmooth("backward reads", format, note, Steepness(input, output, bar, 4 * bar));
        }
    }
}
