#include "DSP/Element/CommandFifo.h"

#include <thread>

namespace DSP
{

CommandFifo::CommandFifo(const String& name, std::uint32_t slots, WhenFull whenFull)
    : m_whenFull(whenFull),
      m_slots(slots),
      m_ring(slots),
      m_readLock(String("%1 Read Lock").Arg(name)),
      m_writeLock(String("%1 Write Lock").Arg(name))
{}

bool CommandFifo::Push(ElementCommand* command)
{
    const Util::ScopedLock writing(m_writeLock);
    while (!PushUnlocked(command))
    {
        if (m_whenFull == WhenFull::Refuse)
            return false;
        Grow();
    }
    return true;
}

bool CommandFifo::Pop(ElementCommand*& command)
{
    const Util::ScopedLock reading(m_readLock);
    return PopUnlocked(command);
}

// The slot is filled before the new write index is published, and read only after it was seen; a slot that the
// reader has given up is seen free only after the reader is done with it.
bool CommandFifo::PushUnlocked(ElementCommand* command)
{
    const std::uint32_t write = m_writeIndex.load(std::memory_order_relaxed);
    const std::uint32_t next = SlotAfter(write);
    if (next == m_readIndex.load(std::memory_order_acquire))
        return false;
    m_ring[write] = command;
    m_writeIndex.store(next, std::memory_order_release);
    return true;
}

bool CommandFifo::PopUnlocked(ElementCommand*& command)
{
    const std::uint32_t read = m_readIndex.load(std::memory_order_relaxed);
    if (read == m_writeIndex.load(std::memory_order_acquire))
        return false;
    command = m_ring[read];
    m_readIndex.store(SlotAfter(read), std::memory_order_release);
    return true;
}

std::uint32_t CommandFifo::GetCount() const noexcept
{
    const std::uint32_t slots = m_slots.load(std::memory_order_acquire);
    const std::uint32_t read = m_readIndex.load(std::memory_order_acquire);
    const std::uint32_t write = m_writeIndex.load(std::memory_order_acquire);
    // Both indexes lie below the slots, so the sum lies below twice as many: a comparison brings it round, where the
    // division that every element's block asks for would take many times as long.
    const std::uint32_t ahead = write + slots - read;
    if (ahead < slots)
        return ahead;
    return ahead - slots < slots ? ahead - slots : ahead % slots;
}

void CommandFifo::Reserve(std::uint32_t commands)
{
    while (m_slots <= commands)
        Grow();
}

void CommandFifo::Grow()
{
    // Declared first, so that the new ring is allocated, and the old one freed, without keeping the other side waiting.
    std::vector<ElementCommand*> ring(2 * m_slots);

    const Util::ScopedLock writing(m_writeLock);
    const Util::ScopedLock reading(m_readLock);
    if (ring.size() <= m_ring.size())
        return;

    // The audio thread holds its claim for a few pointers' time, and never waits for this one.
    while (m_claimedForAudio.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();

    std::uint32_t count = 0;
    for (std::uint32_t slot = m_readIndex; slot != m_writeIndex; slot = SlotAfter(slot))
        ring[count++] = m_ring[slot];
    m_ring.swap(ring);
    m_slots = static_cast<std::uint32_t>(m_ring.size());
    m_readIndex = 0;
    m_writeIndex = count;

    m_claimedForAudio.store(false, std::memory_order_release);
}

std::uint32_t CommandFifo::SlotAfter(std::uint32_t slot) const
{
    return slot + 1 == m_slots.load(std::memory_order_relaxed) ? 0 : slot + 1;
}

// The audio thread's way in

CommandFifo::AudioSide::AudioSide(CommandFifo& fifo) noexcept
    : m_fifo(fifo), m_bClaimed(!fifo.m_claimedForAudio.exchange(true, std::memory_order_acquire))
{}

CommandFifo::AudioSide::~AudioSide()
{
    if (m_bClaimed)
        m_fifo.m_claimedForAudio.store(false, std::memory_order_release);
}

std::uint32_t CommandFifo::AudioSide::GetCount() const noexcept
{
    return m_bClaimed ? m_fifo.GetCount() : 0;
}

bool CommandFifo::AudioSide::IsFull() const noexcept
{
    return !m_bClaimed || m_fifo.SlotAfter(m_fifo.m_writeIndex) == m_fifo.m_readIndex;
}

bool CommandFifo::AudioSide::Push(ElementCommand* command) const noexcept
{
    return m_bClaimed && m_fifo.PushUnlocked(command);
}

bool CommandFifo::AudioSide::Pop(ElementCommand*& command) const noexcept
{
    return m_bClaimed && m_fifo.PopUnlocked(command);
}

} // namespace DSP
