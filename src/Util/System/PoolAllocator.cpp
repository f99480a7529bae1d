/*
 * Hands out memory by moving a fill mark through one pool and turns to the heap when the rest is
 * too small. Heap blocks record the mark and a running serial number, so that going back to an
 * earlier point frees them too. Changes are made under the lock, while the mark and the serial can
 * be read without it.
 */
#include "Util/System/PoolAllocator.h"

#include "Util/System/Atomic.h"

#include <limits>

namespace Util
{

// Taking a mark reads without the lock, as GetMark does; only giving back takes it, and only once. Most scopes of the
// audio thread allocate nothing at all, and then there is nothing to give back and no lock to take.
PoolAllocator::Scope::Scope(PoolAllocator& allocator)
    : m_allocator(allocator),
      m_uMark(allocator.GetMark()),
      m_firstHeapSerial(allocator.m_nextHeapSerial.load(std::memory_order_relaxed))
{}

PoolAllocator::Scope::~Scope()
{
    if (m_allocator.GetMark() == m_uMark &&
        m_allocator.m_nextHeapSerial.load(std::memory_order_relaxed) == m_firstHeapSerial)
        return;

    const ScopedLock lock(m_allocator.m_lock);
    m_allocator.ReleaseHeldToMark(m_uMark);
    if (!m_allocator.m_heapBlocks.empty())
    {
        // The mark alone misses blocks made right at it. With 40 of 100 bytes used, a request for
        // 80 goes to the heap with mark 40, which is not above 40; only its serial shows that it
        // belongs to this scope.
        std::erase_if(m_allocator.m_heapBlocks,
                      [this](const HeapBlock& block) { return block.serial >= m_firstHeapSerial; });
    }
}

PoolAllocator::PoolAllocator(const String& name, unsigned size)
    : m_lock(String("%1 Critical Section").Arg(name)), m_pool(size)
{}

PoolAllocator::~PoolAllocator() = default;

void PoolAllocator::Resize(unsigned size)
{
    const ScopedLock lock(m_lock);
    if (size > m_pool.size())
        m_pool.resize(size);
}

unsigned PoolAllocator::GetMark() const
{
    return AtomicLoad(&m_uUsed);
}

void PoolAllocator::ReleaseToMark(unsigned mark)
{
    const ScopedLock lock(m_lock);
    ReleaseHeldToMark(mark);
}

void PoolAllocator::ReleaseHeldToMark(unsigned mark)
{
    AtomicStore(&m_uUsed, mark <= m_pool.size() ? mark : 0);
    std::erase_if(m_heapBlocks, [mark](const HeapBlock& block) { return block.mark > mark; });
}

void* PoolAllocator::Allocate(unsigned size)
{
    const ScopedLock lock(m_lock);
    // The mark never exceeds the pool's size, so this difference cannot wrap, as a sum of mark and
    // size could.
    if (size > m_pool.size() - m_uUsed)
    {
        // A heap block leaves the mark where it was, so the serial must move for a Scope to notice
        // it.
        const unsigned long long serial = m_nextHeapSerial.fetch_add(1, std::memory_order_relaxed);
        m_heapBlocks.push_back({std::make_unique<unsigned char[]>(size), m_uUsed, serial});
        return m_heapBlocks.back().bytes.get();
    }

    unsigned char* block = m_pool.data() + m_uUsed;
    AtomicStore(&m_uUsed, m_uUsed + size);
    return block;
}

// A heap block is found by its address, but for a pool block only the size counts. Pool blocks
// must therefore go back in reverse order with the sizes they were allocated with: after 16 and 8
// bytes, popping 8 takes the mark from 24 to 16.
void PoolAllocator::Pop(void* block, unsigned size)
{
    const ScopedLock lock(m_lock);
    const bool wasOnHeap =
        std::erase_if(m_heapBlocks, [block](const HeapBlock& own) { return own.bytes.get() == block; });
    if (!wasOnHeap && size <= m_uUsed)
        AtomicStore(&m_uUsed, m_uUsed - size);
}

unsigned PoolAllocator::GetMaxBlockSize() const
{
    // The pool sets no limit, since larger blocks come from the heap.
    return std::numeric_limits<unsigned>::max();
}

} // namespace Util
