#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

namespace Util
{

/// Takes memory straight from the kernel, which hands each page over zeroed, and only when it is first touched. A
/// container made with it leaves the values that it makes without arguments as they came, zero, so that a buffer
/// sized for the worst case costs memory and start-up time only for the part that is used. For buffers of many
/// pages of numbers; allocates on any thread that may allocate.
template <class T>
struct ZeroPageAllocator
{
    static_assert(std::is_arithmetic_v<T>, "only numbers read as 0 from zeroed memory");

    using value_type = T;

    ZeroPageAllocator() = default;
    template <class U>
    ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t count)
    {
        void* const pages =
            count == 0 ? MAP_FAILED
                       : mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(pages);
    }

    void deallocate(T* pValues, std::size_t count) noexcept { munmap(pValues, count * sizeof(T)); }

    /// Leaves the value as the kernel gave it: zero, and not yet touched.
    template <class U>
    void construct(U*) noexcept
    {}

    template <class U, class... Arguments>
    void construct(U* pValue, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(pValue)) U(std::forward<Arguments>(arguments)...);
    }

    template <class U>
    bool operator==(const ZeroPageAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace Util
