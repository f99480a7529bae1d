#pragma once

#include <cstdint>
#include <memory>

namespace Util
{
class CriticalSection;
class PoolAllocator;
} // namespace Util

namespace Vec
{
struct FFTState_Float;
}

namespace DSP
{

class ElementCommand;

/// What elements need of the program that runs them. It outlives every element that was given it.
class ElementHost
{
public:
    ElementHost();
    virtual ~ElementHost();

    /// Memory taken from here during a block is given back when the block ends.
    Util::PoolAllocator& GetPoolAllocator() { return *m_pPoolAllocator; }

    /// While true, commands wait for the audio thread; otherwise the UI thread runs them under GetLock().
    virtual bool IsAudioRunning() = 0;

    /// A lock that keeps processing calls out.
    virtual Util::CriticalSection* GetLock() = 0;

    /// The flags of the processing call under way. The second marks the block as a whole stream.
    virtual bool GetProcessCallFlag1() { return false; }
    virtual bool GetProcessCallFlag2() { return false; }

    virtual void Hook() = 0;
    virtual void Hook2() {}

    /// `role` is 0 for the processing thread and 1 for the UI thread.
    virtual void LatencyChanged(std::uint32_t role) = 0;

    virtual bool IsReconfiguring() = 0;
    virtual bool IsOffAudioThread() = 0;
    virtual bool IsLoadingState() = 0;
    virtual bool IsEditorOpen() = 0;

    /// Every command is reported once when posted and once just before it is deleted, on the UI thread.
    virtual void CommandIssued(ElementCommand* command) = 0;
    virtual void CommandFinished(ElementCommand* command) = 0;

    /// A stack of bytes that all elements share: reserve first, and free in the reverse order of taking.
    virtual void ReserveScratch(std::uint32_t bytes) = 0;
    virtual void* AllocateScratch(std::uint32_t bytes) = 0;
    virtual void FreeScratch(void* memory, std::uint32_t bytes) = 0;
    virtual std::uint32_t GetScratchUsed() = 0;

    /// Real float transforms of length 2^order that all elements share.
    virtual void PrepareFFT(std::uint32_t order) = 0;
    virtual Vec::FFTState_Float* GetFFTState(std::uint32_t order) = 0;
    virtual std::uint8_t* GetFFTWorkBuffer() = 0;

private:
    std::unique_ptr<Util::PoolAllocator> m_pPoolAllocator;
};

} // namespace DSP
