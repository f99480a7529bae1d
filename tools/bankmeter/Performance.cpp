#include "bankmeter/Performance.h"

#include "client/Instance.h"
#include "client/Transport.h"
#include "demo/DrumLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BankMeter
{
namespace
{

constexpr std::uint32_t kBlockSize = 512;
constexpr std::uint8_t kNoteOn = 0x90, kNoteOff = 0x80, kVelocity = 100;

double FramesPerBar(double sampleRate)
{
    return 4 * 60 / kTempo * sampleRate;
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

std::size_t TailFrames(double sampleRate)
{
    return static_cast<std::size_t>(std::lround(1.5 * FramesPerBar(sampleRate)));
}

Stereo MakeInput(Input input, const HeldNote& note, double sampleRate)
{
    const std::size_t frames = note.off + TailFrames(sampleRate);
    Stereo audio;
    switch (input)
    {
    case Input::DrumLoop:
        audio = Demo::MakeDrumLoop(sampleRate, kTempo,
                                   static_cast<int>(std::ceil(static_cast<double>(frames) / FramesPerBar(sampleRate))));
        break;
    case Input::Tone:
        audio = Sines(frames, sampleRate, {440.0}, std::pow(10.0, -12.0 / 20));
        break;
    case Input::Chord:
        audio = Sines(frames, sampleRate, {220.0, 261.63, 329.63}, std::pow(10.0, -20.0 / 20));
        break;
    case Input::Silence:
        audio = {std::vector<float>(frames), std::vector<float>(frames)};
        break;
    }
    for (auto& channel : audio)
        channel.resize(frames);
    return audio;
}

Stereo Play(const Host::Core& core, const Stereo& input, const HeldNote& note, double sampleRate)
{
    Host::Instance instance(core, {.sampleRate = static_cast<float>(sampleRate)});
    Host::Transport transport(sampleRate);
    transport.SetRolling(true);
    transport.SetTempo(kTempo);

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
