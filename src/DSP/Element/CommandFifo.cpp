#include "DSP/Element/CommandFifo.h"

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
    while (SlotAfter(m_writeIndex) == m_readIndex)
    {
        if (m_whenFull == WhenFull::Refuse)
            return false;
        Grow();
    }
    m_ring[m_writeIndex] = command;
    m_writeIndex = SlotAfter(m_writeIndex);
    return true;
}

bool CommandFifo::Pop(ElementCommand*& command)
{
    const Util::ScopedLock reading(m_readLock);
    if (m_readIndex == m_writeIndex)
        return false;
    command = m_ring[m_readIndex];
    m_readIndex = SlotAfter(m_readIndex);
    return true;
}

std::uint32_t CommandFifo::GetCount()
{
    // Nearly every block finds the queue empty, and need not lock to learn that.
    if (m_readIndex == m_writeIndex)
        return 0;

    const Util::ScopedLock reading(m_readLock);
    return (m_writeIndex + m_slots - m_readIndex) % m_slots;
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

    std::uint32_t count = 0;
    for (std::uint32_t slot = m_readIndex; slot != m_writeIndex; slot = SlotAfter(slot))
        ring[count++] = m_ring[slot];
    m_ring.swap(ring);
    m_slots = static_cast<std::uint32_t>(m_ring.size());
    m_readIndex = 0;
    m_writeIndex = count;
}

std::uint32_t CommandFifo::SlotAfter(std::uint32_t slot) const
{
    return slot + 1 == m_slots ? 0 : slot + 1;
}

} // namespace DSP
