// Paths that need the whole engine around them: its top element plays one held note from a reset, a bar at a time,
// in host blocks of 512 frames, so that every iteration does the same work.

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/Fractavo/Engine/MIDIMessage.h"
#include "Signal.h"
#include "Support/Element/FakeElementHost.h"
#include "Support/Engine/GestureBuilder.h"

#include <benchmark/benchmark.h>

#include <array>

namespace Bench
{
namespace
{

using namespace DSP::Fractavo;
using Testing::GestureBuilder;

constexpr std::uint32_t kBlock = 512;
constexpr double kTempo = 120.0;
constexpr std::uint32_t kBarFrames = static_cast<std::uint32_t>(kSampleRate * 4 * 60 / kTempo);
constexpr std::uint8_t kNote = 60;

class HeldNote
{
public:
    explicit HeldNote(const GestureRecord& gesture)
    {
        m_top.GetEngine().SetPreviewGesture(GestureBuilder::Empty().Record());
        m_top.PostCommand(std::make_unique<SetGestureCommand>(m_top, kNote, gesture));
        m_host.audioRunning = true;
    }

    /// Whether the last block of the last bar was the gesture's and not the input.
    bool Played() const { return m_left != m_input; }

    /// Returns the frames played.
    std::uint32_t PlayBar()
    {
        m_top.Reset();
        const std::uint32_t noteOn = std::uint32_t{MIDIMessage::NoteOn} << 24 | std::uint32_t{kNote} << 16 |
                                     std::uint32_t{MIDIMessage::kMaxData} << 8;
        const std::uint32_t atStart = 0;
        m_top.HandleMidi(1, &noteOn, &atStart);
        for (std::uint32_t at = 0; at < kBarFrames; at += kBlock)
        {
            std::array<float*, 2> channels{m_left.data(), m_right.data()};
            m_left = m_input;
            m_right = m_input;
            m_top.SetHostTransport(true, at, kTempo);
            m_top.Process(kBlock, channels.data());
            benchmark::DoNotOptimize(m_left.data());
        }
        return kBarFrames / kBlock * kBlock;
    }

private:
    Testing::FakeElementHost m_host;
    Fractavo m_top{nullptr, m_host, DSP::kStereoLayout, kSampleRate};
    std::vector<float> m_input = Noise(kBlock);
    std::vector<float> m_left = m_input;
    std::vector<float> m_right = m_input;
};

void PlayBars(benchmark::State& state, const GestureRecord& gesture)
{
    HeldNote note(gesture);
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += note.PlayBar();
    state.SetItemsProcessed(frames);
    if (!note.Played())
        state.SkipWithError("the note left the input as it was");
}

/// A generator with its other elements off: the voice reads, fades and gates a noise sound.
void NoiseVoice(benchmark::State& state)
{
    PlayBars(state, GestureBuilder::Generator().On(GeneratorElement::Noise));
}
BENCHMARK(NoiseVoice)->Unit(benchmark::kMillisecond);

/// Repeats with the dry signal and the delay on: the output adds the direct path, the echoes and the crossfade.
void OutputMix(benchmark::State& state)
{
    PlayBars(state, GestureBuilder::Stutter().On(StutterElement::Dry).On(StutterElement::Delay));
}
BENCHMARK(OutputMix)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Bench
