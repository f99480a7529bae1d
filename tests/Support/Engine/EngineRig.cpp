/*
 * Drives a top element through time and records what it puts out. RunTo cuts the time into blocks;
 * RunBlock writes the input into the output buffers, passes on the MIDI that falls due and the
 * transport, and lets the element process the buffers in place. MIDI waits in a list by absolute
 * frame, so a message must be queued before its block runs.
 */
#include "Support/Engine/EngineRig.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/GestureEngine.h"
#include "DSP/Fractavo/Engine/Playback/XA_FV_MacroProcessor.h"
#include "Support/Common/HeapCallCounter.h"
#include "Support/Engine/GestureBuilder.h"

#include <algorithm>

namespace Testing
{

using namespace DSP::Fractavo;

EngineRig::EngineRig(const RigSettings& settings)
    : m_pOwnTop(std::make_unique<Fractavo>(nullptr, m_host, settings.channelLayout, settings.sampleRate)),
      m_top(*m_pOwnTop),
      m_blockSize(settings.blockSize),
      m_output(m_top.GetNumChannels())
{
    m_top.GetEngine().SetPreviewGesture(GestureBuilder::Empty().Record());
    m_top.GetEngine().GetMacroProcessor().GetGestureProcessor().SetDcBlocking(settings.blockDc);
    // Raised last, so that the set-up is over before posted commands begin to wait for a block.
    m_host.audioRunning = true;
}

EngineRig::EngineRig(Fractavo& top, std::uint32_t blockSize)
    : m_top(top), m_blockSize(blockSize), m_output(top.GetNumChannels())
{
    m_top.GetEngine().GetMacroProcessor().GetGestureProcessor().SetDcBlocking(false);
}

void EngineRig::SetGesture(std::uint32_t slot, const GestureRecord& gesture)
{
    Post<SetGestureCommand>(slot, gesture);
}

void EngineRig::Midi(std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    // Status and data fill the upper three bytes: 0x90, 60 and 127 become 0x903C7F00.
    m_midi.push_back({time, std::uint32_t{status} << 24 | std::uint32_t{data1} << 16 | std::uint32_t{data2} << 8});
}

void EngineRig::NoteOn(std::uint32_t time, std::uint8_t note)
{
    Midi(time, MIDIMessage::NoteOn, note, MIDIMessage::kMaxData);
}

void EngineRig::NoteOff(std::uint32_t time, std::uint8_t note)
{
    Midi(time, MIDIMessage::NoteOff, note, 0);
}

void EngineRig::RunTo(std::uint32_t time)
{
    while (m_now < time)
    {
        // The last block is cut short to end exactly at `time`: from 0 to 1200 with blocks of 512
        // runs 512, 512 and 176 frames.
        RunBlock(std::min(m_blockSize, time - m_now));
        m_top.Idle();
    }
}

void EngineRig::RunBlock(std::uint32_t frames)
{
    // In place: under the sanitizers, a push_back for each sample cost more than half as much as the processing.
    std::vector<float*> channels;
    for (std::vector<float>& channel : m_output)
    {
        // Growing may move the samples, so the pointer is taken only afterwards.
        channel.resize(m_now + frames);
        channels.push_back(channel.data() + m_now);
    }
    for (std::uint32_t i = 0; i < frames; ++i)
        channels[0][i] = input(m_now + i);
    for (std::size_t index = 1; index < channels.size(); ++index)
    {
        // Only channel 1 can have an input of its own; all others repeat channel 0.
        if (index == 1 && rightInput)
        {
            for (std::uint32_t i = 0; i < frames; ++i)
                channels[1][i] = rightInput(m_now + i);
        }
        else
            std::copy_n(channels[0], frames, channels[index]);
    }

    std::vector<std::uint32_t> words, offsets;
    for (const auto& [time, word] : m_midi)
    {
        // Messages stay in the list, and this window sends each in one block only. They go out in
        // the order queued, not sorted by time. A message for frame 600 in the block from 512 gets
        // offset 88.
        if (time >= m_now && time < m_now + frames)
        {
            words.push_back(word);
            offsets.push_back(time - m_now);
        }
    }

    // Starts after the rig's own vectors are filled, so their allocations stay out of the count.
    const HeapCallCounter heap;
    m_top.HandleMidi(static_cast<std::uint32_t>(words.size()), words.data(), offsets.data());
    m_top.SetHostTransport(playing, songPosition, tempo);
    m_top.Process(frames, channels.data());
    m_heapCalls += heap.Count();

    m_now += frames;
    // A stopped transport holds its position while the rig's own time runs on.
    if (playing)
        songPosition += frames;
}

} // namespace Testing
