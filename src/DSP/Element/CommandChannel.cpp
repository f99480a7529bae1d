#include "DSP/Element/CommandChannel.h"

#include "DSP/Element/ElementCommand.h"
#include "DSP/Element/ElementHost.h"

namespace DSP
{
namespace
{

constexpr std::uint32_t kQueueSlots = 512;

void RunAudioHalf(ElementCommand& command)
{
    if (command.IsActive() && !command.Execute())
        command.m_bActive = false;
}

// Stops at the commands that were there at first: the other thread may refill the queue as fast as it empties.
template <class Handler>
void Drain(CommandFifo& queue, Handler handle)
{
    ElementCommand* command = nullptr;
    for (std::uint32_t left = queue.GetCount(); left > 0 && queue.Pop(command); --left)
        handle(command);
}

} // namespace

CommandChannel::CommandChannel(ElementHost& host, const String& elementName)
    : m_host(host),
      m_processQueue(String("%1 Process FIFO").Arg(elementName), kQueueSlots, CommandFifo::WhenFull::Grow),
      m_uiQueue(String("%1 UI FIFO").Arg(elementName), kQueueSlots, CommandFifo::WhenFull::Grow)
{}

CommandChannel::~CommandChannel()
{
    for (CommandFifo* queue : {&m_processQueue, &m_uiQueue})
        Drain(*queue, [this](ElementCommand* command) { Finish(command); });
}

void CommandChannel::Post(std::unique_ptr<ElementCommand> command)
{
    m_host.CommandIssued(command.get());
    m_uiQueue.Reserve(++m_liveCommands);

    if (m_host.IsAudioRunning())
    {
        m_processQueue.Push(command.release());
        return;
    }

    // What was queued before the audio stopped must not overwrite this command later.
    const Util::ScopedLock processing(m_host.GetLock());
    ExecuteWaiting();
    RunAudioHalf(*command);
    CompleteOnUISide(command.release());
}

// While the UI thread grows either ring, all waits for the next block; a command is taken only when there is room for
// it on the way back, so that none is dropped or overtaken.
void CommandChannel::ExecuteWaiting()
{
    // Most blocks find nothing waiting and need not claim either ring. A command that comes meanwhile waits for the
    // next block, as it does while a ring grows.
    if (m_processQueue.GetCount() == 0)
        return;

    const CommandFifo::AudioSide waiting(m_processQueue);
    const CommandFifo::AudioSide done(m_uiQueue);
    if (!waiting || !done)
        return;

    ElementCommand* command = nullptr;
    for (std::uint32_t left = waiting.GetCount(); left > 0 && !done.IsFull() && waiting.Pop(command); --left)
    {
        RunAudioHalf(*command);
        done.Push(command);
    }
}

void CommandChannel::ServiceUI()
{
    Drain(m_uiQueue, [this](ElementCommand* command) { CompleteOnUISide(command); });

    if (m_processQueue.GetCount() == 0 || m_host.IsAudioRunning())
        return;

    const Util::ScopedLock processing(m_host.GetLock());
    Drain(m_processQueue, [this](ElementCommand* command) {
        RunAudioHalf(*command);
        CompleteOnUISide(command);
    });
}

void CommandChannel::CompleteOnUISide(ElementCommand* command)
{
    if (command->m_bCancel || (command->IsActive() && !command->ExecuteUI()))
        command->m_bActive = false;

    if (command->IsActive())
        m_processQueue.Push(command);
    else
        Finish(command);
}

void CommandChannel::Finish(ElementCommand* command)
{
    m_host.CommandFinished(command);
    --m_liveCommands;
    delete command;
}

} // namespace DSP
