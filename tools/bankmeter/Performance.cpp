#include "bankmeter/Performance.h"

#include "client/Instance.h"
#include "client/Transport.h"
#include "demo/DrumLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace BankMeter
{
namespace
{

constexpr std::uint32_t kBlockSize = 512;
constexpr std::uint8_t kNoteOn = 0x90, kNoteOff = 0x80, kVelocity = 100;

double FramesPerBar(double sampleRate, double tempo = kTempo)
{
    return 4 * 60 / tempo * sampleRate;
}

void ScalePeakTo(Stereo& audio, double dBFS)
{
    float peak = 0;
    for (const auto& channel : audio)
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    const double gain = peak > 0 ? std::pow(10.0, dBFS / 20) / peak : 0.0;
    for (auto& channel : audio)
        for (float& sample : channel)
            sample = static_cast<float>(sample * gain);
}

/// Each channel its own noise, falling by 3 dB an octave from 20 Hz up; the same at every run.
Stereo PinkNoise(std::size_t frames, double sampleRate)
{
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    std::mt19937 generator(30);
    std::normal_distribution<double> white;
    // Seven first-order sections a little under two octaves apart, each weighted to add its 3 dB an octave.
    constexpr int kSections = 7;
    std::array<double, kSections> poles{}, weights{};
    for (int k = 0; k < kSections; ++k)
    {
        const double corner = 20.0 * std::pow(3.5, k);
        poles[k] = std::exp(-2 * std::numbers::pi * corner / sampleRate);
        weights[k] = std::sqrt(corner);
    }
    for (auto& channel : audio)
    {
        std::array<double, kSections> state{};
        for (float& sample : channel)
        {
            const double x = white(generator);
            double sum = 0;
            for (int k = 0; k < kSections; ++k)
            {
                state[k] = poles[k] * state[k] + (1 - poles[k]) * x * weights[k];
                sum += state[k];
            }
            sample = static_cast<float>(sum);
        }
    }
    ScalePeakTo(audio, -1.0);
    return audio;
}

/// A sine and its octave at a third of its level, a note each beat, with no step where the note changes.
Stereo BassLine(std::size_t frames, double sampleRate, double tempo)
{
    constexpr std::array kNotes = {41.2, 55.0, 49.0, 73.4, 65.4, 41.2, 61.7, 55.0};
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    const double beat = 60 / tempo * sampleRate;
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const auto note = static_cast<std::size_t>(static_cast<double>(i) / beat) % kNotes.size();
        phase += 2 * std::numbers::pi * kNotes[note] / sampleRate;
        audio[0][i] = audio[1][i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    ScalePeakTo(audio, -3.0);
    return audio;
}

/// A low bass whose cycle is lopsided, as a plucked or synthesised bass often is: its harmonics in cosine phase stack
/// into a tall narrow crest over a long shallow trough. A slice of a few milliseconds of it sits well off centre.
Stereo LowBass(std::size_t frames, double sampleRate, double tempo)
{
    constexpr std::array kNotes = {55.0, 41.2, 49.0, 43.65};
    constexpr std::array kHarmonics = {1.0, 0.7, 0.45, 0.25};
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    const double bar = FramesPerBar(sampleRate, tempo);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const auto note = static_cast<std::size_t>(static_cast<double>(i) / bar) % kNotes.size();
        phase += 2 * std::numbers::pi * kNotes[note] / sampleRate;
        double sum = 0;
        for (std::size_t k = 0; k < kHarmonics.size(); ++k)
            sum += kHarmonics[k] * std::cos(static_cast<double>(k + 1) * phase);
        audio[0][i] = audio[1][i] = static_cast<float>(sum);
    }
    ScalePeakTo(audio, -3.0);
    return audio;
}

/// An open "ah" sung on 196 Hz with a vibrato of 5.5 Hz: eleven harmonics under formants at 600 Hz and 1 kHz.
Stereo Vowel(std::size_t frames, double sampleRate)
{
    constexpr double kPitch = 196.0, kVibratoHz = 5.5, kVibratoDepth = 0.012;
    const auto formant = [](double hertz, double centre, double width) {
        return 1.0 / (1.0 + std::pow((hertz - centre) / width, 2));
    };
    constexpr int kHarmonics = 11;
    std::array<double, kHarmonics + 1> weights{};
    for (int k = 1; k <= kHarmonics; ++k)
    {
        const double hertz = kPitch * k;
        weights[k] = (formant(hertz, 600, 150) + 0.3 * formant(hertz, 1000, 150)) / std::pow(k, 1.4);
    }
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double seconds = static_cast<double>(i) / sampleRate;
        phase += 2 * std::numbers::pi * kPitch *
                 (1 + kVibratoDepth * std::sin(2 * std::numbers::pi * kVibratoHz * seconds)) / sampleRate;
        double sum = 0;
        for (int k = 1; k <= kHarmonics; ++k)
            sum += weights[k] * std::sin(k * phase);
        audio[0][i] = audio[1][i] = static_cast<float>(sum);
    }
    ScalePeakTo(audio, -6.0);
    return audio;
}

/// Adds `seconds` of one hit from frame `start` on, to each channel at its own gain.
template <typename Hit>
void AddHit(Stereo& audio, std::size_t start, double seconds, double sampleRate, std::array<double, 2> gains, Hit hit)
{
    const std::size_t end = std::min(audio[0].size(), start + static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = start; i < end; ++i)
    {
        const double value = hit(static_cast<double>(i - start) / sampleRate);
        for (std::size_t channel = 0; channel < audio.size(); ++channel)
            audio[channel][i] += static_cast<float>(gains[channel] * value);
    }
}

/// Closed hats on seven eighths of the bar and an open one on the last: noise with the lows taken out, each hit its
/// own noise in each channel.
Stereo HiHats(std::size_t frames, double sampleRate, double tempo)
{
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    std::mt19937 generator(31);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const double eighth = 30 / tempo * sampleRate;
    for (std::size_t step = 0; static_cast<double>(step) * eighth < static_cast<double>(frames); ++step)
    {
        const bool open = step % 8 == 7;
        const double decay = open ? 0.15 : 0.02; // seconds
        // Differenced white noise rises by 6 dB an octave, so that the hats' weight lies in their top octaves.
        double last = 0;
        AddHit(audio, static_cast<std::size_t>(std::lround(static_cast<double>(step) * eighth)), 6 * decay, sampleRate,
               {1.0, 0.8}, [&](double seconds) {
                   const double x = white(generator), y = x - last;
                   last = x;
                   return y * std::exp(-seconds / decay);
               });
    }
    ScalePeakTo(audio, -6.0);
    return audio;
}

/// A minor chord struck on every bar line: each note eight partials a little sharper than harmonic, as a string's are,
/// the higher ones dying sooner, with a few milliseconds of attack.
Stereo Piano(std::size_t frames, double sampleRate, double tempo)
{
    constexpr std::array kChord = {110.0, 220.0, 261.63, 329.63, 440.0};
    constexpr double kInharmonicity = 0.0004, kAttack = 0.004, kLongestDecay = 1.5;
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    const double bar = FramesPerBar(sampleRate, tempo);
    const double ring = std::min(4 * 60 / tempo, 4.0);
    for (std::size_t strike = 0; static_cast<double>(strike) * bar < static_cast<double>(frames); ++strike)
        for (const double root : kChord)
            AddHit(audio, static_cast<std::size_t>(std::lround(static_cast<double>(strike) * bar)), ring, sampleRate,
                   {1.0, 0.9}, [&](double seconds) {
                       double sum = 0;
                       for (int k = 1; k <= 8; ++k)
                       {
                           const double hertz = root * k * std::sqrt(1 + kInharmonicity * k * k);
                           if (hertz >= sampleRate / 2)
                               break;
                           sum += std::sin(2 * std::numbers::pi * hertz * seconds) / k *
                                  std::exp(-seconds * k / kLongestDecay);
                       }
                       return sum * std::min(1.0, seconds / kAttack);
                   });
    ScalePeakTo(audio, -6.0);
    return audio;
}

/// A click on every bar line, as a metronome gives: a burst of 3 kHz that dies within a few milliseconds.
Stereo Clicks(std::size_t frames, double sampleRate, double tempo)
{
    constexpr double kPitch = 3000.0, kDecay = 0.001;
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    const double bar = FramesPerBar(sampleRate, tempo);
    for (std::size_t line = 0; static_cast<double>(line) * bar < static_cast<double>(frames); ++line)
        AddHit(audio, static_cast<std::size_t>(std::lround(static_cast<double>(line) * bar)), 10 * kDecay, sampleRate,
               {1.0, 1.0}, [&](double seconds) {
                   return std::sin(2 * std::numbers::pi * kPitch * seconds) * std::exp(-seconds / kDecay);
               });
    ScalePeakTo(audio, -6.0);
    return audio;
}

Stereo Sines(std::size_t frames, double sampleRate, std::initializer_list<double> hz, double gain)
{
    Stereo audio{std::vector<float>(frames), std::vector<float>(frames)};
    for (std::size_t i = 0; i < frames; ++i)
    {
        double sum = 0;
        for (const double pitch : hz)
            sum += std::sin(2 * std::numbers::pi * pitch * static_cast<double>(i) / sampleRate);
        audio[0][i] = audio[1][i] = static_cast<float>(gain * sum);
    }
    return audio;
}

} // namespace

HeldNote TwoBarNote(std::uint8_t key, double sampleRate, double tempo)
{
    // A little after the second bar line: on no grid line of the sixty-fourths or their triplets.
    const double bar = FramesPerBar(sampleRate, tempo);
    const auto on = static_cast<std::size_t>(std::lround(bar * (1 + 0.0129)));
    return {.key = key, .on = on, .off = on + static_cast<std::size_t>(std::lround(2 * bar))};
}

HeldNote NoteOnTheLines(std::uint8_t key, int bars, double tempo, double sampleRate)
{
    const double bar = FramesPerBar(sampleRate, tempo);
    return {.key = key,
            .on = static_cast<std::size_t>(std::lround(bar)),
            .off = static_cast<std::size_t>(std::lround((1 + bars) * bar))};
}

std::size_t TailFrames(double sampleRate, double tempo)
{
    return static_cast<std::size_t>(std::lround(1.5 * FramesPerBar(sampleRate, tempo)));
}

Stereo MakeInput(Input input, const HeldNote& note, double sampleRate, double tempo)
{
    const std::size_t frames = note.off + TailFrames(sampleRate, tempo);
    Stereo audio;
    switch (input)
    {
    case Input::DrumLoop:
        audio = Demo::MakeDrumLoop(
            sampleRate, tempo,
            static_cast<int>(std::ceil(static_cast<double>(frames) / FramesPerBar(sampleRate, tempo))));
        break;
    case Input::Tone:
        audio = Sines(frames, sampleRate, {440.0}, std::pow(10.0, -12.0 / 20));
        break;
    case Input::Chord:
        audio = Sines(frames, sampleRate, {220.0, 261.63, 329.63}, std::pow(10.0, -20.0 / 20));
        break;
    case Input::PinkNoise:
        audio = PinkNoise(frames, sampleRate);
        break;
    case Input::BassLine:
        audio = BassLine(frames, sampleRate, tempo);
        break;
    case Input::LowBass:
        audio = LowBass(frames, sampleRate, tempo);
        break;
    case Input::Vowel:
        audio = Vowel(frames, sampleRate);
        break;
    case Input::HiHats:
        audio = HiHats(frames, sampleRate, tempo);
        break;
    case Input::Piano:
        audio = Piano(frames, sampleRate, tempo);
        break;
    case Input::Click:
        audio = Clicks(frames, sampleRate, tempo);
        break;
    case Input::Silence:
        audio = {std::vector<float>(frames), std::vector<float>(frames)};
        break;
    }
    for (auto& channel : audio)
        channel.resize(frames);
    return audio;
}

Stereo Play(const Host::Core& core, const Stereo& input, const HeldNote& note, double sampleRate, double tempo)
{
    Host::Instance instance(core, {.sampleRate = static_cast<float>(sampleRate)});
    Host::Transport transport(sampleRate);
    transport.SetRolling(true);
    transport.SetTempo(tempo);

    Stereo audio = input;
    const std::size_t length = audio[0].size();
    const Host::MidiEvent events[] = {
        {.offset = static_cast<std::uint32_t>(note.on), .status = kNoteOn, .data1 = note.key, .data2 = kVelocity},
        {.offset = static_cast<std::uint32_t>(note.off), .status = kNoteOff, .data1 = note.key, .data2 = kVelocity}};
    instance.Start();
    for (std::size_t start = 0; start < length; start += kBlockSize)
    {
        const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(kBlockSize, length - start));
        for (Host::MidiEvent event : events)
            if (event.offset >= start && event.offset < start + frames)
            {
                event.offset -= static_cast<std::uint32_t>(start);
                instance.SendMidi(event);
            }
        std::array channels{audio[0].data() + start, audio[1].data() + start};
        instance.Process(channels, frames, transport.TimeInfo());
        transport.Advance(frames);
    }
    instance.Stop();
    return audio;
}

} // namespace BankMeter
