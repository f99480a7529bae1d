#pragma once

#include "DSP/Element/ElementHost.h"
#include "Util/System/CriticalSection.h"

namespace DSP
{

/// A host for elements that run outside a plug-in, as in the build's tools. No audio runs, so commands take effect
/// at once, and there are no shared pools.
class StandaloneElementHost : public ElementHost
{
public:
    bool IsAudioRunning() override { return false; }
    Util::CriticalSection* GetLock() override { return &m_lock; }
    void CommandIssued(ElementCommand*) override {}
    void CommandFinished(ElementCommand*) override {}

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

private:
    Util::CriticalSection m_lock{"Standalone Processing CritSec"};
};

} // namespace DSP
