#pragma once

#include <cstddef>

namespace Testing
{

/// Counts the allocations and frees that the constructing thread makes from then on, in any module of the process.
class HeapCallCounter
{
public:
    HeapCallCounter();

    std::size_t Count() const;

private:
    std::size_t m_callsAtStart;
};

} // namespace Testing
