#pragma once

#include "DSP/Element/ElementHost.h"
#include "Util/System/CriticalSection.h"

#include <atomic>
#include <set>

namespace Testing
{

/// An element host without a plug-in behind it. Until a test sets `audioRunning`, commands run at once.
class FakeElementHost : public DSP::ElementHost
{
public:
    bool IsAudioRunning() override { return audioRunning; }
    Util::CriticalSection* GetLock() override { return &m_lock; }
    bool GetProcessCallFlag2() override { return wholeStream; }
    void CommandIssued(DSP::ElementCommand* command) override { liveCommands.insert(command); }
    void CommandFinished(DSP::ElementCommand* command) override { liveCommands.erase(command); }

    void Hook() override {}
    void LatencyChanged(std::uint32_t) override {}
    bool IsReconfiguring() override { return false; }
    bool IsOffAudioThread() override { return true; }
    bool IsLoadingState() override { return false; }
    bool IsEditorOpen() override { return false; }
    void ReserveScratch(std::uint32_t) override {}
    void* AllocateScratch(std::uint32_t) override { return nullptr; }
    void FreeScratch(void*, std::uint32_t) override {}
    std::uint32_t GetScratchUsed() override { return 0; }
    void PrepareFFT(std::uint32_t) override {}
    Vec::FFTState_Float* GetFFTState(std::uint32_t) override { return nullptr; }
    std::uint8_t* GetFFTWorkBuffer() override { return nullptr; }

    std::atomic<bool> audioRunning = false;
    bool wholeStream = false;
    std::set<DSP::ElementCommand*> liveCommands;

private:
    Util::CriticalSection m_lock{"Test Processing CritSec"};
};

} // namespace Testing
