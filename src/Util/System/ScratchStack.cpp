#include "Util/System/ScratchStack.h"

#include "Util/System/Atomic.h"

ScratchStack::ScratchStack(const String& name, unsigned size)
    : m_lock(String("%1 Critical Section").Arg(name)), m_bytes(size)
{}

void ScratchStack::Reserve(unsigned size)
{
    const Util::ScopedLock lock(m_lock);
    if (size > m_bytes.size())
        m_bytes.resize(size);
}

unsigned char* ScratchStack::Allocate(unsigned size)
{
    const Util::ScopedLock lock(m_lock);
    if (size > m_bytes.size() - m_uUsed)
        return m_heapBlocks.emplace_back(std::make_unique<unsigned char[]>(size)).get();

    unsigned char* block = m_bytes.data() + m_uUsed;
    SetPosition(m_uUsed + size);
    return block;
}

void ScratchStack::Free(void* block, unsigned size)
{
    const Util::ScopedLock lock(m_lock);
    const bool wasOnHeap = std::erase_if(m_heapBlocks, [block](const auto& own) { return own.get() == block; });
    if (block && !wasOnHeap && size <= m_uUsed)
        SetPosition(m_uUsed - size);
}

unsigned ScratchStack::GetPosition() const
{
    return Util::AtomicLoad(&m_uUsed);
}

void ScratchStack::SetPosition(unsigned position)
{
    const Util::ScopedLock lock(m_lock);
    if (position <= m_bytes.size())
        Util::AtomicStore(&m_uUsed, position);
}
