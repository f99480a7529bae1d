/*
 * Counts heap calls per thread by standing between the program and its allocator: through hooks
 * where a sanitizer owns the heap, through replacement functions elsewhere. Both routes raise one
 * thread-local total that is never reset. A counter object remembers the total at its construction
 * and reports the difference, so counters may overlap or nest.
 */
#include "Support/Common/HeapCallCounter.h"

#include "Support/Common/Sanitized.h"

namespace
{

// Constant initialisation lets the functions below raise it before any constructor has run.
constinit thread_local std::size_t t_heapCalls = 0;

} // namespace

#if FRACTAVO_SANITIZED

// A sanitizer owns the allocator, and reports to these hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

[[maybe_unused]] static const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) { ++t_heapCalls; }, [](const volatile void*) { ++t_heapCalls; });

#else

// Otherwise the test program's own definitions stand in front of the C library's.
#pragma GCC visibility push(default)
extern "C"
{
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size)
{
    ++t_heapCalls;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    ++t_heapCalls;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    ++t_heapCalls;
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    ++t_heapCalls;
    return __libc_memalign(alignment, size);
}

void free(void* block)
{
    // Freeing null does nothing and is not counted, so an allocation with its release counts as 2.
    if (block)
        ++t_heapCalls;
    __libc_free(block);
}
}
#pragma GCC visibility pop

#endif

namespace Testing
{

HeapCallCounter::HeapCallCounter() : m_callsAtStart(t_heapCalls) {}

std::size_t HeapCallCounter::Count() const
{
    return t_heapCalls - m_callsAtStart;
}

} // namespace Testing
