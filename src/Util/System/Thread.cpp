#include "Util/System/Thread.h"

#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <sys/resource.h>

namespace Util
{
namespace
{

// Instances share the tag, and a host runs them on several threads.
constinit std::atomic<std::uint64_t> threadTag = 0;

checked_value<int> GetTimeSharingPriority()
{
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? checked_value(-niceness) : checked_value<int>();
}

} // namespace

std::uint64_t GetCurrentThreadId()
{
    return pthread_self();
}

checked_value<int> GetThreadPriority(bool)
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) != 0)
        return {};

    switch (policy & ~SCHED_RESET_ON_FORK)
    {
    case SCHED_OTHER:
    case SCHED_BATCH:
        return GetTimeSharingPriority();
    case SCHED_RR:
    case SCHED_FIFO:
        return parameters.sched_priority;
    default:
        return {};
    }
}

std::uint64_t GetThreadTag()
{
    return threadTag.load(std::memory_order_relaxed);
}

void SetThreadTag(std::uint64_t tag)
{
    threadTag.store(tag, std::memory_order_relaxed);
}

bool AreMessageBoxesAllowed()
{
    return true;
}

} // namespace Util
