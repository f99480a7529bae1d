#pragma once

#include "Util/System/CriticalSection.h"

/// A stack of scratch bytes for the audio thread. Blocks lie back to back, unaligned, and are freed in reverse order.
/// What does not fit comes from the heap.
class ScratchStack : noncopyable
{
public:
    explicit ScratchStack(const String& name, unsigned size = 0);

    /// Only ever grows. The storage may move, so no block may be in use.
    void Reserve(unsigned size);

    unsigned char* Allocate(unsigned size);
    void Free(void* block, unsigned size);

    unsigned GetPosition() const;
    /// Ignores a position beyond the storage.
    void SetPosition(unsigned position);

private:
    Util::CriticalSection m_lock;
    std::vector<unsigned char> m_bytes;
    unsigned m_uUsed = 0;
    std::vector<scoped_ptr<unsigned char[]>> m_heapBlocks;
};
