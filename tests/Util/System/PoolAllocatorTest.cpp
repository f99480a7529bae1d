/*
 * Drives three preallocating helpers past their limits and counts heap calls to see where memory
 * came from. The pool and the stack hand out consecutive bytes from a fixed reserve and turn to
 * the heap when a request does not fit. The table is prepared once and then only read.
 */
#include "Util/System/PoolAllocator.h"

#include "Support/Common/HeapCallCounter.h"
#include "Util/System/FFTSetupTable.h"
#include "Util/System/ScratchStack.h"

#include <gtest/gtest.h>
#include <optional>

using Testing::HeapCallCounter;
using Util::PoolAllocator;

TEST(PoolAllocator, PacksBlocksAndReleasesToAMarkWithoutTheHeap)
{
    PoolAllocator pool("Test", 100);
    const HeapCallCounter heap;

    auto* start = static_cast<char*>(pool.Allocate(60));
    {
        const PoolAllocator::Scope scope(pool);
        // 60 + 40 fills the 100 bytes exactly, and the block starts right behind the first,
        // without padding.
        EXPECT_EQ(pool.Allocate(40), start + 60);
    }
    EXPECT_EQ(pool.GetMark(), 60u);
    // 61 bytes from the start would end beyond the mark at 60, so nothing is popped; 50 + 10 ends
    // exactly there and moves it to 50.
    pool.Pop(start, 61);
    pool.Pop(start + 50, 10);
    EXPECT_EQ(pool.GetMark(), 50u);
    // A mark beyond the capacity of 100 empties the pool.
    pool.ReleaseToMark(101);
    EXPECT_EQ(pool.GetMark(), 0u);
    EXPECT_EQ(heap.Count(), 0u);
}

TEST(PoolAllocator, AScopeFreesItsOwnHeapBlocksAndNoOthers)
{
    PoolAllocator pool("Test", 0);
    // With no capacity, each block comes from the heap.
    auto* outer = static_cast<char*>(pool.Allocate(8));
    auto scope = std::make_optional<PoolAllocator::Scope>(pool);
    pool.Allocate(8);
    pool.Allocate(8);

    const HeapCallCounter heap;
    scope.reset();
    EXPECT_EQ(heap.Count(), 2u);
    // Writing the last byte touches memory that must have outlived the scope; a memory checker
    // would report it otherwise.
    outer[7] = 1;
}

TEST(PoolAllocator, PoppingAHeapBlockLeavesThePoolAlone)
{
    PoolAllocator pool("Test", 100);
    pool.Allocate(90);
    pool.Pop(pool.Allocate(20), 20);
    EXPECT_EQ(pool.GetMark(), 90u);
}

TEST(ScratchStack, PopsItsOwnBlocksAndSpillsToTheHeap)
{
    ScratchStack stack("Test");
    stack.Reserve(100);
    unsigned char* first = stack.Allocate(60);
    // 60 + 50 exceeds 100, so this block spills, yet the following 40 still fit at offset 60.
    unsigned char* spilled = stack.Allocate(50);
    unsigned char* second = stack.Allocate(40);
    EXPECT_EQ(second, first + 60);

    spilled[49] = 1;
    stack.Free(second, 40);
    stack.Free(spilled, 50);
    stack.Free(first, 61);
    stack.SetPosition(101);
    EXPECT_EQ(stack.GetPosition(), 60u);
}

TEST(FFTSetupTable, KeepsOneStateForEachUsableOrder)
{
    FFTSetupTable table("Test");
    table.Prepare(8);

    const HeapCallCounter heap;
    EXPECT_NE(table.Get(8), nullptr);
    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Get(32), nullptr);
    EXPECT_EQ(heap.Count(), 0u);
    EXPECT_NE(table.Get(4), table.Get(8));
}
