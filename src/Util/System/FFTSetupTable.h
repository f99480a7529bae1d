#pragma once

#include "Util/System/CriticalSection.h"

#include <array>
#include <atomic>

namespace Vec
{
struct FFTState_Float;
}

/// Real float FFT states, one for each order, made on first request and kept for the life of the table.
/// Prepare an order ahead of time and Get neither locks nor allocates.
class FFTSetupTable : noncopyable
{
public:
    explicit FFTSetupTable(const String& name);
    ~FFTSetupTable();

    void Prepare(unsigned order);
    /// Null for order 0 and from order 32 on.
    Vec::FFTState_Float* Get(unsigned order);
    /// Large enough for every state made so far; null while they need none.
    unsigned char* GetWorkBuffer() const { return m_pWorkBuffer; }

private:
    static constexpr unsigned kOrderCount = 32;

    Util::CriticalSection m_lock;
    std::array<std::atomic<Vec::FFTState_Float*>, kOrderCount> m_states{};
    std::vector<unsigned char> m_workBuffer;
    std::atomic<unsigned char*> m_pWorkBuffer = nullptr;
};
