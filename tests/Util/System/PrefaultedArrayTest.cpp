/*
 * Asks the kernel, through mincore, which pages of an array are in memory before the test touches
 * them. The other test follows ownership of the pages through moves and empty arrays.
 */
#include "Util/System/PrefaultedArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace
{

using Array = Util::PrefaultedArray<short>;

/// How many pages of the array the kernel has given memory to.
size_t ResidentPages(const Array& array)
{
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up, because mincore fills one byte for each page, including a partly used last one.
    const size_t pages = (array.size() * sizeof(short) + pageSize - 1) / pageSize;
    std::vector<unsigned char> resident(pages);
    // A failed query gives 0, which cannot match the expected count and so fails the test.
    if (mincore(const_cast<short*>(array.data()), array.size() * sizeof(short), resident.data()) != 0)
        return 0;
    return static_cast<size_t>(std::ranges::count_if(resident, [](unsigned char page) { return page & 1; }));
}

TEST(PrefaultedArray, EveryPageIsThereAndZeroBeforeTheFirstWrite)
{
    constexpr size_t kValues = 3 << 20;
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const Array array(kValues);
    // 3 << 20 shorts are 6 MiB, or 1536 pages of 4 KiB. This must come before the values are read,
    // since reading could itself bring pages in.
    EXPECT_EQ(ResidentPages(array), kValues * sizeof(short) / pageSize);
    const std::span<const short> values = array;
    EXPECT_EQ(std::ranges::count(values, short{0}), kValues);
}

TEST(PrefaultedArray, AMoveHandsOverThePagesAndAnEmptyArrayHasNone)
{
    Array array(5);
    array.data()[4] = 7;
    Array moved(std::move(array));
    EXPECT_EQ(array.data(), nullptr); // NOLINT(bugprone-use-after-move): a move leaves the array empty
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(moved.data()[4], 7);

    moved = Array();
    EXPECT_EQ(moved.data(), nullptr);
    EXPECT_EQ(Array(0).data(), nullptr);
}

} // namespace
