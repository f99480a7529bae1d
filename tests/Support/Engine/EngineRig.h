#pragma once

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Support/Element/FakeElementHost.h"
#include "Support/Engine/RecordedOutput.h"

#include <functional>

namespace Testing
{

struct RigSettings
{
    float sampleRate = 48000.0f;
    std::uint32_t blockSize = 512;
    std::uint32_t channelLayout = DSP::kStereoLayout;
    /// The repeats' offset is taken out as in the product only where a test asks: the filter would keep each output
    /// sample from naming its input sample.
    bool blockDc = false;
};

/// Plays MIDI, a transport and an input signal through a top element, and keeps all of its output.
///
/// Times are frames since the rig was made. The input is the ramp x[n] = n / 2^18 unless a test says otherwise,
/// so every output sample names the input sample that it came from.
class EngineRig
{
public:
    static constexpr float kRampLength = Testing::kRampLength;

    /// With a top element of its own, whose commands wait for the next block.
    explicit EngineRig(const RigSettings& settings = {});

    /// Drives somebody else's.
    explicit EngineRig(DSP::Fractavo::Fractavo& top, std::uint32_t blockSize = 512);

    DSP::Fractavo::Fractavo& Top() { return m_top; }

    template <class Command, class... Arguments>
    void Post(Arguments&&... arguments)
    {
        m_top.PostCommand(std::make_unique<Command>(m_top, std::forward<Arguments>(arguments)...));
    }

    void SetGesture(std::uint32_t slot, const DSP::Fractavo::GestureRecord& gesture);

    void Midi(std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    void NoteOn(std::uint32_t time, std::uint8_t note);
    void NoteOff(std::uint32_t time, std::uint8_t note);

    /// Processes block by block, and serves the UI side after each.
    void RunTo(std::uint32_t time);

    const std::vector<float>& Output(std::uint32_t channel = 0) const { return m_output[channel]; }

    /// The output in units of the ramp: the input frame that is heard at `time`.
    float Heard(std::uint32_t time, std::uint32_t channel = 0) const
    {
        return m_output[channel].at(time) * kRampLength;
    }

    /// As Testing::RepeatStarts, in the channel's output.
    std::vector<std::uint32_t> RepeatStarts(std::uint32_t from, std::uint32_t to, std::uint32_t channel = 0) const
    {
        return Testing::RepeatStarts(m_output[channel], from, to);
    }

    /// Made by the transport, MIDI and processing calls, with the commands that these ran.
    std::size_t AudioHeapCalls() const { return m_heapCalls; }

    std::function<float(std::uint32_t time)> input = Ramp;
    /// What the right channel hears; without it, `input` as well.
    std::function<float(std::uint32_t time)> rightInput;
    bool playing = true;
    double tempo = 120.0;
    double songPosition = 0.0;

private:
    struct TimedWord
    {
        std::uint32_t time;
        std::uint32_t word;
    };

    void RunBlock(std::uint32_t frames);

    FakeElementHost m_host;
    std::unique_ptr<DSP::Fractavo::Fractavo> m_pOwnTop;
    DSP::Fractavo::Fractavo& m_top;
    std::uint32_t m_blockSize;
    std::uint32_t m_now = 0;
    std::vector<TimedWord> m_midi;
    std::vector<std::vector<float>> m_output;
    std::size_t m_heapCalls = 0;
};

} // namespace Testing
