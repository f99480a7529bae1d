/*
 * Plays notes through a core over generated inputs and reduces what is heard to figures. A
 * measurement builds the note, makes or fetches the input, plays the note over it, picks spans of
 * frames and compares them, usually with the untouched input so that the core's own effect
 * remains. Spans are half-open and counted in frames. Inputs that many notes share are kept, with
 * their true peaks, in a cache guarded by a mutex.
 */
#include "bankmeter/Figures.h"

#include "bankmeter/Loudness.h"
#include "bankmeter/Performance.h"
#include "bankmeter/Spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace BankMeter
{
namespace
{

constexpr float kAudible = 1e-5f; // -100 dBFS

// Rounds to the nearest frame, so a product that falls just short of a whole number doesn't lose
// one: 0.001 s at 44100 Hz is 44.1 and gives 44.
std::size_t Frames(double seconds, double sampleRate)
{
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// The step into the span's first frame counts too, from the frame before it. Frame 0 has no
// predecessor, hence the start at 1.
double SteepestStep(const Stereo& audio, Span span)
{
    double steepest = 0;
    for (const auto& channel : audio)
        for (std::size_t i = std::max<std::size_t>(span.from, 1); i < std::min(span.to, channel.size()); ++i)
            steepest = std::max(steepest, static_cast<double>(std::abs(channel[i] - channel[i - 1])));
    return steepest;
}

/// The first frame from `from` on at which the gesture changes what is heard.
std::size_t FirstDifference(const Stereo& heard, const Stereo& input, std::size_t from)
{
    // If nothing audible ever differs, the result is the length of the audio, one past its last
    // frame.
    for (std::size_t i = from; i < heard[0].size(); ++i)
        if (std::abs(heard[0][i] - input[0][i]) > kAudible || std::abs(heard[1][i] - input[1][i]) > kAudible)
            return i;
    return heard[0].size();
}

/// Where the gesture has let go: from there on, the input is heard unchanged for a tenth of a second. Echoes that
/// ring on never let go, and a bar after the release is taken for them.
std::size_t GestureEnd(const Stereo& heard, const Stereo& input, std::size_t release, double sampleRate)
{
    const std::size_t settled = Frames(0.1, sampleRate);
    // A bar is four beats, so 4 * 60 / tempo is its length in seconds: 2 s at 120 BPM. The end of
    // the audio cuts it short.
    const std::size_t latest = std::min(release + Frames(4 * 60 / kTempo, sampleRate), heard[0].size());
    std::size_t following = 0;
    for (std::size_t i = release; i < latest; ++i)
    {
        const bool same =
            std::abs(heard[0][i] - input[0][i]) <= kAudible && std::abs(heard[1][i] - input[1][i]) <= kAudible;
        // One audible difference starts the count again, so only an unbroken run ends the gesture.
        // At 48 kHz that is 4800 frames: a run from frame 1000 is complete at 5799, and 5799 + 1 -
        // 4800 gives back 1000.
        following = same ? following + 1 : 0;
        if (following == settled)
            return i + 1 - settled;
    }
    return latest;
}

// The signed average, which shows a constant offset. The divisor is the whole span, so frames
// beyond the end of the audio count as zeros, and the span must not be empty.
double Mean(const Stereo& audio, Span span)
{
    double sum = 0;
    for (const auto& channel : audio)
        for (std::size_t i = span.from; i < std::min(span.to, channel.size()); ++i)
            sum += channel[i];
    return sum / static_cast<double>(audio.size() * (span.to - span.from));
}

double MeanSquareDb(const Stereo& audio, Span span)
{
    double sum = 0;
    for (const auto& channel : audio)
        for (std::size_t i = span.from; i < std::min(span.to, channel.size()); ++i)
            sum += static_cast<double>(channel[i]) * channel[i];
    const double mean = sum / static_cast<double>(audio.size() * (span.to - span.from));
    // Digital silence has no logarithm, so it gets the floor directly, and very quiet audio is
    // held to the same floor. A mean square of 0.01 gives -20 dB.
    return mean > 0 ? std::max(10 * std::log10(mean), kSilence) : kSilence;
}

// Runs from the first audible frame to just past the last, including any quiet gaps between. For
// silent audio `from` is the length and `to` is 0, so `Attack` finds no window and returns 0.
Span Sounding(const Stereo& audio)
{
    Span span{audio[0].size(), 0};
    for (std::size_t i = 0; i < audio[0].size(); ++i)
        if (std::abs(audio[0][i]) > kAudible || std::abs(audio[1][i]) > kAudible)
        {
            span.from = std::min(span.from, i);
            span.to = i + 1;
        }
    return span;
}

/// An input as a note is heard over it, with its true peak.
struct Material
{
    Stereo audio;
    double truePeak = 0;
};

/// Every note of the bank is measured over the same inputs, and building one (and its true peak, at four times the
/// rate) costs far more than playing a note over it: the last few are kept. A run through every rate and tempo holds
/// more than are kept here, so the oldest goes first.
std::shared_ptr<const Material> MaterialFor(Input kind, const HeldNote& note, double sampleRate, double tempo = kTempo)
{
    constexpr std::size_t kKept = 40;
    using Key = std::tuple<Input, double, double, std::size_t>; // an input's length follows from the release alone
    static std::mutex lock;
    static std::deque<std::pair<Key, std::shared_ptr<const Material>>> kept;

    // The note's pitch isn't part of the key, so notes released at the same frame share their
    // material. If `MakeInput` came to depend on anything else in the note, the key would have to
    // include it.
    const Key key{kind, sampleRate, tempo, note.off};
    {
        const std::scoped_lock held(lock);
        for (const auto& [at, material] : kept)
            if (at == key)
                return material;
    }
    auto material = std::make_shared<Material>();
    material->audio = MakeInput(kind, note, sampleRate, tempo);
    material->truePeak = TruePeak(material->audio, sampleRate);

    // The lock is free while the material is made, so other threads aren't held up by that slow
    // work. Two threads may then make the same material and keep it twice; a lookup takes the
    // first.
    const std::scoped_lock held(lock);
    // One entry is added under each lock, so the size never passes the limit and a test for
    // equality is enough. Material dropped here lives on while a caller still holds its pointer.
    if (kept.size() == kKept)
        kept.pop_front();
    kept.emplace_back(key, material);
    return material;
}

OverInput MeasureOver(const Host::Core& core, Input kind, const HeldNote& note)
{
    const std::shared_ptr<const Material> material = MaterialFor(kind, note, kSampleRate);
    const Stereo& input = material->audio;
    const Stereo heard = Play(core, input, note, kSampleRate);
    const std::size_t window = Frames(0.4, kSampleRate);
    const Span playing{FirstDifference(heard, input, note.on), note.off};
    const std::size_t end = GestureEnd(heard, input, note.off, kSampleRate);
    const Span before{note.off - window, note.off}, after{end, end + window};
    // Reaches from just before the gesture lets go to well after it, so that a low thump at the
    // change falls inside. With the end at frame 100000 and 48 kHz, it covers 95200 to 119200.
    const Span letGo{end - Frames(0.1, kSampleRate), end + Frames(0.4, kSampleRate)};
    // `steepest` is a ratio, where 1 means no steeper than the input; the other figures are
    // differences, where 0 means no change. `released` compares the sound with itself before and
    // after the release, not with the input.
    return {
        .playing = Loudness(heard, playing, kSampleRate) - Loudness(input, playing, kSampleRate),
        .released = Loudness(heard, after, kSampleRate) - Loudness(heard, before, kSampleRate),
        .steepest = SteepestStep(heard, {note.on, heard[0].size()}) / SteepestStep(input, {0, input[0].size()}),
        .truePeak = TruePeak(heard, kSampleRate) - material->truePeak,
        .below40Hz = BandLevel(heard, letGo, kSampleRate, 0, 40) - BandLevel(input, letGo, kSampleRate, 0, 40),
    };
}

/// The level is taken over 10 ms: over 2 ms the grain of a noisy hit moves its crossing of the 3 dB line by 10 to
/// 20 ms when the sound changes by a dB or less.
double Attack(const Stereo& audio, double sampleRate)
{
    const Span sounding = Sounding(audio);
    // The window is built from hops, so it is always ten of them: 48 and 480 frames at 48 kHz.
    const std::size_t hop = Frames(0.001, sampleRate), window = 10 * hop;
    std::vector<double> envelope;
    for (std::size_t at = sounding.from; at + window <= sounding.to; at += hop)
    {
        double sum = 0;
        for (const auto& channel : audio)
            for (std::size_t i = at; i < at + window; ++i)
                sum += channel[i] * channel[i];
        envelope.push_back(sum);
    }
    // Only whole windows are measured, so a sound shorter than 10 ms leaves none.
    if (envelope.empty())
        return 0;
    // The sums aren't divided by their length, which doesn't matter since all windows are equally
    // long. The loudest one meets the threshold itself, so the search always finds something.
    const double threshold = *std::ranges::max_element(envelope) * 0.5; // 3 dB down in power
    const auto reached = std::ranges::find_if(envelope, [threshold](double power) { return power >= threshold; });
    // Time counts from the first audible frame, not from the note: window 25 at 48 kHz is 25 * 48
    // * 1000 / 48000 = 25 ms.
    return static_cast<double>((reached - envelope.begin()) * hop) * 1000 / sampleRate;
}

std::vector<double> Centroids(const Stereo& audio, Span span, double sampleRate)
{
    // What is left after the last whole quarter second is ignored, so 1.1 s gives four centroids
    // and less than 0.25 s gives none.
    const std::size_t step = Frames(0.25, sampleRate);
    std::vector<double> centroids;
    for (std::size_t at = span.from; at + step <= span.to; at += step)
        centroids.push_back(Centroid(audio, {at, at + step}, sampleRate));
    return centroids;
}

} // namespace

NoteFigures Measure(const Host::Core& core, std::uint8_t key)
{
    const HeldNote note = TwoBarNote(key, kSampleRate);
    NoteFigures figures{
        .key = key, .loop = MeasureOver(core, Input::DrumLoop, note), .chord = MeasureOver(core, Input::Chord, note)};
    const Stereo tone = MakeInput(Input::Tone, note, kSampleRate);
    figures.toneTruePeak = TruePeak(Play(core, tone, note, kSampleRate), kSampleRate) - TruePeak(tone, kSampleRate);
    // Lower keys skip this and leave `alone` at its default.
    if (key >= kFirstGenerator)
        figures.alone = MeasureAlone(core, key);
    return figures;
}

Alone MeasureAlone(const Host::Core& core, std::uint8_t key)
{
    const HeldNote note = TwoBarNote(key, kSampleRate);
    // With silence as input, all that is heard comes from the gesture, so these figures are
    // absolute and nothing is subtracted.
    const Stereo heard = Play(core, MakeInput(Input::Silence, note, kSampleRate), note, kSampleRate);
    return {.loudest = LoudestMomentary(heard, {0, heard[0].size()}, kSampleRate),
            .attack = Attack(heard, kSampleRate),
            .truePeak = TruePeak(heard, kSampleRate)};
}

Sweep MeasureSweep(const Host::Core& core, std::uint8_t key, double sampleRate)
{
    const HeldNote note = TwoBarNote(key, sampleRate);
    const Stereo heard = Play(core, MakeInput(Input::Silence, note, sampleRate), note, sampleRate);
    const Span sounding = Sounding(heard);
    const std::vector<double> fromStart = Centroids(heard, sounding, sampleRate);

    // The quarter seconds that end with the sound, counted back from its end.
    const std::size_t quarter = Frames(0.25, sampleRate);
    std::vector<double> atEnd;
    // Goes from the earliest quarter to the last: a sound ending at frame 100000 with quarters of
    // 12000 gives 64000 to 76000, 76000 to 88000 and 88000 to 100000.
    for (std::size_t back = 3; back >= 1; --back)
        atEnd.push_back(
            Centroid(heard, {sounding.to - back * quarter, sounding.to - (back - 1) * quarter}, sampleRate));

    Sweep sweep{.below2kHz = BandLevel(heard, sounding, sampleRate, 0, 2000), .endCentroid = atEnd.back()};
    // The smaller of the two rises is positive only if the centroid climbs both times: 1000, 1500,
    // 1400 Hz gives min(500, -100) = -100.
    sweep.lastRise = std::min(atEnd[1] - atEnd[0], atEnd[2] - atEnd[1]);
    // The first centroid is among those compared, so this rise is never negative.
    if (!fromStart.empty())
        sweep.firstRise = *std::max_element(fromStart.begin(), fromStart.end()) - fromStart.front();
    return sweep;
}

const char* NameOf(Input input)
{
    // There is no default case, so compilers that check switches over enumerations can warn when a
    // new input has no name. Silence leaves the switch and takes the final return.
    switch (input)
    {
    case Input::DrumLoop:
        return "drum loop";
    case Input::Tone:
        return "tone";
    case Input::Chord:
        return "chord";
    case Input::PinkNoise:
        return "pink noise";
    case Input::BassLine:
        return "bass line";
    case Input::LowBass:
        return "low bass";
    case Input::Vowel:
        return "vowel";
    case Input::HiHats:
        return "hi-hats";
    case Input::Piano:
        return "piano";
    case Input::Click:
        return "click";
    case Input::Silence:
        break;
    }
    return "silence";
}

Bounds MeasureBounds(const Host::Core& core, std::uint8_t key, Conditions conditions)
{
    // Two bars from just after a bar line at every tempo, and four from the line at the fastest, where a cycle is short
    // and begins again most often: each new cycle throws a sweeping filter back to where it started.
    struct Holding
    {
        double rate;
        double tempo;
        int bars;
    };
    std::vector<Holding> holdings;
    // The list of tempos must not be empty, as the result is dereferenced at once. The value is a
    // copy from that list, so the exact comparison below does find it.
    const double fastest = *std::ranges::max_element(conditions.tempos);
    for (const double rate : conditions.rates)
        for (const double tempo : conditions.tempos)
        {
            holdings.push_back({.rate = rate, .tempo = tempo, .bars = 2});
            if (tempo == fastest)
                holdings.push_back({.rate = rate, .tempo = tempo, .bars = 4});
        }

    Bounds bounds;
    // Starting from the floor lets the first real peak take its place. `highest` follows the
    // loudest peak over all materials, so that its description can be stored with it.
    bounds.truePeak.fill(kSilence);
    double highest = kSilence;
    for (const Holding& holding : holdings)
    {
        const HeldNote note = holding.bars == 2 ? TwoBarNote(key, holding.rate, holding.tempo)
                                                : NoteOnTheLines(key, holding.bars, holding.tempo, holding.rate);
        for (std::size_t material = 0; material < kBoundMaterials.size(); ++material)
        {
            const Input kind = kBoundMaterials[material];
            const std::shared_ptr<const Material> made = MaterialFor(kind, note, holding.rate, holding.tempo);
            const Stereo& input = made->audio;
            const Stereo heard = Play(core, input, note, holding.rate, holding.tempo);
            const double peak = TruePeak(heard, holding.rate) - made->truePeak;
            bounds.truePeak[material] = std::max(bounds.truePeak[material], peak);
            // Describes the case at hand, such as "bass line, 44.1 kHz, 140 BPM, 2 bars, held".
            // Longer text would be cut to fit the array.
            const auto where = [&](const char* stretch) {
                std::array<char, 96> text{};
                std::snprintf(text.data(), text.size(), "%s, %.1f kHz, %.0f BPM, %d bars%s", NameOf(kind),
                              holding.rate / 1000, holding.tempo, holding.bars, stretch);
                return std::string(text.data());
            };
            if (peak > highest)
            {
                highest = peak;
                bounds.highest = where("");
            }
            // Only the two bass inputs are checked for a shifted average; the others end with
            // their peak.
            if (kind != Input::BassLine && kind != Input::LowBass)
                continue;
            const Span held{note.on, note.off}, after{note.off, heard[0].size()};
            // Magnitudes decide but the sign is kept, so -0.02 replaces 0.01 and is stored as
            // -0.02.
            for (const auto& [stretch, named] : {std::pair{held, ", held"}, std::pair{after, ", after"}})
                if (const double apart = Mean(heard, stretch) - Mean(input, stretch);
                    std::abs(apart) > std::abs(bounds.bassMean))
                {
                    bounds.bassMean = apart;
                    bounds.farthest = where(named);
                }
        }
    }
    return bounds;
}

Band MeasureBand(const Host::Core& core, std::uint8_t key, double sampleRate)
{
    const HeldNote note = TwoBarNote(key, sampleRate);
    const Stereo input = MakeInput(Input::PinkNoise, note, sampleRate);
    const Stereo heard = Play(core, input, note, sampleRate);
    // From the tenth of a second after the fade-in on: the band of what the gesture itself plays.
    const Span playing{FirstDifference(heard, input, note.on) + Frames(0.1, sampleRate), note.off};
    // Both outer bands are given relative to this middle one, so they describe the shape of the
    // spectrum whatever the gesture's level.
    const double passband = BandLevel(heard, playing, sampleRate, 300, 3400);
    return {.playing = Loudness(heard, playing, sampleRate) - Loudness(input, playing, sampleRate),
            .below200Hz = BandLevel(heard, playing, sampleRate, 0, 200) - passband,
            .above5kHz = BandLevel(heard, playing, sampleRate, 5000, sampleRate / 2) - passband};
}

double EchoAfterRelease(const Host::Core& core, std::uint8_t key, int bars, double sampleRate)
{
    constexpr double kOffTheGrid = 137;
    const HeldNote note = NoteOnTheLines(key, bars, kOffTheGrid, sampleRate);
    Stereo input = MakeInput(Input::PinkNoise, note, sampleRate, kOffTheGrid);
    // The input stops at the release, so whatever is heard afterwards is what the gesture leaves
    // ringing. This overwrites the audio, which is why the input is made afresh and not taken from
    // the shared, constant material.
    for (auto& channel : input)
        std::fill(channel.begin() + static_cast<std::ptrdiff_t>(note.off), channel.end(), 0.0f);
    const Stereo heard = Play(core, input, note, sampleRate, kOffTheGrid);
    const std::size_t second = Frames(1, sampleRate);
    // Compares the second after the release with the input's last second before it: -40 dB against
    // -20 dB gives -20. A four-beat bar at 137 BPM lasts about 1.75 s, so even one bar has that
    // second.
    return MeanSquareDb(heard, {note.off, note.off + second}) - MeanSquareDb(input, {note.off - second, note.off});
}

} // namespace BankMeter
