#pragma once

#include <cstddef>

namespace Testing
{

/// Counts the mutex locks and tries that the constructing thread makes from then on, in any module of the process.
class LockCallCounter
{
public:
    /// False where a sanitizer owns the mutex calls: there nothing is counted.
    static bool IsAvailable();

    LockCallCounter();

    std::size_t Count() const;

private:
    std::size_t m_callsAtStart;
};

} // namespace Testing
