#pragma once

#include <cstdint>
#include <span>

#include <sys/mman.h>
#include <unistd.h>

namespace Util
{

/// Has the kernel give the pages under these numbers now, on this thread, so that the first write to each later, on
/// the audio thread, does not fault. The values stay as they are; meanwhile no other thread may write them.
template <class T>
void TouchPages(std::span<T> values)
{
    if (values.empty())
        return;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(values.data()) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(values.data() + values.size());
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0)
        return;

    // A kernel older than that call: writing back what is there makes each page the process's own just the same.
    const std::size_t step = pageSize / sizeof(T) > 0 ? pageSize / sizeof(T) : 1;
    for (std::size_t i = 0; i < values.size(); i += step)
    {
        volatile T& value = values[i];
        value = value;
    }
}

} // namespace Util
