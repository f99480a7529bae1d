#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"

#include <cstdint>

namespace Util
{

/// Good only for comparing.
std::uint64_t GetCurrentThreadId();

/// Of the calling thread; higher is more urgent. Invalid unless it is time-shared, round-robin or first-in-first-out.
/// Linux never depresses a priority, so the flag changes nothing.
checked_value<int> GetThreadPriority(bool depressedAware = false);

/// One word for the whole process, in which the plug-in core notes who is at work.
std::uint64_t GetThreadTag();
void SetThreadTag(std::uint64_t tag);

/// Sets the tag for the length of a scope.
class [[nodiscard]] ScopedThreadTag : noncopyable
{
public:
    explicit ScopedThreadTag(std::uint64_t tag) { SetThreadTag(tag); }
    ~ScopedThreadTag() { SetThreadTag(m_previous); }

private:
    std::uint64_t m_previous = GetThreadTag();
};

bool AreMessageBoxesAllowed();

} // namespace Util
