/*
 * Keeps a log of allocations and frees that fills while a Recording scope is open and is emptied
 * by Fetch. The scope sets both the recording flag and the calling thread's tag, and the writers
 * check the flag again under the lock that also guards the record list.
 */
#include "plugin/Instance/AllocationTrace.h"

#include "Util/System/Clock.h"
#include "Util/System/Thread.h"

#include <cstring>

namespace
{

constexpr size_t kInitialBytes = 100'000;
constexpr size_t kLastDoubledBytes = 100'000'000;
constexpr size_t kLateGrowthBytes = 50'000'000;

// The thread tag tells a hook whose allocations to record.
constexpr uint64_t kTagNoThread = 0;
constexpr uint64_t kTagAllThreads = 0xFFFFFFFF;

} // namespace

AllocationTrace::Recording::Recording(AllocationTrace& trace, bool wanted) : m_trace(trace)
{
    if (!wanted)
        return;

    const Util::ScopedLock lock(trace.m_lock);
    // Room is reserved before the flag goes up, so the first record finds capacity and the later
    // doubling never starts from zero.
    trace.m_records.reserve(kInitialBytes / sizeof(Record));
    trace.m_bRecording = true;
    Util::SetThreadTag(kTagAllThreads);
}

AllocationTrace::Recording::~Recording()
{
    m_trace.m_bRecording = false;
    Util::SetThreadTag(kTagNoThread);
}

void AllocationTrace::TraceAllocation(uint64_t address, uint32_t size)
{
    const Util::ScopedLock lock(m_lock);
    if (!m_bRecording)
        return;
    Record& record = ReserveTraceRecord() = {.address = address, .size = size};
    Util::GetEventTimestamp(0, record.callStack);
}

void AllocationTrace::TraceFree(uint64_t address)
{
    const Util::ScopedLock lock(m_lock);
    if (m_bRecording)
        ReserveTraceRecord() = {.address = address, .size = FRACTAVO_TRACE_FREED};
}

uint32_t AllocationTrace::Fetch(void* destination)
{
    const Util::ScopedLock lock(m_lock);
    const size_t bytes = m_records.size() * sizeof(Record);
    if (destination && bytes > 0)
    {
        std::memcpy(destination, m_records.data(), bytes);
        // Clearing a vector keeps its capacity, so a recording still in progress goes on without a
        // new reservation.
        m_records.clear();
    }
    return static_cast<uint32_t>(bytes / sizeof(uint64_t));
}

AllocationTrace::Record& AllocationTrace::ReserveTraceRecord()
{
    if (m_records.size() == m_records.capacity())
    {
        // The trace must not record its own growth.
        const Util::ScopedThreadTag untraced(kTagNoThread);
        const size_t bytes = m_records.capacity() * sizeof(Record);
        // Growth is counted in bytes and turned back into whole records: about 100,000 doubles up
        // to about 102,400,000, and from there each step adds 50,000,000.
        m_records.reserve((bytes < kLastDoubledBytes ? 2 * bytes : bytes + kLateGrowthBytes) / sizeof(Record));
    }
    return m_records.emplace_back();
}
