#include "cli/Render.h"

#include "cli/AudioFile.h"
#include "cli/MidiFile.h"
#include "client/Transport.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Host
{
namespace
{

/// A percentage on the terminal, wiped when the work ends. Pipes and logs get nothing.
class Progress
{
public:
    explicit Progress(int64_t total) : m_total(std::max<int64_t>(total, 1)) {}

    ~Progress()
    {
        if (m_shown >= 0)
            std::fputs("\r\033[K", stderr);
    }

    void Advance(int64_t amount)
    {
        m_done += amount;
        const auto percent = static_cast<int>(100 * m_done / m_total);
        if (m_onTerminal && percent != m_shown)
        {
            std::fprintf(stderr, "\rRendering %3d%%", percent);
            m_shown = percent;
        }
    }

private:
    bool m_onTerminal = isatty(STDERR_FILENO);
    int64_t m_total;
    int64_t m_done = 0;
    int m_shown = -1;
};

/// Walks through a MIDI file block by block and keeps the transport that goes with it.
class Sequencer
{
public:
    Sequencer(const MidiFile& file, double sampleRate)
        : m_messages(file.messages), m_tempoChanges(file.tempoChanges), m_transport(sampleRate)
    {
        m_transport.SetRolling(true);
    }

    /// Takes up the tempo of the next block, and answers how long that block may be: it ends where the tempo changes.
    uint32_t BeginBlock()
    {
        for (; !m_tempoChanges.empty(); m_tempoChanges = m_tempoChanges.subspan(1))
        {
            const MidiFile::TempoChange& change = m_tempoChanges.front();
            if (const uint32_t frames = FramesUntil(change.time); frames > 0)
                return frames;
            // The change falls up to half a frame from this one. Counted from the change itself, the frames that follow
            // keep every later tick where the tempo map puts it, however many changes come before it.
            const double ahead = m_transport.FramesUntilQuarter(change.time);
            m_transport.SetTempo(change.tempo);
            m_transport.LocateToFrame(change.time * m_transport.FramesPerQuarter() - ahead);
        }
        return Block::kMaxFrames;
    }

    void Play(Block& block, Instance& instance)
    {
        for (; !m_messages.empty(); m_messages = m_messages.subspan(1))
        {
            const MidiFile::Message& message = m_messages.front();
            const uint32_t offset = FramesUntil(message.time);
            if (offset >= block.frames)
                break;
            instance.SendMidi(
                {.offset = offset, .status = message.status, .data1 = message.data1, .data2 = message.data2});
        }

        auto channels = block.Channels();
        instance.Process(channels, block.frames, m_transport.TimeInfo());
        m_transport.Advance(block.frames);
    }

private:
    /// To the nearest frame, and no further than one block ahead. A time half way between two frames goes to the
    /// earlier.
    uint32_t FramesUntil(double time) const
    {
        const double frames = std::ceil(m_transport.FramesUntilQuarter(time) - 0.5);
        return static_cast<uint32_t>(std::clamp<double>(frames, 0.0, Block::kMaxFrames));
    }

    std::span<const MidiFile::Message> m_messages;
    std::span<const MidiFile::TempoChange> m_tempoChanges;
    Transport m_transport;
};

MidiFile ReadMidiFile(const std::string& path)
{
    try
    {
        return MidiFile::Parse(ReadWholeFile(path));
    }
    catch (const MidiFile::Error& error)
    {
        throw FileError(path, error.what());
    }
}

} // namespace

void Render(const Core& core, const RenderOptions& options)
{
    AudioReader input(options.input);
    MidiFile midi = ReadMidiFile(options.midi);
    if (options.tempo)
        midi.tempoChanges = {{.time = 0.0, .tempo = *options.tempo}};

    Instance instance(core, input.Format().ToSettings());
    if (!options.state.empty())
        LoadStateFile(instance, options.state);

    AudioWriter output(options.output, input.Format());
    Sequencer sequencer(midi, input.Format().sampleRate);
    Progress progress(input.Frames());

    instance.Start();
    for (Block block; input.Read(block, sequencer.BeginBlock());)
    {
        sequencer.Play(block, instance);
        output.Write(block);
        progress.Advance(block.frames);
    }
    instance.Stop();
    output.Commit();
}

void LoadStateFile(Instance& instance, const std::string& path)
{
    if (!instance.LoadState(ReadWholeFile(path)))
        throw FileError(path, "not a Fractavo state, or damaged");
}

} // namespace Host
