#pragma once

#include "Util/System/Allocator.h"
#include "Util/System/CriticalSection.h"

#include <atomic>

namespace Util
{

/// Working memory for the audio thread: blocks are cut from one pool, back to back and unaligned, and go back together.
/// What does not fit comes from the heap, so size the pool for all that one processing call needs.
class PoolAllocator : public Allocator
{
public:
    /// Gives back all that was allocated during its life, from the pool and from the heap.
    class [[nodiscard]] Scope : noncopyable
    {
    public:
        explicit Scope(PoolAllocator& allocator);
        ~Scope();

    private:
        PoolAllocator& m_allocator;
        unsigned m_uMark;
        unsigned long long m_firstHeapSerial;
    };

    explicit PoolAllocator(const String& name, unsigned size = 0);
    ~PoolAllocator() override;

    /// Only ever grows. The pool may move, so no block may be in use.
    void Resize(unsigned size);

    unsigned GetMark() const;
    /// Prefer a Scope: a bare mark cannot tell whether a heap block made at that very position came before or after it,
    /// and must leave such a block to the destructor.
    void ReleaseToMark(unsigned mark);

    void* Allocate(unsigned size) override;
    void Free(void*) override {}
    /// Gives back the latest block.
    void Pop(void* block, unsigned size);

    unsigned GetMaxBlockSize() const override;
    bool ReleasesInBulk() const override { return true; }
    bool NeedsFree() const override { return !ReleasesInBulk(); }

private:
    /// ReleaseToMark, for a caller that holds the lock.
    void ReleaseHeldToMark(unsigned mark);

    struct HeapBlock
    {
        scoped_ptr<unsigned char[]> bytes;
        unsigned mark;
        unsigned long long serial;
    };

    CriticalSection m_lock;
    std::vector<unsigned char> m_pool;
    unsigned m_uUsed = 0;
    std::vector<HeapBlock> m_heapBlocks;
    std::atomic<unsigned long long> m_nextHeapSerial = 0; ///< written under the lock, read by a Scope without it
};

} // namespace Util
