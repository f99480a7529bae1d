#pragma once

#include "DSP/Element/CommandFifo.h"

#include <memory>

namespace DSP
{

class ElementHost;

/// The round trip of one element's commands: posted on the UI thread, executed on the audio thread, and back.
///
/// While the host plays no audio, the UI thread runs both halves itself under the host's lock.
class CommandChannel
{
public:
    CommandChannel(ElementHost& host, const String& elementName);
    ~CommandChannel();

    /// UI thread.
    void Post(std::unique_ptr<ElementCommand> command);

    /// Audio thread: runs the audio half of all that is waiting. Makes no heap call.
    void ExecuteWaiting();

    /// UI thread: runs the UI half of all that came back, and deletes what has ended.
    void ServiceUI();

private:
    void CompleteOnUISide(ElementCommand* command);
    void Finish(ElementCommand* command);

    ElementHost& m_host;
    CommandFifo m_processQueue;
    CommandFifo m_uiQueue;
    std::atomic<std::uint32_t> m_liveCommands = 0;
};

} // namespace DSP
