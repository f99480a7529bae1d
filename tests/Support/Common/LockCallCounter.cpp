#include "Support/Common/LockCallCounter.h"

#include "Support/Common/Sanitized.h"

#include <atomic>

#include <dlfcn.h>
#include <pthread.h>

namespace
{

constinit thread_local std::size_t t_lockCalls = 0;

} // namespace

#if !FRACTAVO_SANITIZED

namespace
{

using MutexCall = int (*)(pthread_mutex_t*);

std::atomic<MutexCall> g_lock = nullptr;
std::atomic<MutexCall> g_tryLock = nullptr;

// The C library's own, looked up at the first call. Whoever comes first stores the same address.
MutexCall LibraryCall(std::atomic<MutexCall>& call, const char* pszName)
{
    MutexCall found = call.load(std::memory_order_acquire);
    if (!found)
    {
        found = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, pszName));
        call.store(found, std::memory_order_release);
    }
    return found;
}

} // namespace

// The test program's own definitions stand in front of the C library's.
#pragma GCC visibility push(default)
extern "C"
{
int pthread_mutex_lock(pthread_mutex_t* pMutex)
{
    ++t_lockCalls;
    return LibraryCall(g_lock, "pthread_mutex_lock")(pMutex);
}

int pthread_mutex_trylock(pthread_mutex_t* pMutex)
{
    ++t_lockCalls;
    return LibraryCall(g_tryLock, "pthread_mutex_trylock")(pMutex);
}
}
#pragma GCC visibility pop

#endif

namespace Testing
{

bool LockCallCounter::IsAvailable()
{
#if FRACTAVO_SANITIZED
    return false;
#else
    return true;
#endif
}

LockCallCounter::LockCallCounter() : m_callsAtStart(t_lockCalls) {}

std::size_t LockCallCounter::Count() const
{
    return t_lockCalls - m_callsAtStart;
}

} // namespace Testing
