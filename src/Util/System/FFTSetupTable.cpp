/*
 * Makes FFT states on demand under a lock and hands them out without one once they exist.
 */
#include "Util/System/FFTSetupTable.h"

#include "Vec/FFT.h"

FFTSetupTable::FFTSetupTable(const String& name) : m_lock(String("%1 Critical Section").Arg(name)) {}

FFTSetupTable::~FFTSetupTable()
{
    for (Vec::FFTState_Float* state : m_states)
        Vec::FFTFree_R_32f(state);
}

void FFTSetupTable::Prepare(unsigned order)
{
    if (order >= kOrderCount || m_states[order])
        return;

    const Util::ScopedLock lock(m_lock);
    // Another thread may have made the state while this one waited for the lock.
    if (m_states[order])
        return;

    Vec::FFTState_Float* state = nullptr;
    Vec::FFTInitAlloc_R_32f(&state, order);

    std::uint32_t workSize = 0;
    Vec::FFTGetBufSize_R_32f(state, &workSize);
    if (workSize > m_workBuffer.size())
    {
        m_workBuffer.resize(workSize);
        m_pWorkBuffer = m_workBuffer.data();
    }
    // Stored last, so that whoever sees the state without the lock also finds a work buffer large
    // enough for it.
    m_states[order] = state;
}

Vec::FFTState_Float* FFTSetupTable::Get(unsigned order)
{
    Prepare(order);
    return order < kOrderCount ? m_states[order].load() : nullptr;
}
