#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

namespace Util
{

/// An array of numbers in memory straight from the kernel, which hands over all its pages, zeroed, in the one call
/// that maps them. For a large buffer that is written whole at once: a fault for each page as it is first written
/// costs far more than mapping them together. Any thread that may allocate.
template <class T>
class PrefaultedArray
{
    static_assert(std::is_arithmetic_v<T>, "only numbers read as 0 from zeroed memory");

public:
    PrefaultedArray() = default;

    /// Throws `std::bad_alloc` when the kernel has no room.
    explicit PrefaultedArray(std::size_t count) : m_count(count)
    {
        if (count == 0)
            return;
        void* const pages =
            mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        m_pValues = static_cast<T*>(pages);
    }

    PrefaultedArray(PrefaultedArray&& other) noexcept
        : m_pValues(std::exchange(other.m_pValues, nullptr)), m_count(std::exchange(other.m_count, 0))
    {}

    PrefaultedArray& operator=(PrefaultedArray&& other) noexcept
    {
        PrefaultedArray(std::move(other)).Swap(*this);
        return *this;
    }

    ~PrefaultedArray()
    {
        if (m_pValues)
            munmap(m_pValues, Bytes());
    }

    T* data() { return m_pValues; }
    const T* data() const { return m_pValues; }
    std::size_t size() const { return m_count; }
    operator std::span<T>() { return {m_pValues, m_count}; }
    operator std::span<const T>() const { return {m_pValues, m_count}; }

private:
    std::size_t Bytes() const { return m_count * sizeof(T); }

    void Swap(PrefaultedArray& other) noexcept
    {
        std::swap(m_pValues, other.m_pValues);
        std::swap(m_count, other.m_count);
    }

    T* m_pValues = nullptr;
    std::size_t m_count = 0;
};

} // namespace Util
