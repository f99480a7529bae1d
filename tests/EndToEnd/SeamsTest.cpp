// Seams inside a gesture, measured through the built core as a player hears them: at 44.1 kHz, where neither a bar nor
// a quarter lasts a whole number of samples, at 137 and 174 BPM, over a sung vowel and a low bass line.
//
// A click is a step from one sample to the next of more than twice the input's steepest. Set FRACTAVO_PRINT_STEPS to
// see what each case measures.

#include "Support/Host/Performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

using namespace Testing;

namespace
{

constexpr float kRate = 44100.0f;
constexpr uint32_t kBlock = 512;
constexpr double kMostSteepness = 2.0;
constexpr uint32_t kFade = 132; // the declick at this rate

double QuarterOf(double tempo)
{
    return kRate * 60.0 / tempo;
}

uint32_t AtQuarter(double tempo, double quarter)
{
    return static_cast<uint32_t>(std::lround(quarter * QuarterOf(tempo)));
}

Stereo Normalised(std::vector<float> mono, float peak)
{
    const float largest = std::ranges::max(mono, {}, [](float sample) { return std::abs(sample); });
    for (float& sample : mono)
        sample *= peak / largest;
    return {mono, mono};
}

/// A sung "ah" at 196 Hz with a vibrato, its harmonics shaped by two formants, peaking at -6 dBFS.
Stereo Vowel(double, uint32_t frames)
{
    std::vector<float> vowel(frames);
    double phase = 0.0;
    for (uint32_t i = 0; i < frames; ++i)
    {
        const double t = i / double{kRate};
        phase += 2.0 * std::numbers::pi * 196.0 * (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 5.5 * t)) / kRate;
        double sample = 0.0;
        for (int k = 1; k < 12; ++k)
        {
            const double hertz = 196.0 * k;
            const auto formant = [&](double centre, double width) {
                return 1.0 / (1.0 + std::pow((hertz - centre) / width, 2));
            };
            sample += (formant(600, 150) + 0.3 * formant(1000, 150)) / std::pow(k, 1.4) * std::sin(k * phase);
        }
        vowel[i] = static_cast<float>(sample);
    }
    return Normalised(std::move(vowel), 0.5f);
}

/// Eighth notes between 41 and 73 Hz, each note going on from the phase of the last, peaking at -3 dBFS.
Stereo Bass(double tempo, uint32_t frames)
{
    constexpr double kNotes[] = {41.2, 55.0, 49.0, 61.7, 73.4, 55.0, 46.2, 65.4};
    std::vector<float> bass(frames);
    double phase = 0.0;
    const double eighth = QuarterOf(tempo) / 2.0;
    for (uint32_t i = 0; i < frames; ++i)
    {
        phase += 2.0 * std::numbers::pi * kNotes[static_cast<size_t>(i / eighth) % std::size(kNotes)] / kRate;
        bass[i] = static_cast<float>(std::sin(phase) - 0.5 * std::sin(2.0 * phase));
    }
    return Normalised(std::move(bass), 0.708f);
}

/// Sine notes from 41 to 73 Hz, a half bar each, at -3 dBFS: lower and purer than the line above, so that a fade falls
/// faster than the tone itself moves.
Stereo LowLine(double tempo, uint32_t frames)
{
    constexpr double kNotes[] = {41.2, 55.0, 61.7, 73.4};
    std::vector<float> line(frames);
    double phase = 0.0;
    const double halfBar = 2.0 * QuarterOf(tempo);
    for (uint32_t i = 0; i < frames; ++i)
    {
        phase += 2.0 * std::numbers::pi * kNotes[static_cast<size_t>(i / halfBar) % std::size(kNotes)] / kRate;
        line[i] = static_cast<float>(std::sin(phase));
    }
    return Normalised(std::move(line), 0.708f);
}

Stereo Silence(double, uint32_t frames)
{
    return {std::vector<float>(frames), std::vector<float>(frames)};
}

struct Material
{
    const char* name;
    Stereo (*make)(double tempo, uint32_t frames);
};

constexpr Material kVowel{"the vowel", Vowel};
constexpr Material kBass{"the bass", Bass};
constexpr double kTempos[] = {137.0, 174.0};

Stereo Perform(const Stereo& input, std::vector<Host::MidiEvent> events, double tempo, float rate = kRate)
{
    Host::Instance instance(BuiltCore(), {.sampleRate = rate});
    instance.Start();
    std::ranges::stable_sort(events, {}, &Host::MidiEvent::offset);
    return Testing::Perform(instance, input, events, kBlock, tempo, 0, rate);
}

bool Printing()
{
    return std::getenv("FRACTAVO_PRINT_STEPS") != nullptr;
}

/// Two Butterworth sections of an RBJ high-pass: a fourth-order filter, enough to tell a burst from the vowel.
std::vector<float> AboveTenKilohertz(const std::vector<float>& samples)
{
    const double w = 2.0 * std::numbers::pi * 10000.0 / kRate;
    const double alpha = std::sin(w) / (2.0 * std::numbers::sqrt2 / 2.0);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + std::cos(w)) / 2.0 / a0, b1 = -(1.0 + std::cos(w)) / a0, a1 = -2.0 * std::cos(w) / a0,
                 a2 = (1.0 - alpha) / a0;
    std::vector<float> out(samples);
    for (int section = 0; section < 2; ++section)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& sample : out)
        {
            const double y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = static_cast<float>(y);
        }
    }
    return out;
}

double RmsDb(std::span<const float> samples)
{
    double sum = 0.0;
    for (const float sample : samples)
        sum += double{sample} * sample;
    return 10.0 * std::log10(sum / static_cast<double>(samples.size()) + 1e-20);
}

} // namespace

// A repeat whose slice runs across the end of the recording, or that begins level with the sample being written, plays
// on from one bar: these gestures jump through the bar, cut from one bar back at its lines, or follow the write.
TEST(Seams, HeldGesturesReplayTheirSlicesWithoutAClick)
{
    constexpr uint8_t kNotes[] = {51, 53, 54, 57, 59, 63};
    for (const double tempo : kTempos)
    {
        const uint32_t from = AtQuarter(tempo, 16.0), to = AtQuarter(tempo, 32.0);
        for (const Material& material : {kVowel, kBass})
        {
            const Stereo input = material.make(tempo, AtQuarter(tempo, 36.0));
            const float inputSteepest = SteepestStep(input, 0, static_cast<uint32_t>(input[0].size()));
            for (const uint8_t note : kNotes)
            {
                const Stereo output = Perform(input, HeldNote(note, from, to), tempo);
                const float steepest = SteepestStep(output, from + 4 * kFade, to - 4 * kFade);
                if (Printing())
                    std::printf("held %u over %s at %.0f BPM: %.2f\n", note, material.name, tempo,
                                steepest / inputSteepest);
                EXPECT_LE(steepest, kMostSteepness * inputSteepest)
                    << "note " << int{note} << " over " << material.name << " at " << tempo << " BPM";
            }
        }
    }
}

// Pressed again each quarter, Metal Comb takes its echo time back to the start of its sweep with its echoes still in
// the line, and glides there. The vowel has nothing above 10 kHz: a glide read through in one segment would put a burst
// there at every press, and its echoes after it.
TEST(Seams, MetalCombPressedAgainEachQuarterGlidesWithoutABurst)
{
    constexpr uint8_t kMetalComb = 69;
    constexpr double kTempo = 137.0;
    constexpr float kMostAboveTenKilohertz = 0.02f; // -34 dBFS
    const Stereo input = Vowel(kTempo, AtQuarter(kTempo, 26.0));

    std::vector<Host::MidiEvent> events;
    for (int quarter = 8; quarter < 24; ++quarter)
    {
        const std::vector<Host::MidiEvent> press =
            HeldNote(kMetalComb, AtQuarter(kTempo, quarter), AtQuarter(kTempo, quarter + 0.75));
        events.insert(events.end(), press.begin(), press.end());
    }
    const Stereo output = Perform(input, events, kTempo);

    for (const std::vector<float>& channel : output)
    {
        const std::vector<float> high = AboveTenKilohertz(channel);
        for (int quarter = 9; quarter < 24; ++quarter)
        {
            // From 2 ms on: how the press meets the release on its line is another matter.
            const uint32_t from = AtQuarter(kTempo, quarter) + 88, to = AtQuarter(kTempo, quarter + 1);
            const float loudest = std::abs(*std::ranges::max_element(high.begin() + from, high.begin() + to, {},
                                                                     [](float sample) { return std::abs(sample); }));
            if (Printing())
                std::printf("Metal Comb at quarter %d: %.4f above 10 kHz\n", quarter, loudest);
            EXPECT_LE(loudest, kMostAboveTenKilohertz) << "after the press at quarter " << quarter;
        }
    }
}

// Let go just before a line and struck again on it, a generator starts its sound anew while the last one still sounds,
// fading in or out. The last fades out as the new one fades in, so that over the fade the level stays between what it
// was and where the new sound's sweep begins. Textures come and go in level of their own, so a dip is a fall of more
// than 10 dB over 20 ms; a restart from silence falls by about 20.
TEST(Seams, AGeneratorStruckAgainWhileItSoundsCarriesOnFromItsLevel)
{
    constexpr double kTempo = 137.0;
    constexpr double kMostDipDb = 10.0;
    const uint32_t ms = static_cast<uint32_t>(kRate / 1000);
    const Stereo input = Silence(kTempo, AtQuarter(kTempo, 12.0));
    const uint32_t first = AtQuarter(kTempo, 4.0), line = AtQuarter(kTempo, 8.0);

    for (uint8_t note = 72; note <= 83; ++note)
    {
        std::vector<Host::MidiEvent> events = HeldNote(note, first, AtQuarter(kTempo, 7.95));
        const std::vector<Host::MidiEvent> again = HeldNote(note, line, AtQuarter(kTempo, 11.0));
        events.insert(events.end(), again.begin(), again.end());
        const Stereo output = Perform(input, events, kTempo);

        for (const std::vector<float>& channel : output)
        {
            const std::span<const float> sound(channel);
            const double before = RmsDb(sound.subspan(line - 25 * ms, 20 * ms));
            const double after = RmsDb(sound.subspan(line + 140 * ms, 20 * ms));
            double lowest = std::min(before, after);
            for (uint32_t at = line; at + 20 * ms <= line + 140 * ms; at += ms)
                lowest = std::min(lowest, RmsDb(sound.subspan(at, 20 * ms)));
            const double dip = std::min(before, after) - lowest;

            const float own = SteepestStep({channel, channel}, first, line - 5 * ms);
            const float steepest = SteepestStep({channel, channel}, line - 30 * ms, line + 30 * ms);
            if (Printing())
                std::printf("generator %u struck again: dip %.1f dB, steepest %.2f of its own\n", note, dip,
                            steepest / own);
            EXPECT_LE(dip, kMostDipDb) << "note " << int{note};
            EXPECT_LE(steepest, kMostSteepness * own) << "note " << int{note};
        }
    }
}

// Echo Splash rings when Crystal Stairs, which has a delay of its own, takes over: the echoes ring on into the new
// delay rather than being cleared with its lines. Cleared, the left channel fell by 22 dB in a few milliseconds.
TEST(Seams, EchoesOfAGeneratorRingOnIntoTheNext)
{
    constexpr double kTempo = 137.0;
    constexpr double kMostDropDb = 10.0;
    constexpr uint8_t kEchoSplash = 82, kCrystalStairs = 75;
    const uint32_t ms = static_cast<uint32_t>(kRate / 1000), window = 10 * ms;
    const uint32_t line = AtQuarter(kTempo, 6.0);
    std::vector<Host::MidiEvent> events = HeldNote(kEchoSplash, AtQuarter(kTempo, 4.0), line);
    const std::vector<Host::MidiEvent> next = HeldNote(kCrystalStairs, line, AtQuarter(kTempo, 8.0));
    events.insert(events.end(), next.begin(), next.end());
    const Stereo output = Perform(Silence(kTempo, AtQuarter(kTempo, 9.0)), events, kTempo);

    for (const std::vector<float>& channel : output)
    {
        const std::span<const float> sound(channel);
        const double before = RmsDb(sound.subspan(line - window, window));
        double lowest = before;
        for (uint32_t at = line; at + window <= line + 30 * ms; at += ms)
            lowest = std::min(lowest, RmsDb(sound.subspan(at, window)));
        EXPECT_LE(before - lowest, kMostDropDb);
    }
}

// Stumble begins its length anew on every bar line, from the bar's first sample, which is being written at that moment:
// it plays the input as it is now. Where a bar does not last a whole number of samples the two are rounded a few
// samples apart, and the repeat played the bar before at some lines and rates and the bar being played at others. Each
// bar of this input has a pitch of its own, so that the two cannot be mistaken.
TEST(Seams, AGestureThatBeginsOnABarLinePlaysTheBarAsItIsNowAtEveryRate)
{
    constexpr uint8_t kStumble = 53;
    constexpr double kMostError = 0.2; // of the input's level, in RMS
    const struct
    {
        float rate;
        double tempo;
    } cases[] = {{44100.0f, 137.0}, {48000.0f, 120.0}, {96000.0f, 174.0}};
    for (const auto& [rate, tempo] : cases)
    {
        const double quarter = rate * 60.0 / tempo;
        const auto at = [&](double quarters) { return static_cast<uint32_t>(std::lround(quarters * quarter)); };
        std::vector<float> tone(at(36.0));
        double phase = 0.0;
        for (uint32_t i = 0; i < tone.size(); ++i)
        {
            phase +=
                2.0 * std::numbers::pi * 220.0 * (1.0 + 0.25 * (static_cast<uint32_t>(i / (4.0 * quarter)) % 4)) / rate;
            tone[i] = 0.4f * static_cast<float>(std::sin(phase));
        }
        const Stereo input{tone, tone};
        const Stereo output = Perform(input, HeldNote(kStumble, at(16.0), at(32.0)), tempo, rate);

        for (const double line : {20.0, 24.0, 28.0})
        {
            // Past the fade-in, within the first repeat.
            const uint32_t from = at(line) + static_cast<uint32_t>(rate / 150),
                           to = from + static_cast<uint32_t>(rate / 50);
            double error = 0.0;
            for (uint32_t i = from; i < to; ++i)
                error += std::pow(output[0][i] - input[0][i], 2);
            error = std::sqrt(error / (to - from)) / (0.4 / std::numbers::sqrt2);
            if (Printing())
                std::printf("Stumble at %.0f Hz, %.0f BPM, quarter %.0f: %.2f from the input as it is\n", rate, tempo,
                            line, error);
            EXPECT_LE(error, kMostError) << rate << " Hz, " << tempo << " BPM, quarter " << line;
        }
    }
}

// A generator's noise pulses with the gate of the stutter gesture that plays with it: Ghost Notes opens its gate at
// once where each repeat begins, and lets go of the noise where it stops. The repeats fade in there, and the noise must
// too. Taken apart from the repeats, where it comes back from silence, its first milliseconds stay well below the few
// that follow, once the declick is over; cut in at once, they would be as loud. A millisecond of noise varies in level,
// so each is summed over every return.
TEST(Seams, ANoiseThatPulsesWithAGatedGestureComesBackInADeclick)
{
    constexpr uint8_t kGhostNotes = 71, kJetRiser = 73;
    constexpr double kTempo = 137.0;
    constexpr double kMostOnsetDb = -6.0; // against the milliseconds after the declick
    constexpr float kSilent = 1e-6f;
    constexpr uint32_t kSilentFor = 16;
    const uint32_t ms = static_cast<uint32_t>(kRate / 1000);
    const Stereo input = Bass(kTempo, AtQuarter(kTempo, 16.0));
    const uint32_t noiseFrom = AtQuarter(kTempo, 6.0), gestureStop = AtQuarter(kTempo, 8.5);
    const std::vector<Host::MidiEvent> gesture = HeldNote(kGhostNotes, AtQuarter(kTempo, 4.0), AtQuarter(kTempo, 8.3));
    const std::vector<Host::MidiEvent> noise = HeldNote(kJetRiser, noiseFrom, AtQuarter(kTempo, 12.0));
    std::vector<Host::MidiEvent> both = gesture;
    both.insert(both.end(), noise.begin(), noise.end());

    const Stereo gestureAlone = Perform(input, gesture, kTempo);
    const Stereo together = Perform(input, both, kTempo);

    int onsets = 0;
    std::vector<float> firsts, thens;
    for (size_t channel = 0; channel < input.size(); ++channel)
    {
        std::vector<float> pulsing(input[channel].size());
        std::ranges::transform(together[channel], gestureAlone[channel], pulsing.begin(), std::minus{});
        uint32_t silentFor = 0;
        for (uint32_t i = noiseFrom; i < gestureStop + 10 * ms; ++i)
        {
            if (std::abs(pulsing[i]) < kSilent)
            {
                ++silentFor;
                continue;
            }
            if (silentFor >= kSilentFor)
            {
                ++onsets;
                firsts.insert(firsts.end(), pulsing.begin() + i, pulsing.begin() + i + ms);
                thens.insert(thens.end(), pulsing.begin() + i + 4 * ms, pulsing.begin() + i + 5 * ms);
            }
            silentFor = 0;
        }
    }
    if (Printing())
        std::printf("Jet Riser under Ghost Notes: %d times back from silence, its first millisecond at %.1f dB\n",
                    onsets, RmsDb(firsts) - RmsDb(thens));
    EXPECT_GT(onsets, 4);
    EXPECT_LE(RmsDb(firsts) - RmsDb(thens), kMostOnsetDb);
}

// Bit Rot holds each sample of its lowered rate for a few samples. Held over a fade, the hold would turn the fade's
// slope into steps as long as the hold: over a low tone, which moves more slowly than a fade falls, steeper than any of
// its own sound. Where its repeats fade, at their lines, whether it is held or gives way to the next key in legato, its
// steps stay those of its sound between the lines.
TEST(Seams, BitRotStepsNoSteeperWhereItsRepeatsFadeThanBetween)
{
    constexpr uint8_t kBitRot = 67;
    constexpr double kTempo = 174.0;
    constexpr double kMostOverItsOwn = 1.25; // where it fades, against its steepest between the lines
    const Stereo input = LowLine(kTempo, AtQuarter(kTempo, 16.0));
    const auto near = static_cast<uint32_t>(0.030 * kRate);
    const auto at = [&](double quarter) { return AtQuarter(kTempo, quarter); };
    const auto atTheLine = [&](const Stereo& output, double line) {
        return SteepestStep(output, at(line) - near, at(line) + near);
    };
    const auto betweenLines = [&](const Stereo& output, double from) {
        return SteepestStep(output, at(from) + near, at(from + 0.5) - near);
    };

    const Stereo held = Perform(input, HeldNote(kBitRot, at(8.0), at(12.0)), kTempo);
    for (double line = 8.5; line < 12.0; line += 0.5)
    {
        const float own = std::max(betweenLines(held, line - 0.5), betweenLines(held, line));
        if (Printing())
            std::printf("Bit Rot held, at quarter %.1f: %.2f of its own\n", line, atTheLine(held, line) / own);
        EXPECT_LE(atTheLine(held, line), kMostOverItsOwn * own) << "held, at quarter " << line;
    }

    // Its own, at each eighth where it is pressed: pressed alone there.
    std::vector<float> own;
    for (double eighth = 8.0; eighth < 12.0; eighth += 1.0)
        own.push_back(betweenLines(Perform(input, HeldNote(kBitRot, at(eighth), at(eighth + 0.55)), kTempo), eighth));
    for (const uint8_t next : {66, 68})
    {
        std::vector<Host::MidiEvent> events;
        for (double eighth = 8.0; eighth < 12.0; eighth += 0.5)
        {
            const uint8_t note = std::fmod(eighth, 1.0) == 0.0 ? kBitRot : next;
            const std::vector<Host::MidiEvent> stroke = HeldNote(note, at(eighth), at(eighth + 0.55));
            events.insert(events.end(), stroke.begin(), stroke.end());
        }
        const Stereo legato = Perform(input, events, kTempo);
        for (size_t pressed = 0; pressed < own.size(); ++pressed)
        {
            const double line = 8.5 + static_cast<double>(pressed);
            if (Printing())
                std::printf("Bit Rot into %u, at quarter %.1f: %.2f of its own\n", next, line,
                            atTheLine(legato, line) / own[pressed]);
            EXPECT_LE(atTheLine(legato, line), kMostOverItsOwn * own[pressed])
                << "into " << int{next} << ", at quarter " << line;
        }
    }
}
