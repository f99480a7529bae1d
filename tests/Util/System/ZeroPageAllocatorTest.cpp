/*
 * Uses mincore to show that a large zeroed buffer takes no memory until it is written.
 */
#include "Util/System/ZeroPageAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace
{

using Buffer = std::vector<float, Util::ZeroPageAllocator<float>>;

/// How many pages of the buffer the kernel has given memory to.
size_t ResidentPages(const Buffer& buffer)
{
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = (buffer.size() * sizeof(float) + pageSize - 1) / pageSize;
    std::vector<unsigned char> resident(pages);
    if (mincore(const_cast<float*>(buffer.data()), buffer.size() * sizeof(float), resident.data()) != 0)
        return pages;
    return static_cast<size_t>(std::ranges::count_if(resident, [](unsigned char page) { return page & 1; }));
}

TEST(ZeroPageAllocator, ABufferReadsAsZeroAndTakesMemoryOnlyWhereItIsWritten)
{
    constexpr size_t kValues = 4 << 20;
    Buffer buffer;
    buffer.resize(kValues);
    // Resizing 16 MiB must not write the zeros, or each page would be resident.
    EXPECT_EQ(ResidentPages(buffer), 0u);

    buffer[kValues / 2] = 1.0f;
    EXPECT_EQ(ResidentPages(buffer), 1u);

    // Reading comes last because it may bring pages in. An explicit fill value, as in the next
    // line, is still written.
    EXPECT_EQ(std::ranges::count(buffer, 0.0f), kValues - 1);
    EXPECT_EQ(std::ranges::count(Buffer(3, 2.5f), 2.5f), 3);
}

} // namespace
