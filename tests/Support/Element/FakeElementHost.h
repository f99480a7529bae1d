#pragma once

#include "DSP/Element/StandaloneElementHost.h"

#include <atomic>
#include <set>

namespace Testing
{

/// An element host without a plug-in behind it. Until a test sets `audioRunning`, commands run at once.
class FakeElementHost : public DSP::StandaloneElementHost
{
public:
    bool IsAudioRunning() override { return audioRunning; }
    bool GetProcessCallFlag2() override { return wholeStream; }
    void CommandIssued(DSP::ElementCommand* command) override { liveCommands.insert(command); }
    void CommandFinished(DSP::ElementCommand* command) override { liveCommands.erase(command); }

    std::atomic<bool> audioRunning = false;
    bool wholeStream = false;
    std::set<DSP::ElementCommand*> liveCommands;
};

} // namespace Testing
