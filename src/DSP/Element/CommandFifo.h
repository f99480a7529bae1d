#pragma once

#include "Util/System/CriticalSection.h"
#include "Util/Text/String.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace DSP
{

class ElementCommand;

/// A ring of commands on their way from one thread to another; it does not own them.
///
/// Writers share one lock and readers another, so the two sides meet only while the ring grows.
class CommandFifo
{
public:
    enum class WhenFull
    {
        Refuse,
        Grow
    };

    /// A ring of n slots holds n - 1 commands.
    CommandFifo(const String& name, std::uint32_t slots, WhenFull whenFull);

    bool Push(ElementCommand* command);
    bool Pop(ElementCommand*& command);

    std::uint32_t GetCount();

    /// Grows the ring now, so that holding this many commands will not make a writer allocate.
    void Reserve(std::uint32_t commands);

private:
    void Grow();
    std::uint32_t SlotAfter(std::uint32_t slot) const;

    WhenFull m_whenFull;
    std::atomic<std::uint32_t> m_readIndex = 0;
    std::atomic<std::uint32_t> m_writeIndex = 0;
    std::atomic<std::uint32_t> m_slots; ///< the size of the ring, for those who hold neither lock
    std::vector<ElementCommand*> m_ring;
    Util::CriticalSection m_readLock;
    Util::CriticalSection m_writeLock;
};

} // namespace DSP
