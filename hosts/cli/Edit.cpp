#include "cli/Edit.h"

#include "cli/AudioFile.h"
#include "cli/ParentWindow.h"
#include "cli/Render.h"
#include "client/Transport.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace Host
{
namespace
{

constexpr std::chrono::milliseconds kPumpInterval{15};

std::atomic<bool> g_interrupted = false;

/// Stands in for a sound device: a thread that processes one block in the time that the block lasts.
class LoopPlayer
{
public:
    explicit LoopPlayer(const EditOptions& options)
    {
        if (!options.input.empty())
            m_input.emplace(options.input);
        if (!options.output.empty())
            m_output.emplace(options.output, Format());
    }

    AudioFormat Format() const { return m_input ? m_input->Format() : AudioFormat{}; }

    /// The thread ends with the object that is returned.
    std::jthread Start(Instance& instance)
    {
        return std::jthread([this, &instance](const std::stop_token& stop) {
            try
            {
                Play(instance, stop);
            }
            catch (...)
            {
                m_failure = std::current_exception();
            }
        });
    }

    /// After the thread has ended: completes the output file, or throws what stopped the playing.
    void Finish()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (m_output)
            m_output->Commit();
    }

private:
    void Play(Instance& instance, const std::stop_token& stop)
    {
        const double sampleRate = Format().sampleRate;
        Transport transport(sampleRate);
        transport.SetRolling(true);

        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> played{};
        while (!stop.stop_requested())
        {
            Block block = NextBlock();
            auto channels = block.Channels();
            instance.Process(channels, block.frames, transport.TimeInfo());
            transport.Advance(block.frames);
            if (m_output)
                m_output->Write(block);

            played += std::chrono::duration<double>(block.frames / sampleRate);
            std::this_thread::sleep_until(start + played);
        }
    }

    Block NextBlock()
    {
        Block block;
        if (m_input && !m_input->Read(block))
        {
            m_input->Rewind();
            m_input->Read(block);
        }
        if (block.frames == 0)
            block.frames = Block::kMaxFrames;
        return block;
    }

    std::optional<AudioReader> m_input;
    std::optional<AudioWriter> m_output;
    std::exception_ptr m_failure;
};

/// Answers false when the X server hung up before the window was closed.
bool ShowEditor(const Core& core, Instance& instance)
{
    const FractavoDescription description = core.Describe();
    ParentWindow window(description.displayName, description.editorWidth, description.editorHeight);
    if (!instance.OpenEditor(window.Id()))
        throw std::runtime_error("the editor could not be opened");

    // Ctrl-C closes the editor like the close box, so that the edits are saved.
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { g_interrupted = true; });

    while (window.Poll() && !g_interrupted)
    {
        instance.Pump();
        std::this_thread::sleep_for(kPumpInterval);
    }
    instance.CloseEditor();
    return !window.IsConnectionLost();
}

std::vector<uint8_t> StateOf(Instance& instance, const std::string& path)
{
    auto chunk = instance.SaveState();
    if (!chunk)
        throw FileError(path, "the core could not give its state");
    return std::move(*chunk);
}

/// An edit session is not lost to a disk that has filled meanwhile: the state goes elsewhere, and says where.
void SaveStateFile(Instance& instance, const std::string& path)
{
    const Written written = WriteWithFallback(path, StateOf(instance, path));
    if (!written.problem.empty())
        throw std::runtime_error(written.problem + "; the state was written to " + written.path + " instead");
}

} // namespace

void Edit(const Core& core, const EditOptions& options)
{
    LoopPlayer player(options);
    Instance instance(core, player.Format().ToSettings());
    if (!options.state.empty())
    {
        if (std::filesystem::exists(options.state))
            LoadStateFile(instance, options.state);
        // Find out now, and not after an hour of editing, that the state cannot be written.
        CheckWritable(options.state, StateOf(instance, options.state));
    }

    instance.Start();
    bool shown = false;
    {
        const std::jthread audio = player.Start(instance);
        shown = ShowEditor(core, instance);
    }
    instance.Stop();

    // The edits are kept also when the display went away under them.
    if (!options.state.empty())
        SaveStateFile(instance, options.state);
    player.Finish();
    if (!shown)
        throw std::runtime_error("the connection to the X server was lost");
}

} // namespace Host
