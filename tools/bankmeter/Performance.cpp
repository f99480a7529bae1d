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
    for (auto& channel : audio)
    {
        std::array<double, kSections> state{};
        for (float& sample : channel)
        {
            const double x = white(generator);
            double sum = 0;
            for (int k = 0; k < kSections; ++k)
            {
                const double corner = 20.0 * std::pow(3.5, k);
                const double pole = std::exp(-2 * std::numbers::pi * corner / sampleRate);
                state[k] = pole * state[k] + (1 - pole) * x * std::sqrt(corner);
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

HeldNote TwoBarNote(std::uint8_t key, double sampleRate)
{
    // A little after the second bar line: on no grid line of the sixty-fourths or their triplets.
    const auto on = static_cast<std::size_t>(std::lround(FramesPerBar(sampleRate) * (1 + 0.0129)));
    return {.key = key, .on = on, .off = on + static_cast<std::size_t>(std::lround(2 * FramesPerBar(sampleRate)))};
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
