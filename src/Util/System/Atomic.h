#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>

/// Indivisible operations on plain words. Loads acquire, stores release, and the others are full fences.
namespace Util
{

template <class T>
concept Word32 = std::integral<T> && sizeof(T) == sizeof(std::uint32_t);

template <class T>
concept Word64 = std::is_scalar_v<T> && sizeof(T) == sizeof(std::uint64_t);

template <Word32 T>
T AtomicLoad(const T* word)
{
    return std::atomic_ref(*const_cast<T*>(word)).load(std::memory_order_acquire);
}

template <Word32 T>
void AtomicStore(T* word, std::type_identity_t<T> value)
{
    std::atomic_ref(*word).store(value, std::memory_order_release);
}

template <Word64 T>
T AtomicLoadPointer(const T* word)
{
    return std::atomic_ref(*const_cast<T*>(word)).load(std::memory_order_acquire);
}

/// Returns the value written.
template <Word64 T>
T AtomicStorePointer(T* word, std::type_identity_t<T> value)
{
    std::atomic_ref(*word).store(value, std::memory_order_release);
    return value;
}

/// Mind the order: the new value comes before the expected one.
template <Word32 T>
bool AtomicCompareAndSwap(T* word, std::type_identity_t<T> value, std::type_identity_t<T> expected)
{
    return std::atomic_ref(*word).compare_exchange_strong(expected, value);
}

/// Returns the new value.
template <Word32 T>
T AtomicIncrement(T* word)
{
    return ++std::atomic_ref(*word);
}

/// Returns the new value.
template <Word32 T>
T AtomicDecrement(T* word)
{
    return --std::atomic_ref(*word);
}

} // namespace Util
