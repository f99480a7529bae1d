#pragma once

#include "Util/System/CriticalSection.h"

#include <fractavo/fractavo.h>

#include <atomic>
#include <cstdint>
#include <vector>

/// A log of the memory that is taken and given back while an instance or its editor is built, for wrappers that ask
/// for one. Its writers are meant for an allocation hook; the product installs none. Any thread.
class AllocationTrace
{
public:
    /// Records for the length of a scope, if asked to.
    class [[nodiscard]] Recording : noncopyable
    {
    public:
        Recording(AllocationTrace& trace, bool wanted);
        ~Recording();

    private:
        AllocationTrace& m_trace;
    };

    void TraceAllocation(uint64_t address, uint32_t size);
    void TraceFree(uint64_t address);

    /// The length in 8-byte words. Unless `destination` is null, the trace moves there.
    uint32_t Fetch(void* destination);

private:
    using Record = FractavoTraceRecord;

    Record& ReserveTraceRecord();

    Util::CriticalSection m_lock{"Plugin Memory Allocs"};
    std::atomic<bool> m_bRecording = false;
    std::vector<Record> m_records;
};
