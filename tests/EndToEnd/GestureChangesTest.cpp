// Random parts that change gestures as a player does: presses, releases, legato, and presses again on the line where a
// release waits, on lines that fall between two samples and off them, at three rates and many tempos, over a low bass,
// a sung vowel, a chord and a low sine. Whatever sounds, no step from one sample to the next may be more than twice as
// steep as the input's steepest (under a low sine, than a repeat's edge between two of its waves), or as the sound of a
// gesture that plays there, held alone in the same eighth, and only while it sounds: Bit Rot's steepest step away from
// its repeats' edges, and for the gestures whose repeats last a pitch's period the steepest slope that the tone they
// make keeps up. The repeats are checked apart from the generators, and the generators' noise apart from the repeats.
//
// Every sample is checked, so the edges at every event and at every repeat boundary are. A failure names its seed:
// FRACTAVO_SEED=n plays that seed's parts again, FRACTAVO_PARTS=n plays more parts than the few that `make test` has
// time for, and FRACTAVO_PART=n only the part of that number.

#include "Support/Host/Performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

using namespace Testing;

namespace
{

constexpr float kMostSteepness = 2.0f; // times the input's steepest step, or the gesture's own
constexpr uint32_t kDefaultParts = 12;
constexpr float kInaudibleStep = 1e-4f; // -80 dBFS
constexpr float kDeclickSeconds = 0.003f;

constexpr uint8_t kFirstRepeating = 48, kLastRepeating = 71;
constexpr uint8_t kFirstGenerator = 72, kLastGenerator = 83;
constexpr uint8_t kNoKey = 0; // its slot is empty

// Its sound is made of steps: it reduces bits and holds each sample of its lowered rate. The other keys' jumps from
// side to side, their gates' edges and Telephone's lowered rate are smooth, held alone, to within the input's steepest.
constexpr uint8_t kBitRot = 67;

// Minor Arpeggio, Bass Buzz and Siren: their repeats last a pitch's period, and are heard as a tone of their own, whose
// slope may rise above the input's. Every other gesture keeps to the input's bound, Bit Rot's own steps aside.
constexpr uint8_t kRepeatsAsATone[] = {64, 65, 66};

// Keys whose release does not stop them: Dice latches, Long Build sticks.
constexpr uint8_t kRunOnAfterRelease[] = {54, 61};

bool IsIn(std::span<const uint8_t> notes, uint8_t note)
{
    return std::ranges::find(notes, note) != notes.end();
}

bool IsGenerator(uint8_t note)
{
    return note >= kFirstGenerator;
}

/// The grid on which the default bank's key starts and stops, in beats.
double GridOf(uint8_t note)
{
    switch (note)
    {
    case 55:
        return 1.0;
    case 49:
    case 65:
        return 0.25;
    case 70:
        return 1.0 / 16.0;
    default:
        return 0.5;
    }
}

enum class Material
{
    Bass,
    Vowel,
    Chord,
    LowSine,
    Drawn, // the parts drawn at random play over the materials above
    Dc = Drawn,
    Sine97,
    Sine442,
};

const char* NameOf(Material material)
{
    constexpr const char* kNames[] = {"bass", "vowel", "chord", "low sine", "DC", "97 Hz sine", "442 Hz sine"};
    return kNames[static_cast<int>(material)];
}

/// Those that move more slowly than a declick falls.
bool IsSlow(Material material)
{
    return material == Material::LowSine || material == Material::Dc;
}

constexpr double kVowel = 196.0; // Hz

// The levels of its harmonics under the formants of an open vowel, at 700, 1220 and 2600 Hz.
const std::array<double, 5> kVowelHarmonics = [] {
    constexpr double kFormants[][2] = {{700.0, 110.0}, {1220.0, 120.0}, {2600.0, 160.0}};
    std::array<double, 5> levels{};
    for (size_t harmonic = 1; harmonic <= levels.size(); ++harmonic)
    {
        const double hertz = kVowel * static_cast<double>(harmonic);
        double level = 1.0 / std::pow(static_cast<double>(harmonic), 1.5);
        for (const auto& [centre, width] : kFormants)
            level += 0.25 * std::exp(-0.5 * std::pow((hertz - centre) / width, 2.0));
        levels[harmonic - 1] = 0.3 * level;
    }
    return levels;
}();

/// A bass line of 41 to 73 Hz at -3 dBFS, a sung vowel on 196 Hz with vibrato at -6 dBFS, a chord at -6 dBFS, the bass
/// line's notes as pure sines at -3 dBFS, which move more slowly than any fade falls, a constant 0.5, or a sine of 97
/// or 442 Hz at 0.25.
Stereo Play(Material material, float sampleRate, double tempo, uint32_t frames)
{
    std::vector<float> left(frames), right(frames);
    double phase = 0.0;
    for (uint32_t i = 0; i < frames; ++i)
    {
        const double t = i / static_cast<double>(sampleRate);
        double l = 0.0, r = 0.0;
        switch (material)
        {
        case Material::Bass:
        case Material::LowSine:
        {
            constexpr double kLine[] = {41.2, 55.0, 61.74, 73.42};
            const auto halfBar = static_cast<size_t>(t * tempo / 120.0);
            phase += 2.0 * std::numbers::pi * kLine[halfBar % 4] / sampleRate;
            l = r = material == Material::LowSine
                        ? 0.708 * std::sin(phase)
                        : 0.59 * (std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase));
            break;
        }
        case Material::Vowel:
            phase += 2.0 * std::numbers::pi * kVowel * (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 5.5 * t)) /
                     sampleRate;
            for (size_t harmonic = 1; harmonic <= std::size(kVowelHarmonics); ++harmonic)
                l += kVowelHarmonics[harmonic - 1] * std::sin(static_cast<double>(harmonic) * phase);
            r = l;
            break;
        case Material::Chord:
            for (const double hertz : {261.63, 329.63, 392.0, 523.25})
            {
                l += 0.13 * (std::sin(2.0 * std::numbers::pi * hertz * t) +
                             0.3 * std::sin(4.0 * std::numbers::pi * hertz * t));
                r += 0.13 * (std::sin(2.0 * std::numbers::pi * hertz * 1.002 * t) +
                             0.3 * std::sin(4.0 * std::numbers::pi * hertz * 1.002 * t));
            }
            break;
        case Material::Dc:
            l = r = 0.5;
            break;
        case Material::Sine97:
        case Material::Sine442:
            l = r = 0.25 * std::sin(2.0 * std::numbers::pi * (material == Material::Sine97 ? 97.0 : 442.0) * t);
            break;
        }
        left[i] = static_cast<float>(l);
        right[i] = static_cast<float>(r);
    }
    return {left, right};
}

/// A key, from its press until the part lets it go, and the next key of its kind, which takes its place where it
/// starts, if that comes first: a repeating gesture gives way to the next, and a generator to the next generator, while
/// the one plays on under the other. A release counts only while its key is the last of its kind to go down: let go
/// after the next went down, it leaves the gesture to the next key's events, so the key answers for all the events of
/// its kind that come after its press.
struct Pressed
{
    uint8_t note;
    uint32_t down;
    size_t at;                  // its press among the part's events
    std::optional<size_t> next; // among the part's keys
};

struct Part
{
    float sampleRate = 44100.0f;
    double tempo = 120.0;
    Material material = Material::Bass;
    uint32_t block = 512;
    std::vector<Host::MidiEvent> events;
    uint32_t frames = 0;

    double Beat() const { return sampleRate * 60.0 / tempo; }
    double Bar() const { return 4.0 * Beat(); }

    std::string Describe() const
    {
        std::ostringstream text;
        text << sampleRate << " Hz, " << tempo << " BPM, " << NameOf(material) << ", blocks of " << block << ":";
        for (const Host::MidiEvent& event : events)
            text << (event.status == 0x90 ? " +" : " -") << int{event.data1} << "@" << event.offset << " ("
                 << event.offset / Beat() << ")";
        return text.str();
    }

    std::vector<Pressed> Keys() const
    {
        std::vector<Pressed> keys;
        for (size_t i = 0; i < events.size(); ++i)
        {
            if (events[i].status == 0x90)
                keys.push_back({events[i].data1, events[i].offset, i, std::nullopt});
        }
        for (size_t key = 0; key < keys.size(); ++key)
        {
            for (size_t later = key + 1; later < keys.size() && !keys[key].next; ++later)
            {
                if (IsGenerator(keys[later].note) == IsGenerator(keys[key].note))
                    keys[key].next = later;
            }
        }
        return keys;
    }
};

/// Draws parts as a player plays them.
class Player
{
public:
    explicit Player(uint64_t seed) : m_random(seed) {}

    Part Draw()
    {
        constexpr float kRates[] = {44100.0f, 48000.0f, 96000.0f};
        constexpr uint32_t kBlocks[] = {32, 64, 97, 256, 512, 1024};
        Part part;
        part.sampleRate = kRates[Below(std::size(kRates))];
        part.tempo = Uniform(70.0, 180.0);
        part.material = static_cast<Material>(Below(static_cast<size_t>(Material::Drawn)));
        part.block = kBlocks[Below(std::size(kBlocks))];
        m_part = &part;

        // The first bar fills the recording that the repeats read.
        double now = part.Bar();
        std::optional<uint8_t> held;
        for (int moves = 2 + static_cast<int>(Below(4)); moves > 0; --moves)
        {
            if (!held)
            {
                held = Key();
                Press(*held, OnOrOff(now));
            }
            else
            {
                switch (Below(3))
                {
                case 0: // released, and a while later pressed again
                    Release(*held, OnOrOff(now));
                    now += Uniform(0.1, 1.0) * part.Beat();
                    held = Key();
                    Press(*held, OnOrOff(now));
                    break;
                case 1: // legato: the next key goes down before the last comes up
                {
                    const uint8_t next = Key();
                    const double down = OnOrOff(now);
                    Press(next, down);
                    Release(*held, down + Uniform(0.0, 0.5) * part.Beat());
                    held = next;
                    break;
                }
                default: // released before a line, and the same or another key pressed on the line where it stops
                {
                    const double grid = GridOf(*held) * part.Beat();
                    const double line = std::ceil(now / grid) * grid;
                    Release(*held, line - Uniform(0.05, 0.95) * grid);
                    held = Below(2) == 0 ? *held : Key();
                    Press(*held, OnTheLine(line));
                    now = line;
                    break;
                }
                }
            }
            now += Uniform(0.25, 2.0) * part.Beat();
        }
        if (held)
            Release(*held, OnOrOff(now));

        std::ranges::stable_sort(part.events, {}, &Host::MidiEvent::offset);
        part.frames = static_cast<uint32_t>(part.events.back().offset + 1.5 * part.Bar());
        return part;
    }

private:
    size_t Below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(m_random); }

    uint8_t Key() { return static_cast<uint8_t>(kFirstRepeating + Below(kLastGenerator - kFirstRepeating + 1)); }

    /// A line's sample, before or after it when it falls between two.
    double OnTheLine(double line) { return Below(2) == 0 ? std::floor(line) : std::ceil(line); }

    /// On a line of a grid near `time`, a few milliseconds past one, or anywhere.
    double OnOrOff(double time)
    {
        constexpr double kGrids[] = {1.0, 0.5, 0.25, 0.125};
        const double grid = kGrids[Below(std::size(kGrids))] * m_part->Beat();
        const double line = std::ceil(time / grid) * grid;
        switch (Below(3))
        {
        case 0:
            return OnTheLine(line);
        case 1:
            return std::floor(line + Uniform(0.0, 0.006) * m_part->sampleRate);
        default:
            return std::floor(time + Uniform(0.0, grid));
        }
    }

    void Press(uint8_t note, double at) { Add(0x90, note, at); }
    void Release(uint8_t note, double at) { Add(0x80, note, at); }
    void Add(uint8_t status, uint8_t note, double at)
    {
        m_part->events.push_back({static_cast<uint32_t>(std::max(0.0, at)), status, note, 100});
    }

    std::mt19937_64 m_random;
    Part* m_part = nullptr;
};

std::vector<float> Until(const std::vector<float>& samples, uint32_t end)
{
    return {samples.begin(), samples.begin() + std::min<size_t>(end, samples.size())};
}

/// Sample by sample, over as many frames as the shorter has.
Stereo Minus(const Stereo& a, const Stereo& b)
{
    Stereo difference;
    for (size_t channel = 0; channel < a.size(); ++channel)
    {
        difference[channel].resize(std::min(a[channel].size(), b[channel].size()));
        for (size_t i = 0; i < difference[channel].size(); ++i)
            difference[channel][i] = a[channel][i] - b[channel][i];
    }
    return difference;
}

/// The gestures that choose at random draw from the process's one generator. Each performance starts it at the same
/// place, so that a part plays alike wherever it comes in a run, alone, and without its generators.
Stereo Perform(const Part& part, std::vector<Host::MidiEvent> events, const Stereo& input)
{
    constexpr unsigned kRandomStart = 1;
    std::srand(kRandomStart);
    Host::Instance instance(BuiltCore(), {.sampleRate = part.sampleRate});
    instance.Start();
    return Testing::Perform(instance, input, events, part.block, part.tempo, 0, part.sampleRate);
}

/// How steep a key's gesture sounds, held alone from where the part presses it until where the part lets it go, and
/// only from where it begins to sound until its fade-out has ended. Eighth by eighth: Bit Rot's steepest step away from
/// its repeats' edges, which lie on sixteenths; for a gesture whose repeats make a tone, the steepest slope that it
/// keeps up for three steps, which a click does not; for the others, nothing. A gesture sweeps its sound as
/// it goes, so each eighth answers only for itself: Bit Rot's stairs late in its sweep say nothing of how steep it may
/// be at its start. But a repeat that ends on a line fades out under the next, and a start may come a declick late, so
/// for two declicks on either side of a line both eighths answer. For a generator, how steep its noise is, apart from
/// the input, over all that it plays.
struct Heard
{
    uint8_t note = 0;
    uint32_t from = 0;        // where it answers from
    uint32_t starts = 0;      // where it begins to sound
    uint32_t to = 0;          // where nothing of it sounds any more
    double eighth = 1.0;      // frames
    uint32_t overlap = 0;     // frames
    std::vector<float> sound; // by eighth of the part, from its first
    float noise = 0.0f;

    float SoundAt(uint32_t frame) const
    {
        const auto at = [&](uint32_t near) {
            return sound[std::min(static_cast<size_t>(near / eighth), sound.size() - 1)];
        };
        return std::max(at(frame > overlap ? frame - overlap : 0), at(frame + overlap));
    }
};

/// The steepest slope that `audio` keeps up for three steps running, between `from` and `to`.
float SteepestKeptUp(const Stereo& audio, uint32_t from, uint32_t to)
{
    float steepest = 0.0f;
    for (const std::vector<float>& channel : audio)
    {
        for (uint32_t i = std::max(from, 2u); i + 1 < std::min<size_t>(to, channel.size()); ++i)
        {
            steepest = std::max(
                steepest, std::min({std::abs(channel[i - 1] - channel[i - 2]), std::abs(channel[i] - channel[i - 1]),
                                    std::abs(channel[i + 1] - channel[i])}));
        }
    }
    return steepest;
}

/// The steepest step of `audio` between `from` and `to` that lies further than `margin` from every line of `grid`.
float SteepestStepAwayFrom(const Stereo& audio, uint32_t from, uint32_t to, double grid, double margin)
{
    float steepest = 0.0f;
    for (const std::vector<float>& channel : audio)
    {
        for (uint32_t i = std::max(from, 1u); i < std::min<size_t>(to, channel.size()); ++i)
        {
            const double sinceLine = std::fmod(static_cast<double>(i), grid);
            if (std::min(sinceLine, grid - sinceLine) > margin)
                steepest = std::max(steepest, std::abs(channel[i] - channel[i - 1]));
        }
    }
    return steepest;
}

uint32_t DeclickOf(const Part& part)
{
    return static_cast<uint32_t>(part.sampleRate * kDeclickSeconds);
}

/// From the first frame where `held` differs from `input` by more than half an inaudible step to the frame after the
/// last: outside, no step between the two is audible.
std::pair<uint32_t, uint32_t> WhereItSounds(const Stereo& held, const Stereo& input, uint32_t from)
{
    uint32_t first = std::numeric_limits<uint32_t>::max(), last = 0;
    for (size_t channel = 0; channel < held.size(); ++channel)
    {
        for (uint32_t i = from; i < held[channel].size(); ++i)
        {
            if (std::abs(held[channel][i] - input[channel][i]) > kInaudibleStep / 2.0f)
            {
                first = std::min(first, i);
                last = std::max(last, i + 1);
            }
        }
    }
    return {first, last};
}

/// The key of the first of `events`, played alone with them; `last` is where the last of them that may stop it falls,
/// and nothing of it sounds beyond `cut`.
Heard Hear(const Part& part, const Stereo& input, const std::vector<Host::MidiEvent>& events, uint32_t last,
           uint32_t cut)
{
    const Host::MidiEvent& key = events.front();
    // A gesture may wait a bar for its line and, let go at its length's end, play two more; a generator and a latched
    // gesture play on until the next takes their place.
    const bool playsOn = IsGenerator(key.data1) || IsIn(kRunOnAfterRelease, key.data1);
    const uint32_t until =
        playsOn ? part.frames : std::min<uint32_t>(part.frames, last + static_cast<uint32_t>(2.0 * part.Bar()));
    const Stereo held = Perform(part, events, {Until(input[0], until), Until(input[1], until)});
    const auto [from, sounds] = WhereItSounds(held, input, key.offset);
    const uint32_t to = std::min(sounds, cut);
    Heard heard{.note = key.data1,
                .from = from,
                .starts = from,
                .to = to,
                .eighth = part.Beat() / 2.0,
                .overlap = 2 * DeclickOf(part)};
    if (from >= to)
        return heard;
    heard.sound.assign(static_cast<size_t>(to / heard.eighth) + 1, 0.0f);
    if (IsGenerator(key.data1))
    {
        // It may start on its press, and a sparse noise, as a crackle, first sounds a while later; the sound that it
        // takes over from goes on through its effects from its start.
        heard.from = key.offset;
        heard.noise = SteepestStep(Minus(held, input), from, to);
        return heard;
    }

    // Eighths count from the part's start; where too little of the key sounds in one, the next one answers for it.
    const double sixteenth = heard.eighth / 2.0;
    for (size_t eighth = heard.sound.size(); eighth-- > static_cast<size_t>(from / heard.eighth);)
    {
        const auto start = std::max(from, static_cast<uint32_t>(std::ceil(static_cast<double>(eighth) * heard.eighth)));
        const auto end = std::min(to, static_cast<uint32_t>(std::ceil(static_cast<double>(eighth + 1) * heard.eighth)));
        const float steepness = start + 2 >= end ? 0.0f
                                : key.data1 == kBitRot
                                    ? SteepestStepAwayFrom(held, start, end, sixteenth, heard.overlap)
                                : IsIn(kRepeatsAsATone, key.data1) ? SteepestKeptUp(held, start, end)
                                                                   : 0.0f;
        heard.sound[eighth] =
            steepness > 0.0f || eighth + 1 == heard.sound.size() ? steepness : heard.sound[eighth + 1];
    }
    return heard;
}

// Release modes of the default bank's repeating keys other than On Grid.
constexpr uint8_t kPlaysItsLengthOut = 58;       // Wind Down
constexpr uint8_t kStopsAtOnce[] = {59, 65, 70}; // Chopper, Bass Buzz and Telephone fade out from the release

/// Where each repeating key's start takes effect in the part, or none where it never does. The engine keeps one
/// pending start or stop; the next press, or the release of the key last pressed, takes its place. A start due on its
/// line while a gesture plays waits until that gesture has faded out, a crossfade after the press or what is left of
/// the fade towards the start or stop that it replaces, if the line comes sooner: so a press that comes in between,
/// even a few samples after the first on the same line, replaces a start that has not yet taken effect, and the
/// first never sounds. With nothing playing, the first starts on its line and the second waits. Dice and Long Build,
/// pressed again while a gesture plays, stop it. `playsOut` tells whether the gesture of a key, let go where it plays
/// its length out, still plays at a frame.
template <class PlaysOut>
std::vector<std::optional<uint32_t>> WhereEachStarts(const Part& part, const std::vector<Pressed>& keys,
                                                     PlaysOut playsOut)
{
    struct Pending
    {
        std::optional<size_t> start; // the key, or none for a stop
        double due;
    };
    std::vector<std::optional<uint32_t>> starts(keys.size());
    const auto fade = static_cast<double>(DeclickOf(part));
    std::optional<Pending> pending;
    std::optional<size_t> playing; // the key whose gesture plays
    bool playsOutItsLength = false;
    bool held = false;
    uint8_t current = kNoKey;
    size_t pressed = 0;

    const auto fireBefore = [&](uint32_t frame) {
        if (pending && pending->due < static_cast<double>(frame))
        {
            if (pending->start)
                starts[*pending->start] = static_cast<uint32_t>(std::floor(pending->due));
            playing = pending->start;
            playsOutItsLength = playing && !held && keys[*playing].note == kPlaysItsLengthOut;
            pending.reset();
        }
        if (playing && playsOutItsLength && !playsOut(*playing, frame))
            playing.reset();
    };
    const auto onTheGrid = [&](uint8_t note, uint32_t frame) {
        const double grid = GridOf(note) * part.Beat();
        const double sinceLine = std::fmod(static_cast<double>(frame), grid);
        const double untilLine = sinceLine < 1.0 ? 0.0 : grid - sinceLine;
        const double notice = !playing  ? 0.0
                              : pending ? std::min(fade, std::floor(pending->due - static_cast<double>(frame)))
                                        : fade;
        return frame + (notice > 0.0 && untilLine < notice ? notice : untilLine);
    };

    for (size_t i = 0; i < part.events.size(); ++i)
    {
        const Host::MidiEvent& event = part.events[i];
        const size_t key = pressed; // the keys come in the order of their presses
        pressed += event.status == 0x90 ? 1 : 0;
        if (IsGenerator(event.data1))
            continue;
        fireBefore(event.offset);
        if (event.status == 0x90)
        {
            const bool stops = playing && event.data1 == current && IsIn(kRunOnAfterRelease, event.data1);
            pending = Pending{stops ? std::nullopt : std::optional(key), onTheGrid(event.data1, event.offset)};
            playsOutItsLength = false;
            current = event.data1;
            held = true;
        }
        else if (event.data1 == current)
        {
            if (IsIn(kStopsAtOnce, current))
                pending = Pending{std::nullopt, event.offset + fade};
            else if (current == kPlaysItsLengthOut)
                playsOutItsLength = true;
            else if (!IsIn(kRunOnAfterRelease, current))
                pending = Pending{std::nullopt, onTheGrid(current, event.offset)};
            held = false;
        }
    }
    fireBefore(std::numeric_limits<uint32_t>::max());
    return starts;
}

/// Each key held alone with the events of its kind that follow its press, until the next of its kind begins to sound:
/// the keys that go down before that and never start in the part only stop it where they do there. A repeating gesture
/// answers until the next one's start takes effect in the part, where it has faded out: not where the next, held
/// alone, would begin, which is on its line and may be sooner, nor for a key whose start the next press replaced. The
/// next generator keeps what the last one's filters and echoes hold, and they ring on under it, where a sparse noise,
/// as a crackle, may still sound a little after it has fallen silent held alone: for as much as a bar more. The last
/// one, struck again, rings on for as long as the part's noise, `noiseEnd`, does.
std::vector<Heard> HearEach(const Part& part, const Stereo& input, uint32_t noiseEnd)
{
    const std::vector<Pressed> keys = part.Keys();
    const auto playsOut = [&](size_t key, uint32_t frame) {
        std::vector<Host::MidiEvent> events;
        for (size_t i = keys[key].at; i < part.events.size() && part.events[i].offset < frame; ++i)
        {
            if (!IsGenerator(part.events[i].data1))
                events.push_back(part.events[i]);
        }
        const uint32_t until = std::min(part.frames, frame + DeclickOf(part));
        const Stereo held = Perform(part, events, {Until(input[0], until), Until(input[1], until)});
        return WhereItSounds(held, input, frame).second > frame;
    };
    const std::vector<std::optional<uint32_t>> startsAt = WhereEachStarts(part, keys, playsOut);
    std::vector<Heard> heard(keys.size());
    const auto bar = static_cast<uint32_t>(part.Bar());
    for (size_t key = keys.size(); key-- > 0;)
    {
        const bool generator = IsGenerator(keys[key].note);
        if (!generator && !startsAt[key])
        {
            heard[key] = {.note = keys[key].note,
                          .from = std::numeric_limits<uint32_t>::max(),
                          .starts = std::numeric_limits<uint32_t>::max()};
            continue;
        }
        std::optional<size_t> next = keys[key].next;
        while (next && heard[*next].starts >= heard[*next].to)
            next = keys[*next].next;
        // A repeating key plays with the presses that never start in between, and with the next one's press, which
        // ends it as it does in the part.
        std::vector<Host::MidiEvent> events;
        const size_t through = !next ? part.events.size() : generator ? keys[*next].at : keys[*next].at + 1;
        for (size_t i = keys[key].at; i < through; ++i)
        {
            if (IsGenerator(part.events[i].data1) == generator)
                events.push_back(part.events[i]);
        }
        const bool givesWay = next && !generator;
        heard[key] = Hear(part, input, events, next ? keys[*next].down : events.back().offset,
                          givesWay ? *startsAt[*next] + 2 : part.frames);
        if (givesWay && heard[key].starts >= *startsAt[*next])
            heard[key].to = heard[key].starts;
        if (heard[key].starts >= heard[key].to)
            continue;
        if (generator && !next)
            heard[key].to = std::max(heard[key].to, noiseEnd);
        else if (generator)
            heard[key].to = std::max(heard[key].to, std::min(heard[*next].to, heard[key].to + bar));
    }
    return heard;
}

struct Finding
{
    const char* what = "";
    float step = 0.0f;
    float allowed = 0.0f;
    uint32_t at = 0;
};

/// The step of `audio` that goes furthest above what may sound there, or none.
std::optional<Finding> Steepest(const char* what, const Stereo& audio, const std::vector<float>& allowed)
{
    std::optional<Finding> worst;
    for (const std::vector<float>& channel : audio)
    {
        for (uint32_t i = 1; i < std::min(channel.size(), allowed.size()); ++i)
        {
            const float step = std::abs(channel[i] - channel[i - 1]);
            if (step > allowed[i] && (!worst || step / allowed[i] > worst->step / worst->allowed))
                worst = Finding{what, step, allowed[i], i};
        }
    }
    return worst;
}

/// How steeply a repeat's edge, which rises as a logarithm, begins at `level`: e - 1 times as steeply as a line would.
float EdgeAt(const Part& part, float level)
{
    return level * (std::numbers::e_v<float> - 1.0f) / (static_cast<float>(DeclickOf(part)) - 1.0f);
}

/// Under a wave that moves more slowly than a declick falls, a low sine or a constant, the declick itself is steeper
/// than twice the wave: between two unrelated waves at the input's peak, one as high as the other is low, it falls by
/// twice the peak over its length, and a repeat's edge, which rises as a logarithm, does so e - 1 times as steeply at
/// its start as a line would. There the least that may sound is that edge on top of the wave's own slope. The other
/// inputs move faster and keep to twice their steepest.
float LeastBound(const Part& part, const Stereo& input, float inputSteepest)
{
    if (!IsSlow(part.material))
        return kMostSteepness * inputSteepest;
    float peak = 0.0f;
    for (const std::vector<float>& channel : input)
    {
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    }
    return std::max(kMostSteepness * inputSteepest, inputSteepest + EdgeAt(part, 2.0f * peak));
}

/// The step that goes furthest above what may sound there, or none. Where generators play, the repeats are played
/// apart, without them, and the generators' noise is what they add: a click in the repeats may not hide under the
/// noise, nor be taken away with them. The events cut the gestures' segments, and a gesture swept segment by segment
/// rounds otherwise where they are cut otherwise: so each generator's event is kept as a release of a key that plays
/// nothing, which cuts the segments where it does. The generators' own lines cut them too, and Bit Rot's stairs,
/// which follow the segments, may then fall a sample apart in the two: where it plays, the noise apart may also hold
/// one of them, no steeper than twice its own.
std::optional<Finding> Check(const Part& part, const Stereo& input, const Stereo& output)
{
    std::vector<Host::MidiEvent> repeating = part.events;
    for (Host::MidiEvent& event : repeating)
    {
        if (IsGenerator(event.data1))
            event = {event.offset, 0x80, kNoKey, 0};
    }
    const bool generators =
        std::ranges::any_of(part.events, [](const Host::MidiEvent& event) { return IsGenerator(event.data1); });
    const Stereo repeats = generators ? Perform(part, repeating, input) : output;
    const Stereo generated = Minus(output, repeats);
    const uint32_t noiseEnd = WhereItSounds(generated, Minus(input, input), 0).second;

    const float inputSteepest = SteepestStep(input, 0, part.frames);
    std::vector<float> allowed(part.frames, LeastBound(part, input, inputSteepest));
    std::vector<float> noise(part.frames, 0.0f), stairs(part.frames, 0.0f);
    // Each press starts its sweep again, so each answers for its own.
    for (const Heard& key : HearEach(part, input, noiseEnd))
    {
        // The steps of a key's edges fall on either side of the frames where it sounds.
        for (uint32_t i = key.from > 0 ? key.from - 1 : 0; i < std::min(key.to + 1, part.frames); ++i)
        {
            if (IsGenerator(key.note))
            {
                // Each generator's noise adds its steps to the one that fades out under it.
                noise[i] += kMostSteepness * key.noise;
                continue;
            }
            allowed[i] = std::max(allowed[i], kMostSteepness * key.SoundAt(i));
            if (key.note == kBitRot)
                stairs[i] = std::max(stairs[i], kMostSteepness * key.SoundAt(i));
        }
    }
    if (!generators)
        return Steepest("the output", output, allowed);
    if (const std::optional<Finding> worst = Steepest("the repeats apart from the generators", repeats, allowed))
        return worst;
    for (uint32_t i = 0; i < part.frames; ++i)
        noise[i] = std::max(noise[i] + stairs[i], kInaudibleStep);
    return Steepest("the noise apart from the repeats", generated, noise);
}

uint64_t Seed()
{
    if (const char* given = std::getenv("FRACTAVO_SEED"))
        return std::strtoull(given, nullptr, 10);
    return std::random_device{}();
}

std::optional<uint32_t> OnlyPart()
{
    const char* given = std::getenv("FRACTAVO_PART");
    return given ? std::optional(static_cast<uint32_t>(std::strtoul(given, nullptr, 10))) : std::nullopt;
}

uint32_t Parts()
{
    const char* given = std::getenv("FRACTAVO_PARTS");
    return given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : kDefaultParts;
}

} // namespace

TEST(GestureChanges, NoStepIsSteeperThanTheInputOrTheGestureThatPlays)
{
    const uint64_t seed = Seed();
    Player player(seed);
    const uint32_t parts = Parts();
    uint32_t failed = 0;
    for (uint32_t number = 0; number < parts; ++number)
    {
        const Part part = player.Draw();
        if (OnlyPart() && *OnlyPart() != number)
            continue;
        const Stereo input = Play(part.material, part.sampleRate, part.tempo, part.frames);
        const Stereo output = Perform(part, part.events, input);
        const std::optional<Finding> found = Check(part, input, output);
        if (!found)
            continue;
        ++failed;
        ADD_FAILURE() << "seed " << seed << ", part " << number << ": in " << found->what << ", a step of "
                      << found->step << " at frame " << found->at << " (" << found->at / part.Beat() << " beats), "
                      << found->step / found->allowed << " times what may sound there, in " << part.Describe();
    }
    if (std::getenv("FRACTAVO_PARTS"))
        std::printf("seed %llu: %u parts, %u with a click\n", static_cast<unsigned long long>(seed), parts, failed);
}

namespace
{

/// A key's press and release, in beats.
struct Stroke
{
    uint8_t note;
    double down;
    double up;
};

/// What players did where they heard a gesture give way to the next with a click.
struct Case
{
    const char* name;
    double tempo;
    Material material;
    std::vector<Stroke> strokes;
    float sampleRate = 44100.0f;
};

constexpr uint8_t kReverse = 55;

std::vector<Stroke> EveryQuarterLetGoThreeSixteenthsLater(uint8_t note)
{
    std::vector<Stroke> strokes;
    for (int quarter = 4; quarter < 14; ++quarter)
        strokes.push_back({note, static_cast<double>(quarter), quarter + 0.75});
    return strokes;
}

/// Each key goes down on an eighth line before the last one comes up; the same key is let go just before its next.
std::vector<Stroke> EveryEighth(uint8_t first, uint8_t second)
{
    std::vector<Stroke> strokes;
    for (int eighth = 8; eighth < 28; ++eighth)
    {
        const double down = eighth / 2.0;
        strokes.push_back({eighth % 2 == 0 ? first : second, down, first == second ? down + 0.45 : down + 0.55});
    }
    return strokes;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases = {
        {"pressed again where its release waits", 137.0, Material::Vowel, EveryQuarterLetGoThreeSixteenthsLater(48)},
        {"pressed again where its release waits", 137.0, Material::Bass, EveryQuarterLetGoThreeSixteenthsLater(63)},
        {"legato", 174.0, Material::Bass, EveryEighth(kReverse, 56)},
        {"legato", 174.0, Material::Bass, EveryEighth(63, 64)},
        {"legato", 174.0, Material::Bass, EveryEighth(66, 67)},
        {"pressed again", 174.0, Material::Bass, EveryEighth(58, 58)},
        {"pressed again", 174.0, Material::Bass, EveryEighth(64, 64)},
        {"pressed again", 174.0, Material::Bass, EveryEighth(66, 66)},
        {"Dice latched, across its repeats' edges", 137.0, Material::Vowel, {{54, 4.0, 4.5}, {54, 30.0, 30.5}}},
        {"Metal Comb pressed again where its release waits", 137.0, Material::Vowel,
         EveryQuarterLetGoThreeSixteenthsLater(69)},
        {"Metal Comb pressed again where its release waits", 137.0, Material::Chord,
         EveryQuarterLetGoThreeSixteenthsLater(69)},
        {"Triplet Skip held, where its repeats read from a bar back up to the recording",
         137.0,
         Material::Vowel,
         {{51, 4.0, 24.0}}},
        {"Stumble held, where its repeats read from a bar back up to the recording",
         137.0,
         Material::Vowel,
         {{53, 4.0, 24.0}}},
        {"Slow Motion held, where its repeats read from a bar back up to the recording",
         137.0,
         Material::Vowel,
         {{57, 4.0, 24.0}}},
        {"Chopper held, where its repeats read from a bar back up to the recording",
         137.0,
         Material::Vowel,
         {{59, 4.0, 24.0}}},
        {"Leapfrog held, where its repeats read from a bar back up to the recording",
         137.0,
         Material::Vowel,
         {{63, 4.0, 24.0}}},
        {"a start under a held Dub Throw", 120.0, Material::Bass, {{68, 4.0, 12.0}, {48, 8.0, 12.0}}},
        {"a start under a held Dub Throw", 120.0, Material::Sine97, {{68, 4.0, 12.0}, {48, 8.0, 12.0}}},
        {"Telephone's start", 120.0, Material::Bass, {{70, 4.0, 8.0}}},
        {"Telephone's start", 120.0, Material::Sine97, {{70, 4.0, 8.0}}},
        {"Lift Off's echoes, pressed again where its release waits", 137.0, Material::Bass,
         EveryQuarterLetGoThreeSixteenthsLater(60)},
        {"Metal Comb's echoes, where the next gesture clears them",
         174.0,
         Material::Bass,
         {{69, 4.1, 4.85}, {68, 5.0, 7.0}}},
        {"Metal Comb pressed again, where its release waits, as its echo grows back past that line",
         85.2476,
         Material::Bass,
         {{69, 7.75, 9.61}, {69, 9.99999, 10.7953}},
         96000.0f},
        {"Long Build held past the top of its build", 174.0, Material::Bass, {{61, 4.0, 22.0}}},
        {"a generator struck again where its release waits",
         153.262,
         Material::Bass,
         {{81, 4.48, 5.84}, {81, 6.0, 6.35}},
         96000.0f},
        {"a generator followed by the next", 114.6, Material::Bass, {{81, 4.18, 5.39}, {82, 5.5, 7.25}}},
        {"Dub Throw pressed again on the line where Lift Off, which would clear its echoes, was to start",
         130.88,
         Material::Bass,
         {{68, 4.0, 6.45}, {60, 6.1, 6.9}, {68, 6.5, 8.0}}},
        {"Bass Buzz pressed again on the line while held, and let go at once, its release meeting the fade-in of the "
         "start that waited for the gesture before it to fade out",
         144.077,
         Material::LowSine,
         {{65, 4.0, 6.0117}, {65, 6.0, 7.47983}},
         48000.0f},
    };
    // Reverse tapped and let go just before the beat, and the next key hit on the beat.
    for (const Material sustained : {Material::Chord, Material::Dc, Material::Sine97, Material::Sine442})
    {
        for (uint8_t note = kFirstRepeating; note <= kLastRepeating; ++note)
            cases.push_back({"after a released Reverse", 120.0, sustained, {{kReverse, 6.5, 7.5}, {note, 8.0, 10.0}}});
    }
    return cases;
}

void PrintTo(const Case& played, std::ostream* out)
{
    *out << played.name << " over the " << NameOf(played.material);
}

/// With each event on the nearest sample, as a host puts it.
Part PartOf(const Case& played)
{
    Part part = {.sampleRate = played.sampleRate, .tempo = played.tempo, .material = played.material, .block = 512};
    const auto at = [&](double beats) { return static_cast<uint32_t>(std::lround(beats * part.Beat())); };
    for (const Stroke& stroke : played.strokes)
    {
        part.events.push_back({at(stroke.down), 0x90, stroke.note, 100});
        part.events.push_back({at(stroke.up), 0x80, stroke.note, 100});
    }
    std::ranges::stable_sort(part.events, {}, &Host::MidiEvent::offset);
    part.frames = static_cast<uint32_t>(part.events.back().offset + 1.5 * part.Bar());
    return part;
}

class WherePlayersHeardClicks : public testing::TestWithParam<Case>
{
public:
    /// The case's words run together, its key, its material and its place in the table, which tells apart the rows
    /// that differ only in their strokes.
    static std::string NameOfRow(const testing::TestParamInfo<Case>& info)
    {
        std::string name;
        bool upper = true;
        for (const char c : std::string(info.param.name))
        {
            if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            {
                upper = c == ' ';
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        name += "_" + std::to_string(int{info.param.strokes.back().note}) + "_";
        for (const char c : std::string(NameOf(info.param.material)))
        {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0)
                name += c;
        }
        return name + "_" + std::to_string(info.index);
    }
};

} // namespace

// A row each, so that each stays far inside a test's time under a sanitizer too.
TEST_P(WherePlayersHeardClicks, EachEdgeNowFades)
{
    const Case& played = GetParam();
    const Part part = PartOf(played);
    const Stereo input = Play(part.material, part.sampleRate, part.tempo, part.frames);
    const std::optional<Finding> found = Check(part, input, Perform(part, part.events, input));
    EXPECT_FALSE(found) << played.name << ": in " << found->what << ", a step of " << found->step << " at frame "
                        << found->at << " (" << found->at / part.Beat() << " beats), " << found->step / found->allowed
                        << " times what may sound there, in " << part.Describe();
}

INSTANTIATE_TEST_SUITE_P(GestureChanges, WherePlayersHeardClicks, testing::ValuesIn(Cases()),
                         WherePlayersHeardClicks::NameOfRow);
